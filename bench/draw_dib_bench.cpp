// DrawDIB of a 640 x 480 image, 8 and 24 bits, onto a 1920 x 1080 screen, beside a memcpy
// of the same output bytes (the limit) and SDL_BlitSurface of the same picture from 8- and
// 24-bit surfaces onto a 32-bit one (the peer). Counters give nanoseconds per pixel.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "dib/dib.h"
#include "platform/screen.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// The picture ends at 940 across and 680 down, inside the screen, so none of the pixels counted in
// kPixels is clipped away.
constexpr int kX = 300;  // where the picture lands on the screen
constexpr int kY = 200;
constexpr double kPixels = double{kWidth} * kHeight;

// A linear congruential step that wraps at 32 bits. The low bits of such a generator repeat after
// short periods, so the lowest 8 are dropped.
uint32_t Noise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// A packed DIB of pseudo-random pixels, with a table of 256 colours below 24 bits.
HGLOBAL MakeImage(WORD depth) {
  // Rounds up to 4 bytes; at this width both depths fit exactly, with 640 and 1920 bytes a row.
  const DWORD row = (kWidth * depth + 31u) / 32 * 4;
  const DWORD colors = depth == 8 ? 256 : 0;
  const HGLOBAL hDIB = GlobalAlloc(GHND, 40 + 4 * colors + row * kHeight);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(hDIB));
  const BITMAPINFOHEADER header{40, kWidth, kHeight, 1, depth, BI_RGB, row * kHeight, 2953, 2953, colors, 0};
  std::memcpy(bytes, &header, sizeof(header));
  uint32_t seed = 12345;
  // One pass fills the colour table and the pixels behind it, since both follow the 40-byte header
  // directly.
  for (DWORD i = 0; i < 4 * colors + row * kHeight; ++i) bytes[40 + i] = static_cast<uint8_t>(Noise(seed));
  GlobalUnlock(hDIB);
  return hDIB;
}

void SetNanosecondsPerPixel(benchmark::State& state) {
  // The rate is pixels in billions per second, and inverting it gives nanoseconds per pixel. An
  // iteration of 307.2 microseconds over 307200 pixels shows as 1.
  state.counters["ns_per_pixel"] =
      benchmark::Counter(kPixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void DrawDIBOntoTheScreen(benchmark::State& state, WORD depth) {
  platform::CreateScreen(kScreenWidth, kScreenHeight);
  const HDC hDC = platform::CreateScreenDC(0, 0, {{0, 0, kScreenWidth, kScreenHeight}});
  const HGLOBAL hDIB = MakeImage(depth);
  // The palette and the image are made before the loop, so their cost stays out of the timing.
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  for (auto _ : state) {
    DrawDIB(hDC, hDIB, hPal, kX, kY);
    // Makes the compiler treat the written memory as read, so it cannot drop or merge the drawing
    // of separate passes.
    benchmark::ClobberMemory();
  }
  platform::TakeScreenDamage();
  SetNanosecondsPerPixel(state);
  DeleteObject(hPal);
  GlobalFree(hDIB);
  DeleteDC(hDC);
}

void BM_DrawDIB8(benchmark::State& state) { DrawDIBOntoTheScreen(state, 8); }
void BM_DrawDIB24(benchmark::State& state) { DrawDIBOntoTheScreen(state, 24); }

void BM_MemcpyOfTheOutput(benchmark::State& state) {
  std::vector<uint32_t> screen(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  std::vector<uint32_t> picture(static_cast<std::size_t>(kWidth) * kHeight, 0x123456);
  for (auto _ : state) {
    // Screen rows lie 1920 pixels apart, so the picture cannot go over in one copy. Its first row
    // starts at index 200 * 1920 + 300 = 384300, and each row moves 2560 bytes.
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(&screen[static_cast<std::size_t>(kY + y) * kScreenWidth + kX],
                  &picture[static_cast<std::size_t>(y) * kWidth], kWidth * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
  SetNanosecondsPerPixel(state);
}

void BlitWithSDL(benchmark::State& state, Uint32 source_format) {
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, SDL_BITSPERPIXEL(source_format), source_format);
  if (screen == nullptr || picture == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  uint32_t seed = 12345;
  // Only the indexed format has a palette; the 24-bit surface goes straight to its pixels.
  if (picture->format->palette != nullptr) {
    SDL_Color colors[256];
    for (SDL_Color& color : colors)
      color = {static_cast<Uint8>(Noise(seed)), static_cast<Uint8>(Noise(seed)), static_cast<Uint8>(Noise(seed)), 255};
    SDL_SetPaletteColors(picture->format->palette, colors, 0, 256);
  }
  auto* bytes = static_cast<uint8_t*>(picture->pixels);
  // The pitch may exceed the bytes of a row's pixels, so it, not the width, gives the size to
  // fill.
  for (int i = 0; i < picture->pitch * kHeight; ++i) bytes[i] = static_cast<uint8_t>(Noise(seed));
  for (auto _ : state) {
    // SDL_BlitSurface writes the clipped rectangle back into its argument, so each pass starts
    // with a fresh one.
    SDL_Rect where{kX, kY, kWidth, kHeight};
    SDL_BlitSurface(picture, nullptr, screen, &where);
    benchmark::ClobberMemory();
  }
  SetNanosecondsPerPixel(state);
  SDL_FreeSurface(picture);
  SDL_FreeSurface(screen);
}

void BM_SDL_BlitSurface8(benchmark::State& state) { BlitWithSDL(state, SDL_PIXELFORMAT_INDEX8); }
// BGR24 stores blue first, the same byte order as a 24-bit DIB.
void BM_SDL_BlitSurface24(benchmark::State& state) { BlitWithSDL(state, SDL_PIXELFORMAT_BGR24); }

}  // namespace

BENCHMARK(BM_DrawDIB8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDL_BlitSurface8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDIB24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDL_BlitSurface24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyOfTheOutput)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
