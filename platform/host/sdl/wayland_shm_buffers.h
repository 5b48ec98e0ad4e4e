// Shared-memory buffers for a Wayland surface that SDL made: the pixels that the compositor
// reads, with the knowledge of which ones it still holds. Their events come on a queue of
// their own, so that SDL's dispatching of its own queue never runs into them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/host.h"

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_surface;

namespace host {

struct ShmBuffer {
  wl_buffer* buffer = nullptr;
  uint32_t* pixels = nullptr;  // width x height pixels 0x00RRGGBB, rows without padding
  int width = 0;
  int height = 0;
  bool held = false;  // by the compositor, from the commit that showed it to its release
  // What changed on the screen since these pixels last showed it; all of it while `blank`.
  std::vector<Rect> stale;
  bool blank = true;
};

class ShmBuffers {
 public:
  // Nothing when the compositor offers no shared memory.
  static std::unique_ptr<ShmBuffers> Open(wl_display* display);
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;
  ~ShmBuffers();

  // A buffer of the size that the compositor does not hold: one that it released, a new
  // one, or (with kMostBuffers held) the first that it releases, which it does once it has
  // taken the other. Buffers of another size go.
  // Nothing when the connection failed or the memory could not be had.
  ShmBuffer* free_buffer(int width, int height);
  // Shows `shown` on `surface` with `damage` (buffer pixels) and sends it on its way.
  void show(wl_surface* surface, ShmBuffer& shown, const std::vector<Rect>& damage);
  std::vector<std::unique_ptr<ShmBuffer>>& all() { return buffers_; }

 private:
  static constexpr std::size_t kMostBuffers = 2;
  ShmBuffers() = default;
  std::unique_ptr<ShmBuffer> make(int width, int height);
  void release(ShmBuffer& buffer);

  wl_display* display_ = nullptr;
  wl_event_queue* queue_ = nullptr;
  wl_display* display_on_queue_ = nullptr;  // a wrapper of the display whose objects use queue_
  wl_registry* registry_ = nullptr;
  wl_shm* shm_ = nullptr;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
};

}  // namespace host
