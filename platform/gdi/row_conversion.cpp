/*
 * Colour-table lookups are plain loops, while 24-bit pixels go through SSSE3 shuffles where the
 * processor has them. BgrToXrgb joins the vector and scalar routines by a count of finished
 * pixels: BgrTail starts where the shuffles stopped, so a count of zero makes it convert the whole
 * row. IndicesToIndices relies on the answer its caller got earlier from IsIdentityMap for the
 * same map.
 */
#include "gdi/row_conversion.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUARLE_GDI_X86 1
#endif

namespace platform::gdi {
namespace {

// Pixels [done, count) one at a time.
void BgrTail(const uint8_t* __restrict src, uint32_t* __restrict out, int done, int count) {
  for (int i = done; i < count; ++i) out[i] = LoadBgr(src + 3 * i);
}

#ifdef QUARLE_GDI_X86
// Sixteen pixels a step: each shuffle spreads four 3-byte pixels over four 4-byte ones. A
// load takes 16 bytes for 12, so the vector steps stop while 4 more bytes remain.
__attribute__((target("ssse3"))) int BgrToXrgbSsse3(const uint8_t* __restrict src, uint32_t* __restrict out,
                                                    int count) {
  // An index of -1 makes the shuffle write zero, which clears the top byte of each pixel. Blue,
  // green and red keep their order, and read as a little-endian word that is 0x00RRGGBB.
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int i = 0;
  // The fourth load covers bytes 36 to 51 of a step that uses 48. With 17 pixels the row has 51
  // bytes, so the tail converts them all; with 18 it has 54, so one step runs and 2 pixels remain.
  for (; 3 * (i + 16) + 4 <= 3 * count; i += 16) {
    const uint8_t* p = src + 3 * i;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 24));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 36));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(a, spread));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_shuffle_epi8(b, spread));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_shuffle_epi8(c, spread));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 12), _mm_shuffle_epi8(d, spread));
  }
  return i;
}

bool HasSsse3() {
  // The static local asks the processor once, not once per row.
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace

void IndicesToXrgb(const uint8_t* __restrict src, uint32_t* __restrict out, int count,
                   const uint32_t* __restrict colors) {
#pragma GCC unroll 8
  for (int i = 0; i < count; ++i) out[i] = colors[src[i]];
}

void BgrToXrgb(const uint8_t* __restrict src, uint32_t* __restrict out, int count) {
  int done = 0;
#ifdef QUARLE_GDI_X86
  if (HasSsse3()) done = BgrToXrgbSsse3(src, out, count);
#endif
  BgrTail(src, out, done, count);
}

bool IsIdentityMap(const uint32_t* map) {
  for (uint32_t i = 0; i < 256; ++i)
    if (map[i] != i) return false;
  return true;
}

void IndicesToIndices(const uint8_t* src, uint8_t* out, int count, const uint32_t* map, bool identity) {
  if (identity) {
    // A negative count would become a huge size in the cast, so callers must pass zero or more.
    std::memcpy(out, src, static_cast<std::size_t>(count));
    return;
  }
  for (int i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(map[src[i]]);
}

}  // namespace platform::gdi
