#include "gdi/wide_index_lookup.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define QUARLE_GDI_WIDE 1
#endif

namespace platform::gdi {

ColorPlanes PlanesOf(const uint32_t* colors) {
  ColorPlanes planes;
  for (std::size_t i = 0; i < 256; ++i)
    for (std::size_t k = 0; k < 4; ++k) planes.plane[k][i] = static_cast<uint8_t>(colors[i] >> (8 * k));
  return planes;
}

#ifdef QUARLE_GDI_WIDE
namespace {

// The processor has the instructions (leaf 7: AVX512F, AVX512BW, AVX512VBMI) and the system
// saves the mask and 512-bit registers (XCR0 bits 1, 2, 5, 6 and 7).
bool DetectWideLookup() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0) return false;
  unsigned xcr0_low = 0, xcr0_high = 0;
  __asm__("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
  if ((xcr0_low & 0xE6) != 0xE6) return false;
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ebx & bit_AVX512F) != 0 && (ebx & bit_AVX512BW) != 0 && (ecx & bit_AVX512VBMI) != 0;
}

// The step interleaves its four planes within 128-bit lanes, which leaves pixel 16q + 4j + m
// (q, j, m < 4) at position 16j + 4q + m; the indices are put in that order first, so the
// pixels come out in theirs.
constexpr std::array<uint8_t, 64> kLaneOrder = [] {
  std::array<uint8_t, 64> order{};
  for (int j = 0; j < 4; ++j)
    for (int q = 0; q < 4; ++q)
      for (int m = 0; m < 4; ++m) order[16 * j + 4 * q + m] = static_cast<uint8_t>(16 * q + 4 * j + m);
  return order;
}();

#define QUARLE_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi"), always_inline)) inline

// One plane's 256 bytes in four registers: a permute of two reaches 128 entries, and the
// index's top bit picks between the two halves.
struct PlaneRegisters {
  __m512i low0, low1, high0, high1;
};

QUARLE_WIDE_TARGET PlaneRegisters LoadPlane(const std::array<uint8_t, 256>& plane) {
  return {_mm512_load_si512(plane.data()), _mm512_load_si512(plane.data() + 64), _mm512_load_si512(plane.data() + 128),
          _mm512_load_si512(plane.data() + 192)};
}

QUARLE_WIDE_TARGET __m512i LookUp(const PlaneRegisters& plane, __m512i indices, __mmask64 upper) {
  return _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(plane.low0, indices, plane.low1),
                                _mm512_permutex2var_epi8(plane.high0, indices, plane.high1));
}

template <bool kPastCache>
QUARLE_WIDE_TARGET void Store(uint32_t* out, __m512i pixels) {
  if constexpr (kPastCache)
    _mm512_stream_si512(reinterpret_cast<__m512i*>(out), pixels);
  else
    _mm512_storeu_si512(out, pixels);
}

// The four planes' registers and the order of the indices, loaded once a row.
struct Lookup {
  PlaneRegisters blue, green, red, top;
  __m512i order;
};

// 64 pixels as four registers of 16, in order. Named fields rather than an array, which GCC
// would keep in memory.
struct Pixels {
  __m512i first, second, third, fourth;
};

// The 64 pixels of the indices at `src`. Only the indices that `present` marks are read.
QUARLE_WIDE_TARGET Pixels SixtyFour(const Lookup& lookup, const uint8_t* src, __mmask64 present) {
  const __m512i indices = _mm512_permutexvar_epi8(lookup.order, _mm512_maskz_loadu_epi8(present, src));
  const __mmask64 upper = _mm512_movepi8_mask(indices);
  const __m512i b = LookUp(lookup.blue, indices, upper), g = LookUp(lookup.green, indices, upper);
  const __m512i r = LookUp(lookup.red, indices, upper), t = LookUp(lookup.top, indices, upper);
  const __m512i blue_green_low = _mm512_unpacklo_epi8(b, g), blue_green_high = _mm512_unpackhi_epi8(b, g);
  const __m512i red_top_low = _mm512_unpacklo_epi8(r, t), red_top_high = _mm512_unpackhi_epi8(r, t);
  return {_mm512_unpacklo_epi16(blue_green_low, red_top_low), _mm512_unpackhi_epi16(blue_green_low, red_top_low),
          _mm512_unpacklo_epi16(blue_green_high, red_top_high), _mm512_unpackhi_epi16(blue_green_high, red_top_high)};
}

// The first `count` (at most 64) pixels of a step, through the caches.
QUARLE_WIDE_TARGET void PartOfSixtyFour(const Lookup& lookup, const uint8_t* src, uint32_t* out, int count) {
  const __mmask64 present = count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
  const Pixels pixels = SixtyFour(lookup, src, present);
  _mm512_mask_storeu_epi32(out, static_cast<__mmask16>(present), pixels.first);
  _mm512_mask_storeu_epi32(out + 16, static_cast<__mmask16>(present >> 16), pixels.second);
  _mm512_mask_storeu_epi32(out + 32, static_cast<__mmask16>(present >> 32), pixels.third);
  _mm512_mask_storeu_epi32(out + 48, static_cast<__mmask16>(present >> 48), pixels.fourth);
}

#undef QUARLE_WIDE_TARGET

// Whole steps in between a first and a last part step: past the caches, the first one takes
// the pixels up to the first 64-byte line, so that each whole step stores four whole lines.
template <bool kPastCache>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void Convert(const uint8_t* __restrict src,
                                                                    uint32_t* __restrict out, int count,
                                                                    const ColorPlanes& planes) {
  const Lookup lookup{LoadPlane(planes.plane[0]), LoadPlane(planes.plane[1]), LoadPlane(planes.plane[2]),
                      LoadPlane(planes.plane[3]), _mm512_loadu_si512(kLaneOrder.data())};
  int i = 0;
  if constexpr (kPastCache) {
    const auto misalignment = static_cast<int>(reinterpret_cast<std::uintptr_t>(out) % 64 / 4);
    if (misalignment != 0) {
      i = std::min(16 - misalignment, count);
      PartOfSixtyFour(lookup, src, out, i);
    }
  }
  for (; i + 64 <= count; i += 64) {
    const Pixels pixels = SixtyFour(lookup, src + i, ~__mmask64{0});
    Store<kPastCache>(out + i, pixels.first);
    Store<kPastCache>(out + i + 16, pixels.second);
    Store<kPastCache>(out + i + 32, pixels.third);
    Store<kPastCache>(out + i + 48, pixels.fourth);
  }
  if (i < count) PartOfSixtyFour(lookup, src + i, out + i, count - i);
}

}  // namespace

bool HasWideIndexLookup() {
  static const bool has = DetectWideLookup();
  return has;
}

void IndicesToXrgbWide(const uint8_t* src, uint32_t* out, int count, const ColorPlanes& planes, bool past_cache) {
  if (past_cache)
    Convert<true>(src, out, count, planes);
  else
    Convert<false>(src, out, count, planes);
}
#else
bool HasWideIndexLookup() { return false; }

void IndicesToXrgbWide(const uint8_t*, uint32_t*, int, const ColorPlanes&, bool) {}
#endif

}  // namespace platform::gdi
