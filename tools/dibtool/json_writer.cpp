/*
 * Appends JSON text to one string as the calls come. A single flag carries the commas: opening a
 * container clears it, closing one or writing a value sets it. Nesting is not tracked, so callers
 * must pair begins with ends and give keys inside objects.
 */
#include "tools/dibtool/json_writer.h"

#include <charconv>

#include "platform/json_text.h"

void JsonWriter::start_value(std::string_view key) {
  if (comma_due_) text_.append(", ");
  if (!key.empty()) text_.append(platform::JsonString(key)).append(": ");
}

JsonWriter& JsonWriter::begin_object(std::string_view key) {
  start_value(key);
  text_ += '{';
  comma_due_ = false;
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  text_ += '}';
  comma_due_ = true;
  return *this;
}

JsonWriter& JsonWriter::begin_array(std::string_view key) {
  start_value(key);
  text_ += '[';
  comma_due_ = false;
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  text_ += ']';
  comma_due_ = true;
  return *this;
}

JsonWriter& JsonWriter::number(std::string_view key, int64_t value) {
  // The comma and the digits in one append, without a string of their own: a report holds
  // over a thousand numbers.
  char text[32];
  // Two bytes of comma and space and at most 20 of sign and digits fit in 32, so to_chars has
  // room.
  char* end = text;
  if (!key.empty()) {
    start_value(key);
  } else if (comma_due_) {
    *end++ = ',';
    *end++ = ' ';
  }
  end = std::to_chars(end, text + sizeof(text), value).ptr;
  text_.append(text, end);
  comma_due_ = true;
  return *this;
}

// An empty key means an array element: 1 then 2 gives "1, 2".
JsonWriter& JsonWriter::number(int64_t value) { return number({}, value); }

JsonWriter& JsonWriter::null(std::string_view key) {
  start_value(key);
  text_ += "null";
  comma_due_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view key, std::string_view value) {
  start_value(key);
  text_ += platform::JsonString(value);
  comma_due_ = true;
  return *this;
}
