/*
 * Appends JSON to one string, with a stack of flags, one per open container, deciding where commas
 * go. Each value passes through start_value first, and each begin call needs its matching end
 * call, since that pops the flag.
 */
#include "tools/dibtool/json_writer.h"

#include "platform/json_text.h"

void JsonWriter::start_value(std::string_view key) {
  if (!has_items_.empty()) {
    // The first item only sets the flag; later ones get the comma, as in {"a": 1, "b": 2}. At top
    // level the stack is empty and nothing is separated.
    if (has_items_.back()) text_ += ", ";
    has_items_.back() = true;
  }
  if (!key.empty()) text_ += platform::JsonString(key) + ": ";
}

JsonWriter& JsonWriter::begin_object(std::string_view key) {
  start_value(key);
  text_ += '{';
  has_items_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  text_ += '}';
  has_items_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::begin_array(std::string_view key) {
  start_value(key);
  text_ += '[';
  has_items_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  text_ += ']';
  has_items_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::number(std::string_view key, int64_t value) {
  start_value(key);
  text_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::number(int64_t value) { return number({}, value); }

JsonWriter& JsonWriter::null(std::string_view key) {
  start_value(key);
  text_ += "null";
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view key, std::string_view value) {
  start_value(key);
  text_ += platform::JsonString(value);
  return *this;
}
