// A headless host that lends the memory for the screen, as a window's own pixels, and moves
// it as a window's move.
#pragma once

#include <cstdint>
#include <vector>

#include "host/headless/headless_host.h"

namespace testing_support {

class LendingHost : public host::HeadlessHost {
 public:
  uint32_t* screen_memory(int width, int height) override {
    if (!lending) return nullptr;
    if (memory.size() != static_cast<std::size_t>(width) * height)
      memory.assign(static_cast<std::size_t>(width) * height, 0xABCDEF);
    return memory.data();
  }
  void move() {
    std::vector<uint32_t> moved(memory);
    memory.swap(moved);
  }
  bool lending = true;
  std::vector<uint32_t> memory;
};

}  // namespace testing_support
