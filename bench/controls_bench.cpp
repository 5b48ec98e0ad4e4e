// A dialog of twenty controls created and painted for the first time, and one keystroke in
// an edit (the character inserted, the change reported, the edit painted), each beside a
// FillRect of the same area (the cost of the controls over that of touching their pixels) and
// beside a memcpy of the area's pixels into page-aligned memory, fresh and warm (the limit).
#include <benchmark/benchmark.h>

#include <span>

#include "bench/physical_limits.h"
#include "host/headless/headless_host.h"
#include "platform/module_image.h"
#include "platform/screen.h"
#include "platform/user_diagnostics.h"
#include "win16/windows.h"

std::span<const platform::ResourceEntry> ControlsBenchResources();

namespace {

constexpr WORD kDialog = 500;
constexpr WORD kEdit = 101;

BOOL QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

struct Desk {
  host::HeadlessHost host;
  HINSTANCE module = 0;
  Desk() {
    host::Install(&host);
    platform::CreateScreen(640, 480);
    platform::ResetUserState();
    static const platform::ModuleImage image = [] {
      platform::ModuleImage made{};
      made.module_name = "CTLBENCH";
      made.resources = ControlsBenchResources();
      return made;
    }();
    module = platform::LoadModuleImage(image);
  }
  HWND Open() const { return CreateDialog(module, MAKEINTRESOURCE(kDialog), 0, QuietDialogProc); }
};

// Paints what is waiting to be painted.
void PaintAll() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  platform::TakeScreenDamage();
}

int Pixels(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return (rect.right - rect.left) * (rect.bottom - rect.top);
}

void SetArea(benchmark::State& state, HWND hwnd) { state.counters["pixels"] = Pixels(hwnd); }

// The window's pixels as the screen holds them, four bytes each.
void CopyArea(benchmark::State& state, HWND hwnd) {
  bench::MeasureCopyLimit(state, static_cast<std::size_t>(Pixels(hwnd)) * 4, state.range(0) != 0);
  SetArea(state, hwnd);
}

void FillArea(benchmark::State& state, HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  const HDC screen = GetDC(0);
  const auto brush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  for (auto _ : state) {
    FillRect(screen, &rect, brush);
    platform::TakeScreenDamage();
  }
  ReleaseDC(0, screen);
  SetArea(state, hwnd);
}

void CreateAndPaintDialog(benchmark::State& state) {
  Desk desk;
  HWND dialog = 0;
  for (auto _ : state) {
    dialog = desk.Open();
    PaintAll();
    state.PauseTiming();
    DestroyWindow(dialog);
    PaintAll();
    state.ResumeTiming();
  }
  dialog = desk.Open();
  SetArea(state, dialog);
  DestroyWindow(dialog);
}

void FillRectOfTheDialog(benchmark::State& state) {
  Desk desk;
  const HWND dialog = desk.Open();
  PaintAll();
  FillArea(state, dialog);
  DestroyWindow(dialog);
}

void CopyOfTheDialog(benchmark::State& state) {
  Desk desk;
  const HWND dialog = desk.Open();
  CopyArea(state, dialog);
  DestroyWindow(dialog);
}

void KeystrokeInAnEdit(benchmark::State& state) {
  Desk desk;
  const HWND dialog = desk.Open();
  const HWND edit = GetDlgItem(dialog, kEdit);
  SetFocus(edit);
  PaintAll();
  int typed = 0;
  for (auto _ : state) {
    if (++typed == 100) {  // keeps the text short, as a person's would be
      state.PauseTiming();
      SetWindowText(edit, "");
      PaintAll();
      typed = 0;
      state.ResumeTiming();
    }
    SendMessage(edit, WM_CHAR, 'x', 0);
    PaintAll();
  }
  SetArea(state, edit);
  DestroyWindow(dialog);
}

void FillRectOfTheEdit(benchmark::State& state) {
  Desk desk;
  const HWND dialog = desk.Open();
  PaintAll();
  FillArea(state, GetDlgItem(dialog, kEdit));
  DestroyWindow(dialog);
}

void CopyOfTheEdit(benchmark::State& state) {
  Desk desk;
  const HWND dialog = desk.Open();
  CopyArea(state, GetDlgItem(dialog, kEdit));
  DestroyWindow(dialog);
}

// Each limit stands below the benchmarks it bounds.
BENCHMARK(CreateAndPaintDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillRectOfTheDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyOfTheDialog)->Apply(bench::FreshAndWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeystrokeInAnEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillRectOfTheEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyOfTheEdit)->Apply(bench::FreshAndWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
