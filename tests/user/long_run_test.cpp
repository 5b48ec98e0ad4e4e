// A long run of timer ticks leaves nothing behind and grows nothing.
#include "platform/gdi_diagnostics.h"
#include "platform/memory_diagnostics.h"
#include "platform/user_diagnostics.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using LongRunTest = UserTest;

TEST_F(LongRunTest, HundredsOfThousandsOfTicksGrowNothing) {
  constexpr int kTicks = 200000;
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  Pump();
  // One tick per millisecond, so ending the run at kTicks milliseconds should give exactly kTicks
  // ticks.
  SetTimer(hwnd, 400, 1, nullptr);
  int ticks = 0;
  answer = [&ticks](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_TIMER) return std::nullopt;
    ++ticks;
    const HDC hdc = GetDC(hWnd);
    // The strip moves with the tick and starts over after 600: tick 650 fills x from 50 to 60. It
    // never passes 609 and so stays in the window.
    const RECT strip{static_cast<INT>(ticks % 600), 0, static_cast<INT>(ticks % 600 + 10), 10};
    FillRect(hdc, &strip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(hWnd, hdc);
    // Brings in the erase and paint path as well, 200 times in the run.
    if (ticks % 1000 == 0) InvalidateRect(hWnd, nullptr, TRUE);
    return 0;
  };
  // The counts are taken with the window and timer already there, so what the ticks leave behind
  // would show as a difference.
  const std::size_t blocks = platform::LiveGlobalBlocks();
  const std::size_t dcs = platform::LiveGdiObjects(platform::GdiKind::dc);
  host_.end_at(kTicks);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    DispatchMessage(&msg);
    // The fixture records the messages, and without this the log itself would grow for the whole
    // run.
    log.clear();
  }
  EXPECT_EQ(ticks, kTicks);
  EXPECT_FALSE(IsWindow(hwnd)) << "the end of the run took the window and its timer";
  EXPECT_EQ(platform::LiveTimerCount(), 0u);
  EXPECT_EQ(platform::LiveWindowDCCount(), 0u);
  EXPECT_EQ(platform::LiveGdiObjects(platform::GdiKind::dc), dcs);
  EXPECT_EQ(platform::LiveGlobalBlocks(), blocks);
  // The handler holds a reference to the local `ticks`, so it must go before the test returns.
  answer = nullptr;
}

}  // namespace
}  // namespace testing_support
