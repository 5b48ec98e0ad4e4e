// The "static" class in a dialog: alignment, word wrap, mnemonics, icons and the colours the
// dialog gives it.
#include "tests/user/control_test_support.h"

namespace {

using namespace testing_support;

constexpr COLORREF kBlack = RGB(0, 0, 0);

// The columns and rows of an item that hold pixels of one colour.
struct Ink {
  // All four stay -1 if the colour does not occur, and tests use left < 0 for "nothing drawn". The
  // edges are inclusive, so the free space on the right is width - 1 - right.
  int left = -1;
  int right = -1;  // the last column with ink
  int top = -1;
  int bottom = -1;  // the last row with ink
  int width = 0;    // of the item
};

class StaticTest : public ControlTest {
 protected:
  // Goes row by row, so the first hit gives the top and each later one may move the bottom down.
  // Columns come in no such order across rows and need a comparison. Colours must match exactly. A
  // client rectangle starts at 0, so its right edge is the width.
  Ink InkOf(WORD id, COLORREF colour = kBlack) const {
    RECT rect{};
    GetClientRect(Item(id), &rect);
    Ink ink;
    ink.width = rect.right;
    for (int y = 0; y < rect.bottom; ++y)
      for (int x = 0; x < rect.right; ++x) {
        if (PixelOf(id, x, y) != colour) continue;
        if (ink.left < 0 || x < ink.left) ink.left = x;
        ink.right = std::max(ink.right, x);
        if (ink.top < 0) ink.top = y;
        ink.bottom = y;
      }
    return ink;
  }
};

TEST_F(StaticTest, TextSitsWhereItsStyleSays) {
  Open(DLG_TEXTS);
  const Ink left = InkOf(ID_LEFT);
  const Ink centre = InkOf(ID_CENTER);
  const Ink right = InkOf(ID_RIGHT);
  // Without ink the edges are all -1, and some comparisons below would hold by accident, so the
  // test stops here if a text is missing.
  ASSERT_GE(left.left, 0);
  ASSERT_GE(centre.left, 0);
  ASSERT_GE(right.left, 0);
  EXPECT_LE(left.left, 2);
  EXPECT_GT(left.width - 1 - left.right, 40);
  // Centred text has equal margins on both sides, up to 3 pixels for rounding and the space around
  // the letters.
  EXPECT_NEAR(centre.left, centre.width - 1 - centre.right, 3);
  EXPECT_GE(right.right, right.width - 3);
  EXPECT_GT(right.left, 40);
}

TEST_F(StaticTest, LeftTextBreaksBetweenWordsIntoLines) {
  Open(DLG_TEXTS);
  const Ink wrapped = InkOf(ID_WRAPPED);
  const Ink one_line = InkOf(ID_LEFT);
  ASSERT_GE(wrapped.top, 0);
  // The ink of the one-line text serves as the measure, so the check does not depend on the height
  // of the font. A single line could not be more than twice as high as another.
  EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (one_line.bottom - one_line.top)) << "two lines";
  EXPECT_LT(wrapped.right, wrapped.width);
}

TEST_F(StaticTest, AnAmpersandUnderlinesUnlessNoPrefix) {
  Open(DLG_TEXTS);
  const Ink prefixed = InkOf(ID_PREFIX);
  const Ink literal = InkOf(ID_NOPREFIX);
  ASSERT_GE(prefixed.left, 0);
  EXPECT_LT(prefixed.right - prefixed.left, literal.right - literal.left) << "no \"&\" drawn";
  EXPECT_GT(prefixed.bottom, literal.bottom - 2) << "the underline reaches below the letters";
  // The underline is a run of ink under the "T" alone.
  int run = 0;
  // Counts ink in the lowest inked row, which the underline occupies. At least 3 pixels make it a
  // line, and fewer than the text's width show that it does not run under the whole text.
  for (int x = prefixed.left; x <= prefixed.right; ++x) run += PixelOf(ID_PREFIX, x, prefixed.bottom) == kBlack;
  EXPECT_GE(run, 3);
  EXPECT_LT(run, prefixed.right - prefixed.left);
}

TEST_F(StaticTest, TheDialogsColoursAreWhatIsDrawn) {
  const HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  // For WM_CTLCOLOR, wParam is the DC and the high word of lParam the kind of control. The text
  // colour is set in the DC, and the returned brush paints the background. The handler is set
  // before Open, so that the first painting asks it already.
  dialog_answer = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
    if (message != WM_CTLCOLOR || HIWORD(static_cast<DWORD>(lParam)) != CTLCOLOR_STATIC) return std::nullopt;
    SetTextColor(static_cast<HDC>(wParam), RGB(0, 0, 255));
    return static_cast<BOOL>(yellow);
  };
  Open(DLG_TEXTS);
  EXPECT_EQ(PixelOf(ID_LEFT, 90, 1), RGB(255, 255, 0));
  EXPECT_GE(InkOf(ID_LEFT, RGB(0, 0, 255)).left, 0) << "blue text";
  EXPECT_EQ(InkOf(ID_LEFT).left, -1) << "no black text";
  // The dialog goes before the brush, because its handler hands the brush out whenever a static is
  // painted.
  DestroyWindow(dialog_);
  DeleteObject(yellow);
}

TEST_F(StaticTest, AnIconStaticTakesTheIconsSize) {
  Open(DLG_TEXTS);
  const HICON icon = LoadIcon(0, IDI_APPLICATION);
  // STM_SETICON returns the icon held before: 0 at first, and the icon just set when it is taken
  // away again further down.
  EXPECT_EQ(SendMessage(Item(ID_ICON), STM_SETICON, icon, 0), 0);
  RECT rect{};
  GetClientRect(Item(ID_ICON), &rect);
  EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYICON));
  EXPECT_EQ(SendMessage(Item(ID_ICON), STM_SETICON, 0, 0), icon);
  EXPECT_EQ(SendMessage(Item(ID_LEFT), STM_SETICON, icon, 0), 0) << "a text static keeps no icon";
}

}  // namespace
