// The event trace of a run: one JSON object a line, each with "t" (the run's clock) and
// "ev". Off unless the start-up code opens it with --trace; the start-up code also gives it
// the clock of the host it chose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>

namespace platform::trace {

// The trace is written line by line as the run goes, so that it can be followed while the
// run lasts (a run ended by a signal keeps what it traced).
bool Open(const std::filesystem::path& file);
// 0, or the system's error of the first write that failed since Open (a full disk): the
// trace is then not whole.
int Close();
bool IsOpen();

// Where "t" comes from: milliseconds of the run. Without a clock, "t" is 0.
using Clock = std::function<uint64_t()>;
void SetClock(Clock clock);

// A field's value: a number, a UTF-8 string, null, or raw JSON (an array, say).
struct Raw {
  std::string json;
};
using Value = std::variant<int64_t, std::string, std::nullptr_t, Raw>;
struct Field {
  const char* name;
  Value value;
};

// Writes {"t": now, "ev": event, fields...} when the trace is open.
void Event(const char* event, std::initializer_list<Field> fields = {});

}  // namespace platform::trace
