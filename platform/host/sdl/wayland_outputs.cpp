/*
 * Binds the compositor's outputs as the registry announces them and keeps the size of each one's
 * current mode. The mode arrives by event after add() returns, so a new output has size 0 at
 * first.
 */
#include "host/sdl/wayland_outputs.h"

#include <wayland-client.h>

#include <algorithm>

namespace host {
namespace {

void Geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void Mode(void* output, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  // An output may list modes that it is not using; those must not overwrite the size.
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  static_cast<WaylandOutput*>(output)->width = width;
  static_cast<WaylandOutput*>(output)->height = height;
}
void Done(void*, wl_output*) {}
void Scale(void*, wl_output*, int32_t) {}
void Text(void*, wl_output*, const char*) {}
constexpr wl_output_listener kOutputListener{&Geometry, &Mode, &Done, &Scale, &Text, &Text};

// The release request exists from version 3 on; below that only the client's side can be
// destroyed.
void Release(const WaylandOutput& output) {
  if (output.version >= WL_OUTPUT_RELEASE_SINCE_VERSION)
    wl_output_release(output.output);
  else
    wl_output_destroy(output.output);
}

}  // namespace

void WaylandOutputs::clear() {
  for (const std::unique_ptr<WaylandOutput>& output : outputs_) Release(*output);
  outputs_.clear();
}

void WaylandOutputs::add(wl_registry* registry, uint32_t name, uint32_t version) {
  auto output = std::make_unique<WaylandOutput>();
  output->name = name;
  // Never above what was announced: 4 binds 3, while 2 binds 2 and is later destroyed without a
  // release.
  output->version = std::min(version, 3u);
  output->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, output->version));
  wl_output_add_listener(output->output, &kOutputListener, output.get());
  outputs_.push_back(std::move(output));
}

bool WaylandOutputs::remove(uint32_t name) {
  const auto found = std::ranges::find_if(
      outputs_, [name](const std::unique_ptr<WaylandOutput>& output) { return output->name == name; });
  if (found == outputs_.end()) return false;
  // Before the erase, which frees the struct that holds the proxy.
  Release(**found);
  outputs_.erase(found);
  return true;
}

}  // namespace host
