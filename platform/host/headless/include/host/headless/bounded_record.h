// What a headless run records for tests to look at, kept to a fixed size however long the
// run: the latest entries, and how many there were in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace host {

template <typename Entry, std::size_t kKept = 1024>
class BoundedRecord {
 public:
  static constexpr std::size_t kept = kKept;

  void push_back(Entry entry) {
    if (entries_.size() == kKept) entries_.pop_front();
    entries_.push_back(std::move(entry));
    ++total_;
  }
  void clear() { entries_.clear(); }

  // The entries kept, oldest first.
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](std::size_t index) const { return entries_[index]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  // Every entry ever recorded, the ones no longer kept included.
  uint64_t total() const { return total_; }

 private:
  std::deque<Entry> entries_;
  uint64_t total_ = 0;
};

}  // namespace host
