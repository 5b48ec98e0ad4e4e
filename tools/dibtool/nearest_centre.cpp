/*
 * Finds the nearest of a set of centres to a point, with the squared distances to it and to the
 * runner-up, or lists the centres within a limit. The constructor splits the centres into one
 * array per coordinate, padded with far-away points so that the vector loops need no tail.
 * Searches read those arrays eight lanes at a time if the processor allows, otherwise four; a
 * build without SSE2 uses a plain loop. The variants sum in the same order and give ties to the
 * lowest index.
 */
#include "tools/dibtool/nearest_centre.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

namespace dibtool {
namespace {

// Far enough that its squared distance from any colour exceeds every real one, yet finite.
constexpr float kFarAway = 1e6f;
// This is 3e12. Two colours with parts from 0 to 255 are at most 3 * 255 * 255 = 195075 apart,
// squared.
constexpr float kHuge = 3 * kFarAway * kFarAway;

}  // namespace

#if defined(__SSE2__)

namespace {

// Each lane keeps the two least distances of the centres it sees and the index of the
// nearest; the lanes see the centres in order, so a lane replaces its nearest only on a
// smaller distance. The lanes' results are then merged, the lowest index first among
// equals: however many lanes there are, the answer is the same.
template <std::size_t kWidth>
NearestCentre::Found MergeLanes(const float* bests, const float* seconds, const uint32_t* indices) {
  // Example: bests 5, 3, 3, 8 with indices 0, 9, 2, 7. Lane 1 beats lane 0, then lane 2 ties with
  // it and wins by its index, 2 against 9.
  std::size_t nearest = 0;
  for (std::size_t lane = 1; lane < kWidth; ++lane)
    if (bests[lane] < bests[nearest] || (bests[lane] == bests[nearest] && indices[lane] < indices[nearest]))
      nearest = lane;
  NearestCentre::Found found{indices[nearest], bests[nearest], seconds[nearest]};
  // The runner-up may be another lane's nearest or the winning lane's own second. In that example
  // lane 1's tied 3 becomes the second.
  for (std::size_t lane = 0; lane < kWidth; ++lane)
    if (lane != nearest) found.second = std::min({found.second, bests[lane], seconds[lane]});
  return found;
}

// n must be a multiple of 4, as the loads take four floats at a time; this relies on the
// constructor's padding. With n 0 the answer is index 0 at kHuge.
NearestCentre::Found NearestFourAtATime(const float* reds, const float* greens, const float* blues, std::size_t n,
                                        const std::array<float, 3>& point) {
  const __m128 red = _mm_set1_ps(point[0]), green = _mm_set1_ps(point[1]), blue = _mm_set1_ps(point[2]);
  __m128 best = _mm_set1_ps(kHuge), second = best;
  __m128i best_index = _mm_setzero_si128(), index = _mm_setr_epi32(0, 1, 2, 3);
  const __m128i step = _mm_set1_epi32(4);
  for (std::size_t i = 0; i < n; i += 4) {
    const __m128 dr = _mm_sub_ps(red, _mm_loadu_ps(reds + i));
    const __m128 dg = _mm_sub_ps(green, _mm_loadu_ps(greens + i));
    const __m128 db = _mm_sub_ps(blue, _mm_loadu_ps(blues + i));
    const __m128 distance = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dr, dr), _mm_mul_ps(dg, dg)), _mm_mul_ps(db, db));
    const __m128i nearer = _mm_castps_si128(_mm_cmplt_ps(distance, best));
    // The larger of the old best and the new distance lost, so it is a candidate for second. With
    // best 9 and second 20, a distance of 4 gives second 9 and best 4; 12 gives second 12 and
    // keeps best 9. This must run before best changes.
    second = _mm_min_ps(second, _mm_max_ps(best, distance));
    best = _mm_min_ps(distance, best);
    // SSE2 has no blend: the mask is all ones in lanes that found a nearer centre, which take the
    // new index, and zero in those that keep the old one.
    best_index = _mm_or_si128(_mm_and_si128(nearer, index), _mm_andnot_si128(nearer, best_index));
    index = _mm_add_epi32(index, step);
  }
  alignas(16) float bests[4], seconds[4];
  alignas(16) uint32_t indices[4];
  _mm_store_ps(bests, best);
  _mm_store_ps(seconds, second);
  _mm_store_si128(reinterpret_cast<__m128i*>(indices), best_index);
  return MergeLanes<4>(bests, seconds, indices);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUARLE_EIGHT_LANES 1

// The same eight at a time, where the processor has them. Multiplying and adding stay two
// steps (no fused multiply-add), so each distance is the one the four lanes compute.
__attribute__((target("avx2"))) NearestCentre::Found NearestEightAtATime(const float* reds, const float* greens,
                                                                         const float* blues, std::size_t n,
                                                                         const std::array<float, 3>& point) {
  const __m256 red = _mm256_set1_ps(point[0]), green = _mm256_set1_ps(point[1]), blue = _mm256_set1_ps(point[2]);
  __m256 best = _mm256_set1_ps(kHuge), second = best;
  __m256i best_index = _mm256_setzero_si256(), index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i step = _mm256_set1_epi32(8);
  // Reads eight floats a step, so kLanes has to be a multiple of 8 wherever this is compiled in.
  for (std::size_t i = 0; i < n; i += 8) {
    const __m256 dr = _mm256_sub_ps(red, _mm256_loadu_ps(reds + i));
    const __m256 dg = _mm256_sub_ps(green, _mm256_loadu_ps(greens + i));
    const __m256 db = _mm256_sub_ps(blue, _mm256_loadu_ps(blues + i));
    const __m256 distance =
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dr, dr), _mm256_mul_ps(dg, dg)), _mm256_mul_ps(db, db));
    const __m256 nearer = _mm256_cmp_ps(distance, best, _CMP_LT_OQ);
    second = _mm256_min_ps(second, _mm256_max_ps(best, distance));
    best = _mm256_min_ps(distance, best);
    best_index =
        _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(best_index), _mm256_castsi256_ps(index), nearer));
    index = _mm256_add_epi32(index, step);
  }
  alignas(32) float bests[8], seconds[8];
  alignas(32) uint32_t indices[8];
  _mm256_store_ps(bests, best);
  _mm256_store_ps(seconds, second);
  _mm256_store_si256(reinterpret_cast<__m256i*>(indices), best_index);
  return MergeLanes<8>(bests, seconds, indices);
}

// Asked of the processor at the first search, not with __builtin_cpu_supports: that runs
// libgcc's detection of every feature at the start of each command, which under a
// hypervisor cost dibtool 40 microseconds a start. AVX2 and the system saving its registers.
__attribute__((target("avx2"))) void AppendEightAtATime(const float* reds, const float* greens, const float* blues,
                                                        std::size_t n, const std::array<float, 3>& point, float limit,
                                                        std::vector<uint8_t>& out) {
  const __m256 red = _mm256_set1_ps(point[0]), green = _mm256_set1_ps(point[1]), blue = _mm256_set1_ps(point[2]);
  // The limit is inclusive and must stay below the padding's squared distance, near 3e12 for a
  // colour, or padding slots would be listed as centres.
  const __m256 most = _mm256_set1_ps(limit);
  for (std::size_t i = 0; i < n; i += 8) {
    const __m256 dr = _mm256_sub_ps(red, _mm256_loadu_ps(reds + i));
    const __m256 dg = _mm256_sub_ps(green, _mm256_loadu_ps(greens + i));
    const __m256 db = _mm256_sub_ps(blue, _mm256_loadu_ps(blues + i));
    const __m256 distance =
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dr, dr), _mm256_mul_ps(dg, dg)), _mm256_mul_ps(db, db));
    // One bit per lane within the limit, taken lowest first so that indices are appended in
    // ascending order: at i = 8, bits 0 and 2 give 8 and 10. The index is stored in a uint8_t, so
    // no more than 256 centres can be told apart.
    for (int within = _mm256_movemask_ps(_mm256_cmp_ps(distance, most, _CMP_LE_OQ)); within != 0; within &= within - 1)
      out.push_back(static_cast<uint8_t>(i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(within)))));
  }
}

bool HasEightLanes() {
  static const bool has = [] {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // OSXSAVE has to be checked first: xgetbv is an illegal instruction without it.
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0) return false;
    unsigned xcr0_low = 0, xcr0_high = 0;
    __asm__("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
    // Bits 1 and 2 of XCR0 say that the system saves the XMM and the YMM registers; both are
    // needed.
    if ((xcr0_low & 0x6) != 0x6) return false;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 && (ebx & bit_AVX2) != 0;
  }();
  return has;
}
#endif

}  // namespace

NearestCentre::Found NearestCentre::operator()(const std::array<float, 3>& point) const {
#if defined(QUARLE_EIGHT_LANES)
  // AVX2 instructions fault on a processor without them, so the flag set by the constructor
  // decides.
  if (eight_lanes_) return NearestEightAtATime(red_.data(), green_.data(), blue_.data(), red_.size(), point);
#endif
  return NearestFourAtATime(red_.data(), green_.data(), blue_.data(), red_.size(), point);
}

// Appends to out without clearing it, so earlier contents stay.
void NearestCentre::AppendWithin(const std::array<float, 3>& point, float limit, std::vector<uint8_t>& out) const {
#if defined(QUARLE_EIGHT_LANES)
  if (eight_lanes_) return AppendEightAtATime(red_.data(), green_.data(), blue_.data(), red_.size(), point, limit, out);
#endif
  const __m128 red = _mm_set1_ps(point[0]), green = _mm_set1_ps(point[1]), blue = _mm_set1_ps(point[2]);
  const __m128 most = _mm_set1_ps(limit);
  for (std::size_t i = 0; i < red_.size(); i += 4) {
    const __m128 dr = _mm_sub_ps(red, _mm_loadu_ps(&red_[i]));
    const __m128 dg = _mm_sub_ps(green, _mm_loadu_ps(&green_[i]));
    const __m128 db = _mm_sub_ps(blue, _mm_loadu_ps(&blue_[i]));
    const __m128 distance = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dr, dr), _mm_mul_ps(dg, dg)), _mm_mul_ps(db, db));
    for (int within = _mm_movemask_ps(_mm_cmple_ps(distance, most)); within != 0; within &= within - 1)
      out.push_back(static_cast<uint8_t>(i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(within)))));
  }
}

#else

NearestCentre::Found NearestCentre::operator()(const std::array<float, 3>& point) const {
  Found found{0, kHuge, kHuge};
  for (std::size_t i = 0; i < red_.size(); ++i) {
    const float dr = point[0] - red_[i], dg = point[1] - green_[i], db = point[2] - blue_[i];
    const float distance = (dr * dr + dg * dg) + db * db;
    if (distance < found.distance) {
      // The old nearest becomes the second, as it is no farther away than the old second.
      found = {static_cast<uint32_t>(i), distance, found.distance};
    } else {
      found.second = std::min(found.second, distance);
    }
  }
  return found;
}

void NearestCentre::AppendWithin(const std::array<float, 3>& point, float limit, std::vector<uint8_t>& out) const {
  for (std::size_t i = 0; i < red_.size(); ++i) {
    const float dr = point[0] - red_[i], dg = point[1] - green_[i], db = point[2] - blue_[i];
    if ((dr * dr + dg * dg) + db * db <= limit) out.push_back(static_cast<uint8_t>(i));
  }
}

#endif

NearestCentre::NearestCentre(const std::vector<std::array<float, 3>>& centres, Lanes lanes) {
#if defined(QUARLE_EIGHT_LANES)
  // Any other value of lanes holds the search to four at a time, even where eight are available.
  eight_lanes_ = lanes == Lanes::widest && HasEightLanes();
#else
  (void)lanes;
#endif
  // Rounds up to a whole number of kLanes; with kLanes 8, 13 centres would give 20 / 8 * 8 = 16
  // slots.
  const std::size_t padded = (centres.size() + kLanes - 1) / kLanes * kLanes;
  // Slots past the last centre keep these values, so for a colour any real colour centre is nearer
  // and a padding index does not come back as the nearest.
  red_.assign(padded, kFarAway);
  green_.assign(padded, kFarAway);
  blue_.assign(padded, kFarAway);
  for (std::size_t i = 0; i < centres.size(); ++i) {
    red_[i] = centres[i][0];
    green_[i] = centres[i][1];
    blue_[i] = centres[i][2];
  }
}

}  // namespace dibtool
