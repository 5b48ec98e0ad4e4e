// The compositor's outputs (its monitors) as they come and go, in the order it announced
// them: the first is where the saver's own window goes, as SDL takes its first display.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct wl_output;
struct wl_registry;

namespace host {

struct WaylandOutput {
  uint32_t name = 0;  // the registry's
  wl_output* output = nullptr;
  uint32_t version = 1;
  int width = 0;  // of its current mode; 0 until the compositor told it
  int height = 0;
};

class WaylandOutputs {
 public:
  WaylandOutputs() = default;
  WaylandOutputs(const WaylandOutputs&) = delete;
  WaylandOutputs& operator=(const WaylandOutputs&) = delete;
  ~WaylandOutputs() { clear(); }
  void clear();  // before the connection ends

  void add(wl_registry* registry, uint32_t name, uint32_t version);
  // The output of registry name `name` went: false when it was none of these.
  bool remove(uint32_t name);
  const WaylandOutput* first() const { return outputs_.empty() ? nullptr : outputs_.front().get(); }
  const std::vector<std::unique_ptr<WaylandOutput>>& all() const { return outputs_; }

 private:
  std::vector<std::unique_ptr<WaylandOutput>> outputs_;
};

}  // namespace host
