/*
 * Installs log handlers in libwayland-client and libasound that format each message and put it in
 * a mutex-guarded queue, on whichever thread the library calls them. DeliverLibraryMessages later
 * empties that queue into the sink on its caller's thread. Wayland messages also go to standard
 * error at once, unless wayland_probing is set.
 */
#include "host/sdl/library_messages.h"

#include <alsa/asoundlib.h>
#include <wayland-client-core.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace host {
namespace {

struct Message {
  std::string library;
  std::string text;
};

std::mutex queue_mutex;
std::vector<Message> queued;
LibraryMessageSink delivered_to;  // set and read on the program's own thread
std::atomic<bool> wayland_probing{false};

std::string Formatted(const char* format, va_list args) {
  // A longer message is cut to 1023 bytes, since vsnprintf keeps the last one for the terminator.
  char line[1024];
  std::vsnprintf(line, sizeof line, format, args);
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void Queue(const char* library, std::string text) {
  const std::lock_guard<std::mutex> lock(queue_mutex);
  // A library that repeats itself without end (an underrunning device) must not grow the
  // queue without end while no one delivers it.
  constexpr std::size_t kMostQueued = 256;
  // Once 256 messages wait, newer ones are dropped and the oldest stay.
  if (queued.size() < kMostQueued) queued.push_back({library, std::move(text)});
}

void FromWayland(const char* format, va_list args) {
  std::string text = Formatted(format, args);
  if (!wayland_probing.load()) std::fprintf(stderr, "quarle: wayland: %s\n", text.c_str());
  Queue("wayland", std::move(text));
}

void FromAlsa(const char* file, int line, const char* function, int error, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = Formatted(format, args);
  va_end(args);
  std::string where =
      std::string(file ? file : "?") + ":" + std::to_string(line) + ":(" + (function ? function : "?") + ")";
  if (error != 0) text += std::string(": ") + snd_strerror(error);
  Queue("alsa", where + " " + text);
}

}  // namespace

void RouteLibraryMessages(LibraryMessageSink sink) {
  delivered_to = std::move(sink);
  wl_log_set_handler_client(&FromWayland);
  snd_lib_error_set_handler(&FromAlsa);
}

void DeliverLibraryMessages() {
  std::vector<Message> messages;
  {
    const std::lock_guard<std::mutex> lock(queue_mutex);
    // The swap empties the queue under the lock, and the sink runs after its release, so a sink
    // that sets off another library message does not deadlock in Queue.
    messages.swap(queued);
  }
  // Without a sink, the messages just taken are discarded, not put back.
  if (!delivered_to) return;
  for (const Message& message : messages) delivered_to(message.library, message.text);
}

QuietWaylandProbe::QuietWaylandProbe() { wayland_probing.store(true); }
QuietWaylandProbe::~QuietWaylandProbe() { wayland_probing.store(false); }

}  // namespace host
