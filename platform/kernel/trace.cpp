/*
 * Appends events to one process-wide file, each as a JSON object on a line of its own: the time,
 * the event's name, then the caller's fields in their order. Until Open succeeds, and again after
 * Close, Event returns at once.
 */
#include "platform/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/json_text.h"

namespace platform::trace {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, FileCloser>& TraceFile() {
  static std::unique_ptr<std::FILE, FileCloser> file;
  return file;
}

Clock& TraceClock() {
  static Clock clock;
  return clock;
}

std::string Json(const Value& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return JsonString(*text);
  // Raw text goes in unquoted and unchecked, so it must already be JSON.
  if (const auto* raw = std::get_if<Raw>(&value)) return raw->json;
  return "null";
}

}  // namespace

// A new trace file is its owner's alone; an existing one (a pipe, say) keeps its mode.
bool Open(const std::filesystem::path& file) {
  // The old file is closed first, so a failed Open leaves tracing off.
  TraceFile().reset();
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  TraceFile().reset(::fdopen(fd, "w"));
  // fdopen() takes over the descriptor only when it succeeds.
  if (TraceFile() == nullptr) ::close(fd);
  return TraceFile() != nullptr;
}

void Close() { TraceFile().reset(); }
bool IsOpen() { return TraceFile() != nullptr; }
void SetClock(Clock clock) { TraceClock() = std::move(clock); }

void Event(const char* event, std::initializer_list<Field> fields) {
  if (!TraceFile()) return;
  // Without a clock the time is 0.
  std::string line = "{\"t\": " + std::to_string(TraceClock() ? TraceClock()() : 0) + ", \"ev\": " + JsonString(event);
  for (const Field& field : fields) line += ", " + JsonString(field.name) + ": " + Json(field.value);
  line += "}\n";
  std::fputs(line.c_str(), TraceFile().get());
  // Flushed per event, so that lines written before a crash are kept.
  std::fflush(TraceFile().get());
}

}  // namespace platform::trace
