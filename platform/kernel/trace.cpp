/*
 * Writes a trace as lines of JSON, one object for each event, to a single stream shared by the
 * whole process. Event builds a line and flushes it at once, and does nothing while no stream is
 * open. A write error does not reach the caller of Event; the first one is kept until Close
 * returns it.
 */
#include "platform/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/json_text.h"

namespace platform::trace {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct TraceFile {
  std::unique_ptr<std::FILE, FileCloser> stream;
  int error = 0;  // the first failure to write it
};

TraceFile& Trace() {
  static TraceFile trace;
  return trace;
}

Clock& TraceClock() {
  static Clock clock;
  return clock;
}

std::string Json(const Value& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return JsonString(*text);
  if (const auto* raw = std::get_if<Raw>(&value)) return raw->json;
  return "null";
}

// A zero errno is kept as EIO, so that a failure can't be read as success, which is 0.
void NoteFailure(int error) {
  if (Trace().error == 0) Trace().error = error != 0 ? error : EIO;
}

}  // namespace

// A new trace file is its owner's alone; an existing one (a pipe, say) keeps its mode.
bool Open(const std::filesystem::path& file) {
  Close();
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  Trace().stream.reset(::fdopen(fd, "w"));
  // A failed fdopen leaves the descriptor with its caller.
  if (Trace().stream == nullptr) ::close(fd);
  return Trace().stream != nullptr;
}

int Close() {
  TraceFile& trace = Trace();
  if (trace.stream) {
    if (std::fflush(trace.stream.get()) != 0) NoteFailure(errno);
    // release() empties the pointer first, so FileCloser doesn't close the stream a second time.
    if (std::fclose(trace.stream.release()) != 0) NoteFailure(errno);
  }
  return std::exchange(trace.error, 0);
}

bool IsOpen() { return Trace().stream != nullptr; }
void SetClock(Clock clock) { TraceClock() = std::move(clock); }

void Event(const char* event, std::initializer_list<Field> fields) {
  std::FILE* stream = Trace().stream.get();
  if (stream == nullptr) return;
  // Without a clock the time is 0: {"t": 0, "ev": "sound", "op": "stop"}.
  std::string line = "{\"t\": " + std::to_string(TraceClock() ? TraceClock()() : 0) + ", \"ev\": " + JsonString(event);
  for (const Field& field : fields) line += ", " + JsonString(field.name) + ": " + Json(field.value);
  line += "}\n";
  if (std::fputs(line.c_str(), stream) == EOF || std::fflush(stream) != 0) NoteFailure(errno);
}

}  // namespace platform::trace
