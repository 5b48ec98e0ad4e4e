// Just enough JSON for dibtool's reports: objects, arrays, numbers and null, written in
// order, with commas placed by the writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class JsonWriter {
 public:
  JsonWriter& begin_object(std::string_view key = {});
  JsonWriter& end_object();
  JsonWriter& begin_array(std::string_view key = {});
  JsonWriter& end_array();
  JsonWriter& number(std::string_view key, int64_t value);
  JsonWriter& number(int64_t value);
  JsonWriter& null(std::string_view key);
  JsonWriter& string(std::string_view key, std::string_view value);

  const std::string& text() const { return text_; }

 private:
  void start_value(std::string_view key);

  std::string text_;
  // Whether the next value follows one in the same container: after a value or a container
  // that closed, not after one that opened.
  bool comma_due_ = false;
};
