/*
 * Hands out shared-memory buffers to draw into and tracks which ones the compositor still reads. A
 * frame takes a buffer from free_buffer, fills its pixels and passes it to show, which marks it
 * held; the release event clears the mark when free_buffer next dispatches the private queue. A
 * Wayland proxy inherits the queue of the one that created it, so the registry, the wl_shm and the
 * buffers all report there.
 */
#include "host/sdl/wayland_shm_buffers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// Keeps the first wl_shm announced: binding a second would overwrite the pointer and leak the
// first proxy.
void BindShm(void* shm, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/) {
  if (std::strcmp(interface, wl_shm_interface.name) == 0 && *static_cast<wl_shm**>(shm) == nullptr)
    *static_cast<wl_shm**>(shm) = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

void IgnoreRemoval(void* /*shm*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

constexpr wl_registry_listener kRegistryListener{&BindShm, &IgnoreRemoval};

void Released(void* buffer, wl_buffer* /*wl_buffer*/) { static_cast<ShmBuffer*>(buffer)->held = false; }

constexpr wl_buffer_listener kBufferListener{&Released};

}  // namespace

std::unique_ptr<ShmBuffers> ShmBuffers::Open(wl_display* display) {
  std::unique_ptr<ShmBuffers> buffers(new ShmBuffers());
  buffers->display_ = display;
  buffers->queue_ = wl_display_create_queue(display);
  buffers->display_on_queue_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (buffers->queue_ == nullptr || buffers->display_on_queue_ == nullptr) return nullptr;
  // Done before the registry exists, so that none of its events can land on the default queue.
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(buffers->display_on_queue_), buffers->queue_);
  buffers->registry_ = wl_display_get_registry(buffers->display_on_queue_);
  wl_registry_add_listener(buffers->registry_, &kRegistryListener, &buffers->shm_);
  if (wl_display_roundtrip_queue(display, buffers->queue_) < 0 || buffers->shm_ == nullptr) return nullptr;
  return buffers;
}

ShmBuffers::~ShmBuffers() {
  // Proxies go before the queue that they are attached to, which is destroyed last.
  for (const std::unique_ptr<ShmBuffer>& buffer : buffers_) release(*buffer);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_on_queue_ != nullptr) wl_proxy_wrapper_destroy(display_on_queue_);
  if (queue_ != nullptr) wl_event_queue_destroy(queue_);
}

ShmBuffer* ShmBuffers::free_buffer(int width, int height) {
  std::erase_if(buffers_, [&](const std::unique_ptr<ShmBuffer>& buffer) {
    if (buffer->width == width && buffer->height == height) return false;
    release(*buffer);
    return true;
  });
  for (;;) {
    // Releases that came with SDL's reading of the connection wait on our queue.
    if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return nullptr;
    for (const std::unique_ptr<ShmBuffer>& buffer : buffers_)
      if (!buffer->held) return buffer.get();
    // With both buffers held nothing is made: the loop sleeps in the dispatch below and looks
    // again after each batch of events.
    if (buffers_.size() < kMostBuffers) {
      std::unique_ptr<ShmBuffer> made = make(width, height);
      if (made == nullptr) return nullptr;
      buffers_.push_back(std::move(made));
      return buffers_.back().get();
    }
    if (wl_display_dispatch_queue(display_, queue_) < 0) return nullptr;  // waits for a release
  }
}

void ShmBuffers::show(wl_surface* surface, ShmBuffer& shown, const std::vector<Rect>& damage) {
  wl_surface_attach(surface, shown.buffer, 0, 0);
  // Before version 4 the damage is in the surface's coordinates, which are the buffer's here.
  const bool buffer_damage = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= 4;
  for (const Rect& rect : damage) {
    if (buffer_damage)
      wl_surface_damage_buffer(surface, rect.x, rect.y, rect.width, rect.height);
    else
      wl_surface_damage(surface, rect.x, rect.y, rect.width, rect.height);
  }
  wl_surface_commit(surface);
  // A release is noticed only when queue_ is dispatched, so none can slip in between the commit
  // and this mark.
  shown.held = true;
  wl_display_flush(display_);
}

std::unique_ptr<ShmBuffer> ShmBuffers::make(int width, int height) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  const std::size_t size = stride * static_cast<std::size_t>(height);
  // The protocol carries the pool size as a signed 32-bit number. 1920 x 1080 gives a stride of
  // 7680 and 8294400 bytes, which fits; a negative width wraps in the unsigned products above and
  // is refused here.
  if (width <= 0 || height <= 0 || size > INT32_MAX) return nullptr;
  const int fd = memfd_create("quarle-screen", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  void* memory = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(size)) == 0)
    memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  auto buffer = std::make_unique<ShmBuffer>();
  buffer->pixels = static_cast<uint32_t*>(memory);
  buffer->width = width;
  buffer->height = height;
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(size));
  buffer->buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  // The mapping outlives the descriptor, and libwayland duplicated it for the request.
  close(fd);
  // The listener keeps this bare address. It stays good while buffers_ grows or shrinks, because
  // each ShmBuffer has its own allocation.
  wl_buffer_add_listener(buffer->buffer, &kBufferListener, buffer.get());
  return buffer;
}

void ShmBuffers::release(ShmBuffer& buffer) {
  if (buffer.buffer != nullptr) wl_buffer_destroy(buffer.buffer);
  if (buffer.pixels != nullptr) munmap(buffer.pixels, static_cast<std::size_t>(buffer.width) * 4 * buffer.height);
  buffer.buffer = nullptr;
  buffer.pixels = nullptr;
}

}  // namespace host
