// A table of objects addressed by 16-bit handles, the way every Win16 handle works:
// 0 is never issued, freed handles are reused, and the table can tell how many are alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

template <typename Object>
class HandleTable {
 public:
  static constexpr std::size_t kCapacity = 0xFFFF;

  // The new object's handle, or 0 when all 65535 handles are in use.
  uint16_t add(Object object) {
    std::size_t slot;
    if (!free_slots_.empty()) {
      slot = free_slots_.back();
      free_slots_.pop_back();
    } else if (slots_.size() < kCapacity) {
      slot = slots_.size();
      slots_.emplace_back();
    } else {
      return 0;
    }
    slots_[slot].emplace(std::move(object));
    ++live_;
    return static_cast<uint16_t>(slot + 1);
  }

  Object* find(uint16_t handle) {
    if (handle == 0 || handle > slots_.size()) return nullptr;
    auto& slot = slots_[handle - 1u];
    return slot ? &*slot : nullptr;
  }

  bool remove(uint16_t handle) {
    if (find(handle) == nullptr) return false;
    slots_[handle - 1u].reset();
    free_slots_.push_back(handle - 1u);
    --live_;
    return true;
  }

  template <typename Visitor>
  void for_each(Visitor&& visit) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]) visit(static_cast<uint16_t>(i + 1), *slots_[i]);
  }

  std::size_t live_count() const { return live_; }

  void clear() {
    slots_.clear();
    free_slots_.clear();
    live_ = 0;
  }

 private:
  std::vector<std::optional<Object>> slots_;
  std::vector<std::size_t> free_slots_;
  std::size_t live_ = 0;
};

}  // namespace platform
