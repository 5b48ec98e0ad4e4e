#include "gdi/row_conversion.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define QUARLE_GDI_X86 1
#endif

namespace platform::gdi {
namespace {

// How EightToXrgb stores: into the caches, or past them (16-byte aligned destinations only).
enum class Stores { cached, past_cache };

// Eight pixels, `index(i)` giving the index of pixel i: the eight lookups first, then the
// stores, rather than a lookup and a store in turn. Of the forms measured (that one, eight
// 4-byte stores, an AVX2 gather) the fastest.
template <Stores kStores = Stores::cached, typename Index>
void EightToXrgb(Index index, uint32_t* __restrict out, const uint32_t* __restrict colors) {
#ifdef __SSE2__
  // Each lookup lands in a vector lane: two 16-byte stores instead of eight 4-byte ones.
  const auto lane = [&](int i) { return _mm_cvtsi32_si128(static_cast<int>(colors[index(i)])); };
  const __m128i low = _mm_unpacklo_epi64(_mm_unpacklo_epi32(lane(0), lane(1)), _mm_unpacklo_epi32(lane(2), lane(3)));
  const __m128i high = _mm_unpacklo_epi64(_mm_unpacklo_epi32(lane(4), lane(5)), _mm_unpacklo_epi32(lane(6), lane(7)));
  if constexpr (kStores == Stores::past_cache) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(out), low);
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + 4), high);
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), high);
  }
#else
  const uint32_t p0 = colors[index(0)], p1 = colors[index(1)], p2 = colors[index(2)], p3 = colors[index(3)];
  const uint32_t p4 = colors[index(4)], p5 = colors[index(5)], p6 = colors[index(6)], p7 = colors[index(7)];
  out[0] = p0, out[1] = p1, out[2] = p2, out[3] = p3, out[4] = p4, out[5] = p5, out[6] = p6, out[7] = p7;
#endif
}

// The eight pixels of each 1-bit byte, one index a byte, the leftmost pixel (the high bit) first.
constexpr auto kBitsToIndices = [] {
  std::array<std::array<uint8_t, 8>, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte)
    for (std::size_t bit = 0; bit < 8; ++bit) table[byte][bit] = static_cast<uint8_t>(byte >> (7 - bit) & 1);
  return table;
}();

uint8_t IndexAt(const uint8_t* row, int bits_per_pixel, int x) {
  if (bits_per_pixel == 4) return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
  return row[x >> 3] >> (7 - (x & 7)) & 1;
}

// Pixels [x, x1) of a 4-bit row from an even `x` on, whole bytes; gives where it stopped.
int UnpackNibbles(const uint8_t* row, int x, int x1, uint8_t*& out) {
#ifdef __SSE2__
  // Sixteen bytes a step, split into high and low nibbles and interleaved, the high one first.
  const __m128i nibble = _mm_set1_epi8(0x0F);
  for (; x + 32 <= x1; x += 32, out += 32) {
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x / 2));
    const __m128i high = _mm_and_si128(_mm_srli_epi16(packed, 4), nibble);
    const __m128i low = _mm_and_si128(packed, nibble);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(high, low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(high, low));
  }
#endif
  for (; x + 2 <= x1; x += 2, out += 2) {
    out[0] = row[x / 2] >> 4;
    out[1] = row[x / 2] & 0x0F;
  }
  return x;
}

// Pixels [x, x1) of a 1-bit row from a multiple of 8 on, whole bytes; gives where it stopped.
int UnpackBits(const uint8_t* row, int x, int x1, uint8_t*& out) {
  for (; x + 8 <= x1; x += 8, out += 8) std::memcpy(out, kBitsToIndices[row[x / 8]].data(), 8);
  return x;
}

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

// Asked of the processor on the first draw that could use it: __builtin_cpu_supports would
// run libgcc's detection of every feature at the start of each program, which costs a
// command-line tool a tenth of its start-up under a hypervisor.
bool HasSsse3() {
  static const bool has = [] {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_SSSE3) != 0;
  }();
  return has;
}

// 4-bit pixels [x, x1) from an even `x` on, sixteen a step without a lookup each: the sixteen
// colours as four planes of bytes, each shuffled by the sixteen indices at once, then
// interleaved into pixels. Gives where it stopped.
__attribute__((target("ssse3"))) int NibblesToXrgbSsse3(const uint8_t* __restrict row, int x, int x1,
                                                        uint32_t* __restrict& out, const uint32_t* __restrict colors) {
  alignas(16) uint8_t planes[4][16];
  for (int i = 0; i < 16; ++i)
    for (int plane = 0; plane < 4; ++plane) planes[plane][i] = static_cast<uint8_t>(colors[i] >> (8 * plane));
  const auto plane = [&](int k) { return _mm_load_si128(reinterpret_cast<const __m128i*>(planes[k])); };
  const __m128i blue = plane(0), green = plane(1), red = plane(2), top = plane(3);
  const __m128i nibble = _mm_set1_epi8(0x0F);
  for (; x + 16 <= x1; x += 16, out += 16) {
    const __m128i packed = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x / 2));
    const __m128i indices =
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(packed, 4), nibble), _mm_and_si128(packed, nibble));
    const __m128i b = _mm_shuffle_epi8(blue, indices), g = _mm_shuffle_epi8(green, indices);
    const __m128i r = _mm_shuffle_epi8(red, indices), t = _mm_shuffle_epi8(top, indices);
    const __m128i bg_low = _mm_unpacklo_epi8(b, g), bg_high = _mm_unpackhi_epi8(b, g);
    const __m128i rt_low = _mm_unpacklo_epi8(r, t), rt_high = _mm_unpackhi_epi8(r, t);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg_low, rt_low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(bg_low, rt_low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpacklo_epi16(bg_high, rt_high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm_unpackhi_epi16(bg_high, rt_high));
  }
  return x;
}
#endif

#ifdef __SSE2__
// 1-bit pixels [x, x1) from a multiple of 8 on, eight a step without a lookup: each lane tests
// its bit of the byte and takes one of the two colours. Gives where it stopped.
int BitsToXrgbSse2(const uint8_t* __restrict row, int x, int x1, uint32_t* __restrict& out,
                   const uint32_t* __restrict colors) {
  const __m128i clear = _mm_set1_epi32(static_cast<int>(colors[0]));
  const __m128i set = _mm_set1_epi32(static_cast<int>(colors[1]));
  const __m128i left = _mm_setr_epi32(0x80, 0x40, 0x20, 0x10);
  const __m128i right = _mm_setr_epi32(0x08, 0x04, 0x02, 0x01);
  const auto pick = [&](__m128i byte, __m128i bits) {
    const __m128i on = _mm_cmpeq_epi32(_mm_and_si128(byte, bits), bits);
    return _mm_or_si128(_mm_and_si128(on, set), _mm_andnot_si128(on, clear));
  };
  for (; x + 8 <= x1; x += 8, out += 8) {
    const __m128i byte = _mm_set1_epi32(row[x / 8]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pick(byte, left));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), pick(byte, right));
  }
  return x;
}
#endif

template <Stores kStores>
void IndicesToXrgbWith(const uint8_t* __restrict src, uint32_t* __restrict out, int count,
                       const uint32_t* __restrict colors, const ColorPlanes* planes) {
  if (planes != nullptr) {
    IndicesToXrgbWide(src, out, count, *planes, kStores == Stores::past_cache);
    return;
  }
  int i = 0;
  if constexpr (kStores == Stores::past_cache)  // single pixels up to the first 16-byte line
    for (; i < count && reinterpret_cast<std::uintptr_t>(out + i) % 16 != 0; ++i) out[i] = colors[src[i]];
  for (; i + 8 <= count; i += 8) {
    // One load for the eight indices, rather than eight: loads are what the step waits on.
    uint64_t indices;
    std::memcpy(&indices, src + i, sizeof(indices));
    constexpr bool kLittle = std::endian::native == std::endian::little;
    EightToXrgb<kStores>([indices](int k) { return (indices >> (kLittle ? 8 * k : 56 - 8 * k)) & 0xFF; }, out + i,
                         colors);
  }
  for (; i < count; ++i) out[i] = colors[src[i]];
}

}  // namespace

void IndicesToXrgb(const uint8_t* __restrict src, uint32_t* __restrict out, int count,
                   const uint32_t* __restrict colors, const ColorPlanes* planes) {
  IndicesToXrgbWith<Stores::cached>(src, out, count, colors, planes);
}

void IndicesToXrgbPastCache(const uint8_t* __restrict src, uint32_t* __restrict out, int count,
                            const uint32_t* __restrict colors, const ColorPlanes* planes) {
  IndicesToXrgbWith<Stores::past_cache>(src, out, count, colors, planes);
}

void FinishStoresPastCache() {
#ifdef __SSE2__
  _mm_sfence();
#endif
}

void PackedIndicesToXrgb(const uint8_t* __restrict row, int bits_per_pixel, int x0, int count, uint32_t* __restrict out,
                         const uint32_t* __restrict colors) {
  // Single pixels up to the first whole byte, eight pixels a step, then the last pixels.
  const int per_byte = bits_per_pixel == 4 ? 2 : 8;
  const int x1 = x0 + count;
  int x = x0;
  for (; x < x1 && x % per_byte != 0; ++x) *out++ = colors[IndexAt(row, bits_per_pixel, x)];
  if (bits_per_pixel == 4) {
#ifdef QUARLE_GDI_X86
    if (HasSsse3()) x = NibblesToXrgbSsse3(row, x, x1, out, colors);
#endif
    for (; x + 8 <= x1; x += 8, out += 8)
      EightToXrgb([bytes = row + x / 2](int k) { return k % 2 == 0 ? bytes[k / 2] >> 4 : bytes[k / 2] & 0x0F; }, out,
                  colors);
  } else {
#ifdef __SSE2__
    x = BitsToXrgbSse2(row, x, x1, out, colors);
#else
    for (; x + 8 <= x1; x += 8, out += 8)
      EightToXrgb([byte = row[x / 8]](int k) { return byte >> (7 - k) & 1; }, out, colors);
#endif
  }
  for (; x < x1; ++x) *out++ = colors[IndexAt(row, bits_per_pixel, x)];
}

void UnpackIndices(const uint8_t* row, int bits_per_pixel, int x0, int x1, uint8_t* out) {
  if (bits_per_pixel == 8) {
    std::memcpy(out, row + x0, static_cast<std::size_t>(x1 - x0));
    return;
  }
  // Single pixels up to the first whole byte, whole bytes, then the pixels of the last byte.
  const int per_byte = bits_per_pixel == 4 ? 2 : 8;
  int x = x0;
  for (; x < x1 && x % per_byte != 0; ++x) *out++ = IndexAt(row, bits_per_pixel, x);
  x = bits_per_pixel == 4 ? UnpackNibbles(row, x, x1, out) : UnpackBits(row, x, x1, out);
  for (; x < x1; ++x) *out++ = IndexAt(row, bits_per_pixel, x);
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
