// DrawDIB of square images at 1, 4, 8 and 24 bits onto the screen surface, 512 to 4096 pixels
// a side, beside in the same run: the loop a program would write for the same conversion (eight
// lookups into locals, then eight stores), SDL_BlitSurface of the same picture onto a 32-bit
// surface, and the physical limits on the warm memory that drawing writes into: one copy of the
// output bytes into page-aligned memory, and one write of them alone (the floor of a
// conversion, which reads a quarter of what it writes or less). Counters give nanoseconds per
// pixel. On the 256-colour display (--display vga256) DrawDIB writes indices, realised in the
// foreground through the image's palette, and the screen's shown pixels are made from them
// through the hardware palette: that draw is measured with the making of what it damaged,
// beside the floor of its writes, one index and one shown pixel, 5 bytes a pixel. On the
// 16-colour VGA display (--display vga16) it writes the nearest VGA colour's index, four bits
// a pixel: measured the same way, beside its floor of 4.5 bytes a pixel.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/physical_limits.h"
#include "dib/dib.h"
#include "platform/display_mode.h"
#include "platform/palette_windows.h"
#include "platform/screen.h"

namespace {

// Where the picture lands on a screen a little larger than it, at no particular alignment.
constexpr int kX = 37;
constexpr int kY = 21;
constexpr int kMargin = 64;

// A linear congruential step that wraps at 32 bits. The low bits of such a generator repeat after
// short periods, so the lowest 8 are dropped.
uint32_t Noise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// A picture of pseudo-random pixels, and below 24 bits a full table of pseudo-random colours:
// the same for every contender.
struct Picture {
  Picture(int depth, int side)
      : depth(depth), side(side), row_bytes((side * depth + 31) / 32 * 4), color_count(depth <= 8 ? 1 << depth : 0) {
    uint32_t seed = 12345;
    for (int i = 0; i < color_count; ++i) colors.push_back(Noise(seed) & 0xFFFFFFu);
    bits.resize(static_cast<std::size_t>(row_bytes) * side);
    for (uint8_t& byte : bits) byte = static_cast<uint8_t>(Noise(seed));
  }
  double pixels() const { return double{1.0} * side * side; }

  int depth;
  int side;
  int row_bytes;
  int color_count;
  std::vector<uint32_t> colors;  // 0x00RRGGBB
  std::vector<uint8_t> bits;     // rows bottom-up, as a DIB stores them
};

// The picture as a packed DIB in a global block.
HGLOBAL PackedDIB(const Picture& picture) {
  const DWORD table_bytes = 4u * static_cast<DWORD>(picture.color_count);
  const auto bits_bytes = static_cast<DWORD>(picture.bits.size());
  const HGLOBAL hDIB = GlobalAlloc(GHND, 40 + table_bytes + bits_bytes);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(hDIB));
  const BITMAPINFOHEADER header{
      40, picture.side, picture.side, 1, static_cast<WORD>(picture.depth), BI_RGB, bits_bytes, 2953, 2953, 0, 0};
  std::memcpy(bytes, &header, sizeof(header));
  std::memcpy(bytes + 40, picture.colors.data(), table_bytes);  // 0x00RRGGBB is an RGBQUAD in memory
  std::memcpy(bytes + 40 + table_bytes, picture.bits.data(), bits_bytes);
  GlobalUnlock(hDIB);
  return hDIB;
}

void SetNanosecondsPerPixel(benchmark::State& state, double pixels) {
  state.counters["ns_per_pixel"] =
      benchmark::Counter(pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <int kDepth>
void BM_DrawDIB(benchmark::State& state) {
  const Picture picture(kDepth, static_cast<int>(state.range(0)));
  platform::CreateScreen(picture.side + kMargin, picture.side + kMargin);
  const HDC hDC = platform::CreateScreenDC(0, 0, {{0, 0, picture.side + kMargin, picture.side + kMargin}});
  const HGLOBAL hDIB = PackedDIB(picture);
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  for (auto _ : state) {
    DrawDIB(hDC, hDIB, hPal, kX, kY);
    benchmark::ClobberMemory();
  }
  platform::TakeScreenDamage();
  SetNanosecondsPerPixel(state, picture.pixels());
  DeleteObject(hPal);
  GlobalFree(hDIB);
  DeleteDC(hDC);
}

// DrawDIB on a palette display, and the shown pixels made of what it drew. On the 256-colour
// display the DC realises in the foreground, as the saver's active window does.
template <int kDepth>
void DrawOnPaletteDisplay(benchmark::State& state, const char* mode) {
  const Picture picture(kDepth, static_cast<int>(state.range(0)));
  platform::SetDisplayMode(*platform::FindDisplayMode(mode));
  platform::CreateScreen(picture.side + kMargin, picture.side + kMargin);
  const HDC hDC = platform::CreateScreenDC(0, 0, {{0, 0, picture.side + kMargin, picture.side + kMargin}});
  platform::SetPaletteWindows({[](HWND) { return true; }, nullptr});
  platform::SetScreenDCWindow(hDC, 1);
  const HGLOBAL hDIB = PackedDIB(picture);
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  for (auto _ : state) {
    DrawDIB(hDC, hDIB, hPal, kX, kY);
    benchmark::DoNotOptimize(platform::ScreenPixels());
    benchmark::ClobberMemory();
  }
  platform::TakeScreenDamage();
  SetNanosecondsPerPixel(state, picture.pixels());
  DeleteObject(hPal);
  GlobalFree(hDIB);
  DeleteDC(hDC);
  platform::SetPaletteWindows({});
  platform::SetDisplayMode(platform::DisplayModes().front());
  platform::CreateScreen(640, 480);
}

template <int kDepth>
void BM_DrawDIBOn256Colours(benchmark::State& state) {
  DrawOnPaletteDisplay<kDepth>(state, "vga256");
}

template <int kDepth>
void BM_DrawDIBOn16Colours(benchmark::State& state) {
  DrawOnPaletteDisplay<kDepth>(state, "vga16");
}

// Pixel `x` of a packed row of indices.
template <int kDepth>
uint8_t IndexAt(const uint8_t* row, int x) {
  if constexpr (kDepth == 8) return row[x];
  if constexpr (kDepth == 4) return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
  return row[x >> 3] >> (7 - (x & 7)) & 1;
}

uint32_t BgrAt(const uint8_t* row, int x) {
  const uint8_t* bgr = row + 3 * x;
  return static_cast<uint32_t>(bgr[2]) << 16 | static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
}

// Pixels [x, x + 8) of a row, x a multiple of 8, each source byte read once.
template <int kDepth>
void EightPixels(const uint8_t* row, int x, const uint32_t* colors, uint32_t* p) {
  if constexpr (kDepth == 24) {
    for (int i = 0; i < 8; ++i) p[i] = BgrAt(row, x + i);
  } else if constexpr (kDepth == 8) {
    for (int i = 0; i < 8; ++i) p[i] = colors[row[x + i]];
  } else if constexpr (kDepth == 4) {
    const uint8_t* bytes = row + x / 2;
    for (int i = 0; i < 4; ++i) {
      p[2 * i] = colors[bytes[i] >> 4];
      p[2 * i + 1] = colors[bytes[i] & 0x0F];
    }
  } else {
    const uint8_t byte = row[x / 8];
    for (int i = 0; i < 8; ++i) p[i] = colors[byte >> (7 - i) & 1];
  }
}

// Keeps GCC's vectorizer off the plain loop: at -O3 it packs the eight values into vectors
// through the stack, a form slower than the one written.
#if defined(__GNUC__) && !defined(__clang__)
#define QUARLE_AS_WRITTEN __attribute__((noinline, optimize("no-tree-vectorize")))
#else
#define QUARLE_AS_WRITTEN __attribute__((noinline))
#endif

// One row the plain way: eight pixels read into locals, then eight stores.
template <int kDepth>
QUARLE_AS_WRITTEN void PeerRow(const uint8_t* __restrict row, uint32_t* __restrict out, int width,
                               const uint32_t* __restrict colors) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    uint32_t p[8];
    EightPixels<kDepth>(row, x, colors, p);
    for (int i = 0; i < 8; ++i) out[x + i] = p[i];
  }
  for (; x < width; ++x) out[x] = kDepth == 24 ? BgrAt(row, x) : colors[IndexAt<kDepth>(row, x)];
}

template <int kDepth>
void BM_PeerLoop(benchmark::State& state) {
  const Picture picture(kDepth, static_cast<int>(state.range(0)));
  const int pitch = picture.side + kMargin;
  std::vector<uint32_t> screen(static_cast<std::size_t>(pitch) * pitch);
  std::vector<uint32_t> colors(256, 0);
  std::copy(picture.colors.begin(), picture.colors.end(), colors.begin());
  for (auto _ : state) {
    for (int y = 0; y < picture.side; ++y) {  // the stored rows in order, the bottom row first
      const uint8_t* row = picture.bits.data() + static_cast<std::size_t>(y) * picture.row_bytes;
      uint32_t* out = screen.data() + static_cast<std::size_t>(kY + picture.side - 1 - y) * pitch + kX;
      PeerRow<kDepth>(row, out, picture.side, colors.data());
    }
    benchmark::ClobberMemory();
  }
  SetNanosecondsPerPixel(state, picture.pixels());
}

constexpr Uint32 SdlFormatOf(int depth) {
  switch (depth) {
    case 1: return SDL_PIXELFORMAT_INDEX1MSB;
    case 4: return SDL_PIXELFORMAT_INDEX4MSB;
    case 8: return SDL_PIXELFORMAT_INDEX8;
    default: return SDL_PIXELFORMAT_BGR24;
  }
}

template <int kDepth>
void BM_SDL_BlitSurface(benchmark::State& state) {
  const Picture picture(kDepth, static_cast<int>(state.range(0)));
  const int pitch = picture.side + kMargin;
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, pitch, pitch, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, picture.side, picture.side, kDepth, SdlFormatOf(kDepth));
  if (screen == nullptr || source == nullptr || source->pitch != picture.row_bytes) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  if (source->format->palette != nullptr) {
    std::vector<SDL_Color> colors;
    for (const uint32_t color : picture.colors)
      colors.push_back(
          {static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8), static_cast<Uint8>(color), 255});
    SDL_SetPaletteColors(source->format->palette, colors.data(), 0, picture.color_count);
  }
  std::memcpy(source->pixels, picture.bits.data(), picture.bits.size());
  for (auto _ : state) {
    SDL_Rect where{kX, kY, picture.side, picture.side};
    SDL_BlitSurface(source, nullptr, screen, &where);
    benchmark::ClobberMemory();
  }
  SetNanosecondsPerPixel(state, picture.pixels());
  SDL_FreeSurface(source);
  SDL_FreeSurface(screen);
}

// The limits of drawing into the screen's pixels, memory that stays (so warm only): the
// output's bytes, 4 a pixel, copied into page-aligned memory (write:0), and written alone
// (write:1), since a conversion reads far fewer bytes than it writes.
void BM_OutputLimit(benchmark::State& state) {
  const auto side = static_cast<std::size_t>(state.range(0));
  if (state.range(2) != 0)
    bench::MeasureWriteLimit(state, 4 * side * side, true);
  else
    bench::MeasureCopyLimit(state, 4 * side * side, true);
  SetNanosecondsPerPixel(state, double{1.0} * static_cast<double>(side * side));
}

// The floor of a draw on the 256-colour display: its writes, an index and a shown pixel.
void BM_PaletteOutputLimit(benchmark::State& state) {
  const auto side = static_cast<std::size_t>(state.range(0));
  bench::MeasureWriteLimit(state, 5 * side * side, true);
  SetNanosecondsPerPixel(state, double{1.0} * static_cast<double>(side * side));
}

// The floor of a draw on the VGA display: its writes, four bits of index and a shown pixel.
void BM_VgaOutputLimit(benchmark::State& state) {
  const auto side = static_cast<std::size_t>(state.range(0));
  bench::MeasureWriteLimit(state, 9 * side * side / 2, true);
  SetNanosecondsPerPixel(state, double{1.0} * static_cast<double>(side * side));
}

void AtEverySideCopyAndWrite(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"side", "warm", "write"});
  for (const int side : bench::kSquareSides) benchmark->Args({side, 1, 0})->Args({side, 1, 1});
}

}  // namespace

#define QUARLE_DRAW_DIB_AT_DEPTH(depth)                                                             \
  BENCHMARK_TEMPLATE(BM_DrawDIB, depth)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond);  \
  BENCHMARK_TEMPLATE(BM_PeerLoop, depth)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_TEMPLATE(BM_SDL_BlitSurface, depth)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond)

QUARLE_DRAW_DIB_AT_DEPTH(8);
QUARLE_DRAW_DIB_AT_DEPTH(4);
QUARLE_DRAW_DIB_AT_DEPTH(1);
QUARLE_DRAW_DIB_AT_DEPTH(24);
BENCHMARK(BM_OutputLimit)->Apply(AtEverySideCopyAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DrawDIBOn256Colours, 8)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DrawDIBOn256Colours, 24)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaletteOutputLimit)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DrawDIBOn16Colours, 8)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DrawDIBOn16Colours, 24)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VgaOutputLimit)->Apply(bench::AtEverySide)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
