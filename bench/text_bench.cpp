// A line of dialog text drawn on the screen with TextOut (glyphs cached after the first
// call), transparent and opaque, beside a FillRect of the same cell: the cost of the glyphs
// over the cost of touching the pixels at all.
#include <benchmark/benchmark.h>

#include "platform/screen.h"
#include "win16/windows.h"

namespace {

constexpr char kLine[] =
    "Die Eintr\xE4ge f\xFCr Neues Kennwort stimmen nicht \xFC"
    "berein.";
constexpr INT kLength = sizeof kLine - 1;

struct DialogText {
  HDC dc = 0;
  HFONT font = 0;
  RECT cell{};

  DialogText() {
    platform::CreateScreen(640, 480);
    dc = platform::CreateScreenDC(0, 0, {{0, 0, 640, 480}});
    font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(dc, font);
    const DWORD extent = GetTextExtent(dc, kLine, kLength);
    cell = {20, 20, static_cast<int16_t>(20 + LOWORD(extent)), static_cast<int16_t>(20 + HIWORD(extent))};
  }
  ~DialogText() {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);
  }
};

void SetCellSize(benchmark::State& state, const RECT& cell) {
  state.counters["cell_pixels"] = (cell.right - cell.left) * (cell.bottom - cell.top);
}

void TextOutLine(benchmark::State& state, INT mode) {
  DialogText text;
  SetBkMode(text.dc, mode);
  for (auto _ : state) {
    TextOut(text.dc, 20, 20, kLine, kLength);
    platform::TakeScreenDamage();
  }
  SetCellSize(state, text.cell);
}

void FillRectOfTheCell(benchmark::State& state) {
  DialogText text;
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  for (auto _ : state) {
    FillRect(text.dc, &text.cell, brush);
    platform::TakeScreenDamage();
  }
  SetCellSize(state, text.cell);
}

BENCHMARK_CAPTURE(TextOutLine, transparent, TRANSPARENT);
BENCHMARK_CAPTURE(TextOutLine, opaque, OPAQUE);
BENCHMARK(FillRectOfTheCell);

}  // namespace

BENCHMARK_MAIN();
