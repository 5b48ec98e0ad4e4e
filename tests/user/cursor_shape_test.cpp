// The cursor's shape as the host is told it: each window class's cursor where the mouse is,
// the arrow over frames, the stock shapes of LoadCursor, and a cursor hidden only over the
// window that hides it.
#include "tests/user/control_test_support.h"

namespace {

using namespace testing_support;
using host::StockCursor;

class CursorShapeTest : public ControlTest {
 protected:
  StockCursor ShapeAt(POINT screen) {
    Next(MoveTo(screen.x, screen.y));
    return host_.cursor_shape();
  }
};

TEST_F(CursorShapeTest, EachControlShowsItsClassCursorAndTheFrameTheArrow) {
  Open(DLG_EDITS);
  RECT dialog{};
  GetWindowRect(dialog_, &dialog);
  EXPECT_EQ(ShapeAt(CentreOf(ID_NAME)), StockCursor::ibeam) << "over an edit";
  EXPECT_EQ(ShapeAt(CentreOf(IDOK)), StockCursor::arrow) << "over a button";
  EXPECT_EQ(ShapeAt(CentreOf(ID_SECRET)), StockCursor::ibeam);
  EXPECT_EQ(ShapeAt({dialog.left, dialog.top}), StockCursor::arrow) << "over the dialog's frame";
  EXPECT_EQ(ShapeAt(CentreOf(ID_NAME)), StockCursor::ibeam);
  EXPECT_EQ(ShapeAt({static_cast<int16_t>(dialog.left + 8), static_cast<int16_t>(dialog.bottom - 8)}),
            StockCursor::arrow)
      << "over the dialog's client area beside the controls";
  EXPECT_TRUE(host_.cursor_visible());
}

TEST_F(CursorShapeTest, LoadCursorGivesTheStockShapes) {
  const struct {
    LPCSTR id;
    StockCursor shape;
  } cases[] = {
      {IDC_IBEAM, StockCursor::ibeam},      {IDC_WAIT, StockCursor::wait},   {IDC_CROSS, StockCursor::cross},
      {IDC_UPARROW, StockCursor::up_arrow}, {IDC_ARROW, StockCursor::arrow},
  };
  for (const auto& c : cases) {
    const HCURSOR cursor = LoadCursor(0, c.id);
    ASSERT_NE(cursor, 0);
    EXPECT_EQ(LoadCursor(0, c.id), cursor) << "the same handle each time";
    SetCursor(cursor);
    EXPECT_EQ(host_.cursor_shape(), c.shape);
  }
  EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(32517)), 0) << "no stock cursor of that number";
  EXPECT_EQ(LoadCursor(0, "IDC_ARROW"), 0) << "stock cursors go by number";
}

TEST_F(CursorShapeTest, AWindowThatHidesTheCursorHidesItOnlyOverItself) {
  // A full-screen window of a class without a cursor that hides it, as the saver does, and
  // a dialog above it.
  const HWND saver = Create(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, 0, kPlain);
  answer = [saver](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == saver && message == WM_SETCURSOR) SetCursor(0);
    return std::nullopt;
  };
  Open(DLG_EDITS);
  RECT dialog{};
  GetWindowRect(dialog_, &dialog);
  ShapeAt({600, 400});
  EXPECT_FALSE(host_.cursor_visible()) << "over the saver";
  EXPECT_EQ(ShapeAt(CentreOf(ID_NAME)), StockCursor::ibeam);
  EXPECT_TRUE(host_.cursor_visible()) << "over the dialog's edit";
  ShapeAt({600, 400});
  EXPECT_FALSE(host_.cursor_visible());
  EXPECT_EQ(ShapeAt({dialog.left, dialog.top}), StockCursor::arrow);
  EXPECT_TRUE(host_.cursor_visible()) << "over the dialog's frame";
  answer = nullptr;
  DestroyWindow(dialog_);
  DestroyWindow(saver);
}

}  // namespace
