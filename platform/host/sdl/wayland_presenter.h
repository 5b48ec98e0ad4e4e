// The screen on a Wayland surface through shared-memory buffers of our own, only the parts
// that changed damaged for the compositor (wayland_presenter.cpp says how).
#pragma once

#include <functional>
#include <memory>

#include "host/sdl/sdl_presenter.h"
#include "host/sdl/wayland_shm_buffers.h"

namespace host {

// The size of the window that the surface shows, in buffer pixels.
using WindowSize = std::function<void(int* width, int* height)>;

std::unique_ptr<SdlPresenter> MakeWaylandPresenter(wl_surface* surface, std::unique_ptr<ShmBuffers> buffers,
                                                   WindowSize window_size);

}  // namespace host
