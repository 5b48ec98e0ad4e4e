// The nearest of up to 256 points of the colour space that need not lie on whole levels (the
// centres that a refining pass moves), by the squared distance in single precision, the
// lowest index among equals; and how far the next nearest lies. All centres are compared,
// four or eight at a time: for a few hundred centres that costs less than any search that
// skips some. On whole levels single precision is exact, so the answers are those of the
// integers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace dibtool {

class NearestCentre {
 public:
  // How many centres one step compares: four, or eight where the processor can.
  enum class Lanes { four, widest };
  explicit NearestCentre(const std::vector<std::array<float, 3>>& centres, Lanes lanes = Lanes::widest);

  struct Found {
    uint32_t index;
    float distance;  // squared
    float second;    // the squared distance of the next nearest (huge when there is none)
  };
  Found operator()(const std::array<float, 3>& point) const;

  // Appends to `out`, in order, the index of each centre whose squared distance from
  // `point` is at most `limit`.
  void AppendWithin(const std::array<float, 3>& point, float limit, std::vector<uint8_t>& out) const;

 private:
  static constexpr std::size_t kLanes = 8;  // the most that one step compares
  bool eight_lanes_ = false;
  // Each channel of the centres, padded to a whole number of lanes with centres that no
  // colour is near.
  std::vector<float> red_, green_, blue_;
};

}  // namespace dibtool
