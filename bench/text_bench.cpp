// Lines of dialog text of 16, 64 and 256 characters drawn on the screen with TextOut (glyphs
// cached after the first call), transparent and opaque, beside a FillRect of the same cell
// (the cost of touching the pixels at all) and beside a memcpy of the cell's pixels into
// page-aligned memory, fresh and warm (the limit).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/physical_limits.h"
#include "platform/screen.h"
#include "win16/windows.h"

namespace {

constexpr char kSentence[] =
    "Die Eintr\xE4ge f\xFCr Neues Kennwort stimmen nicht \xFC"
    "berein. ";

// The sentence again and again, to `length` characters.
std::string LineOf(int length) {
  std::string line;
  while (static_cast<int>(line.size()) < length) line += kSentence;
  line.resize(static_cast<std::size_t>(length));
  return line;
}

struct DialogText {
  HDC dc = 0;
  HFONT font = 0;
  std::string line;
  RECT cell{};

  explicit DialogText(int length) : line(LineOf(length)) {
    platform::CreateScreen(1920, 1080);
    dc = platform::CreateScreenDC(0, 0, {{0, 0, 1920, 1080}});
    font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(dc, font);
    const DWORD extent = GetTextExtent(dc, line.data(), Length());
    cell = {20, 20, static_cast<int16_t>(20 + LOWORD(extent)), static_cast<int16_t>(20 + HIWORD(extent))};
  }
  ~DialogText() {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    DeleteDC(dc);
  }
  INT Length() const { return static_cast<INT>(line.size()); }
  int CellPixels() const { return (cell.right - cell.left) * (cell.bottom - cell.top); }
};

void SetCellSize(benchmark::State& state, const DialogText& text) { state.counters["cell_pixels"] = text.CellPixels(); }

void TextOutLine(benchmark::State& state, INT mode) {
  DialogText text(static_cast<int>(state.range(0)));
  SetBkMode(text.dc, mode);
  for (auto _ : state) {
    TextOut(text.dc, 20, 20, text.line.data(), text.Length());
    platform::TakeScreenDamage();
  }
  SetCellSize(state, text);
}

void FillRectOfTheCell(benchmark::State& state) {
  DialogText text(static_cast<int>(state.range(0)));
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  for (auto _ : state) {
    FillRect(text.dc, &text.cell, brush);
    platform::TakeScreenDamage();
  }
  SetCellSize(state, text);
}

// The cell's pixels as the screen holds them, four bytes each.
void CopyOfTheCell(benchmark::State& state) {
  const DialogText text(static_cast<int>(state.range(0)));
  bench::MeasureCopyLimit(state, static_cast<std::size_t>(text.CellPixels()) * 4, state.range(1) != 0);
  SetCellSize(state, text);
}

constexpr int64_t kLengths[] = {16, 64, 256};

void AtEveryLength(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("chars");
  for (const int64_t length : kLengths) benchmark->Arg(length);
}
void AtEveryLengthFreshAndWarm(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"chars", "warm"});
  for (const int64_t length : kLengths) benchmark->Args({length, 0})->Args({length, 1});
}

BENCHMARK_CAPTURE(TextOutLine, transparent, TRANSPARENT)->Apply(AtEveryLength);
BENCHMARK_CAPTURE(TextOutLine, opaque, OPAQUE)->Apply(AtEveryLength);
BENCHMARK(FillRectOfTheCell)->Apply(AtEveryLength);
BENCHMARK(CopyOfTheCell)->Apply(AtEveryLengthFreshAndWarm);

}  // namespace

BENCHMARK_MAIN();
