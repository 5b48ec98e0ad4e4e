// Painting: what windows show on the screen, z-order, DC clipping, and what is painted again
// when a window goes or moves.
#include "platform/screen.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

// Screen pixels are 0x00RRGGBB, while a COLORREF keeps red in its lowest byte: RGB(255, 0, 0) is
// 0x0000FF as a COLORREF and reads back as kRed, 0xFF0000.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kDesktop = 0xC0C0C0;  // the desktop colour of the default scheme

// The rectangles that BeginPaint handed out (left, top, right, bottom), per window.
using Painted = std::vector<std::pair<HWND, std::vector<int>>>;

class PaintingTest : public UserTest {
 protected:
  // The pixels lie row by row without padding, so (x, y) is at index y * width + x. Nothing checks
  // the range; x and y must be on the screen.
  static uint32_t Pixel(int x, int y) { return platform::ScreenPixels()[y * platform::ScreenWidth() + x]; }

  // Paints through a window DC without any WM_PAINT. The rectangle reaches far beyond the windows
  // used here on all sides, so the clipping of the DC alone decides which pixels change.
  static void Fill(HWND hwnd, COLORREF color) {
    const HDC hdc = GetDC(hwnd);
    const HBRUSH brush = CreateSolidBrush(color);
    const RECT everything{-1000, -1000, 1000, 1000};
    FillRect(hdc, &everything, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
  }

  Painted painted_;

  // Answers WM_PAINT from now on and leaves other messages to their usual handling. BeginPaint is
  // needed even though nothing is drawn: it takes the update region away, and without that
  // WM_PAINT would keep coming. Tests call this after the first Pump, so that the initial painting
  // stays out of painted_.
  void RecordPainting() {
    answer = [this](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_PAINT) return std::nullopt;
      PAINTSTRUCT paint;
      BeginPaint(hWnd, &paint);
      painted_.push_back({hWnd, {paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom}});
      EndPaint(hWnd, &paint);
      return 0;
    };
  }
};

// The right and bottom edges are exclusive: 30 columns from 10 end at 39 and 40 rows from 20 end
// at 59. The checks therefore sit on the last pixel inside and the first one outside.
TEST_F(PaintingTest, NewWindowErasesWithItsClassBrush) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 10, 20, 30, 40);
  Pump();
  EXPECT_EQ(Pixel(10, 20), kWhite);
  EXPECT_EQ(Pixel(39, 59), kWhite);
  EXPECT_EQ(Pixel(40, 59), kDesktop);
  EXPECT_EQ(Pixel(9, 20), kDesktop);
  DestroyWindow(hwnd);
  EXPECT_EQ(Pixel(10, 20), kDesktop) << "the desktop shows again where the window was, in its colour";
}

// The topmost window covers 0 to 99 and the other 50 to 149 in both directions. (60, 60) lies in
// both, (120, 120) in the lower window alone, and (160, 160) in neither.
TEST_F(PaintingTest, WindowDCDrawsOnlyWhereNoWindowAboveCovers) {
  const HWND topmost = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, WS_EX_TOPMOST);
  const HWND below = Create(WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
  Pump();
  Fill(below, RGB(255, 0, 0));
  EXPECT_EQ(Pixel(60, 60), kWhite) << "a topmost window stays above a newer one";
  EXPECT_EQ(Pixel(120, 120), kRed);
  EXPECT_EQ(Pixel(160, 160), kDesktop) << "nor outside its window";
  DestroyWindow(below);
  DestroyWindow(topmost);
}

TEST_F(PaintingTest, WindowsOwnedByATopmostWindowShowAboveIt) {
  const HWND topmost = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, WS_EX_TOPMOST);
  const HWND other = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  const HWND owned = Create(WS_POPUP | WS_VISIBLE, 200, 200, 100, 100, topmost);
  Pump();
  // Filling the owner reveals the order: where the owned window lies above it the white stays, and
  // where the other window lies beneath it the red shows.
  Fill(topmost, RGB(255, 0, 0));
  EXPECT_EQ(Pixel(250, 250), kWhite) << "the owned window is above its topmost owner";
  EXPECT_EQ(Pixel(50, 50), kRed) << "the other window is below it";
  DestroyWindow(other);
  DestroyWindow(topmost);
  // Destroying the owner destroys its owned windows as well, so owned needs no call of its own.
  EXPECT_FALSE(IsWindow(owned));
}

TEST_F(PaintingTest, ClosingAWindowRepaintsWhatItUncovered) {
  const HWND under = Create(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  const HWND over = Create(WS_POPUP | WS_VISIBLE, 150, 150, 100, 100);
  Pump();
  Fill(under, RGB(255, 0, 0));
  RecordPainting();
  DestroyWindow(over);
  Pump();
  // The closed window covered 150 to 249, and the one under it ends at 199, so the newly visible
  // part is 150 to 200 with exclusive edges. The rest of the uncovered square belongs to the
  // desktop.
  EXPECT_EQ(painted_, (Painted{{under, {150, 150, 200, 200}}}));
  EXPECT_EQ(Pixel(160, 160), kWhite) << "erased with the class brush";
  EXPECT_EQ(Pixel(100, 100), kRed) << "what stayed visible is not painted again";
  EXPECT_EQ(Pixel(220, 220), kDesktop) << "the desktop's part takes the desktop colour";
  DestroyWindow(under);
}

TEST_F(PaintingTest, MovingAWindowRepaintsBothPlaces) {
  const HWND under = Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  const HWND over = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  Pump();
  RecordPainting();
  MoveWindow(over, 50, 0, 100, 100, TRUE);
  Pump();
  // The rectangles are in each window's client coordinates. The moved window is painted whole
  // although half of its new place overlaps the old one, and it comes before the window below.
  // That one gets the strip of columns 0 to 49, which the move from x = 0 to x = 50 has uncovered.
  EXPECT_EQ(painted_, (Painted{{over, {0, 0, 100, 100}}, {under, {0, 0, 50, 100}}}));
  DestroyWindow(over);
  DestroyWindow(under);
}

TEST_F(PaintingTest, InvalidatedPartIsAllThatBeginPaintDraws) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  Pump();
  // The handler fills the whole client area on purpose: if only the invalid part turns red, the
  // clipping of the DC from BeginPaint has done it.
  answer = [](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hWnd, &paint);
    const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    const RECT everything{0, 0, 100, 100};
    FillRect(hdc, &everything, brush);
    DeleteObject(brush);
    EndPaint(hWnd, &paint);
    return 0;
  };
  const RECT part{10, 10, 20, 20};
  InvalidateRect(hwnd, &part, FALSE);
  Take();
  // UpdateWindow delivers WM_PAINT directly, without a message loop. The rectangle was invalidated
  // with FALSE for erasing, so no WM_ERASEBKGND may appear. (15, 15) lies in the part from 10 to
  // 19, and (25, 15) is just beside it.
  UpdateWindow(hwnd);
  EXPECT_EQ(Take({WM_PAINT, WM_ERASEBKGND}), (std::vector<Recorded>{{hwnd, WM_PAINT, 0}}))
      << "painted at once, without erasing";
  EXPECT_EQ(Pixel(15, 15), kRed);
  EXPECT_EQ(Pixel(25, 15), kWhite);
  Pump();
  EXPECT_TRUE(Take({WM_PAINT}).empty()) << "nothing is left to paint";
  InvalidateRect(hwnd, nullptr, TRUE);
  // Validating with a null rectangle empties the whole update region, so the invalidation before
  // it leads to no WM_PAINT.
  ValidateRect(hwnd, nullptr);
  Pump();
  EXPECT_TRUE(Take({WM_PAINT}).empty());
  DestroyWindow(hwnd);
}

TEST_F(PaintingTest, ActivationRaisesAWindowAndPaintsWhatWasCovered) {
  const HWND first = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  const HWND second = Create(WS_POPUP | WS_VISIBLE, 50, 0, 100, 100);
  Pump();
  RecordPainting();
  SetActiveWindow(first);
  Pump();
  // The second window covered columns 50 to 99 of the first. Raising the first makes that strip
  // visible, and nothing else needs painting.
  EXPECT_EQ(painted_, (Painted{{first, {50, 0, 100, 100}}}));
  DestroyWindow(second);
  DestroyWindow(first);
}

}  // namespace
}  // namespace testing_support
