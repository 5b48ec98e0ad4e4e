// Window frames: the client area inside them, hit testing, their painting in the active and
// inactive colours, and moving a window by its caption.
#include <string>
#include <vector>

#include "platform/screen.h"
#include "tests/gdi/dib_builder.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

// Checks window frames from three sides: the sizes and hit codes the calls report, the messages a
// window hears, and the pixels on a small screen. Most geometry rests on the window from dialog(),
// which covers 40,30 to 200,130 and has a frame of 4 pixels with a caption of 20, leaving a client
// area of 152 by 72. Pixel checks need Pump or RunUntil first so that painting has happened.
// Colours are counted over whole areas to show that nothing was drawn outside them.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kDesktop = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;
// Screen pixels carry red in the high byte, the reverse of COLORREF, where the same blue, RGB(0,
// 0, 128), is 0x800000.
constexpr uint32_t kCaptionBlue = 0x000080;
constexpr uint32_t kFaceGrey = 0xC0C0C0;

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

class FrameTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // The size matters to the tests: the counts over {0, 0, 320, 240} are meant to cover the
    // entire screen.
    platform::CreateScreen(320, 240);
  }
  HWND dialog(int x = 40, int y = 30, int width = 160, int height = 100) {
    return Create(kDialogStyle | WS_VISIBLE, x, y, width, height, 0, WS_EX_DLGMODALFRAME);
  }
  // A client rectangle starts at 0,0, so its right and bottom are its size and need only the
  // origin's screen position added.
  static RECT client_on_screen(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return {origin.x, origin.y, static_cast<int16_t>(origin.x + client.right),
            static_cast<int16_t>(origin.y + client.bottom)};
  }
  // Right and bottom are left out, as usual for a RECT, so a full match counts width times height.
  static int count_in(const RECT& area, uint32_t color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) count += ScreenPixel(x, y) == color ? 1 : 0;
    return count;
  }
};

TEST_F(FrameTest, TheClientAreaIsWhatTheFrameLeaves) {
  struct Case {
    DWORD style;
    DWORD ex_style;
    RECT insets;  // left, top, right, bottom
  };
  // The top inset is the border plus the caption's 20 pixels: 1 + 20 = 21 with a thin border, 4 +
  // 20 = 24 with a dialog frame. WS_CAPTION contains the WS_DLGFRAME bit, yet by itself it gets
  // the thin border; the extended style is what makes a captioned window's frame 4 wide.
  const Case cases[] = {
      {WS_POPUP, 0, {0, 0, 0, 0}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
      {WS_POPUP | WS_CAPTION, 0, {1, 21, 1, 1}},
      {WS_POPUP | WS_DLGFRAME, 0, {4, 4, 4, 4}},
      {WS_POPUP | WS_BORDER, WS_EX_DLGMODALFRAME, {4, 4, 4, 4}},
      {kDialogStyle, WS_EX_DLGMODALFRAME, {4, 24, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const HWND hwnd = Create(c.style, 30, 20, 120, 90, 0, c.ex_style);
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(window.left, 30);
    EXPECT_EQ(window.right, 150);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.right, 120 - c.insets.left - c.insets.right);
    EXPECT_EQ(client.bottom, 90 - c.insets.top - c.insets.bottom);
    POINT point{0, 0};
    ClientToScreen(hwnd, &point);
    EXPECT_EQ(point.x, 30 + c.insets.left);
    EXPECT_EQ(point.y, 20 + c.insets.top);
    ScreenToClient(hwnd, &point);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
    // Going back from the client area, the frame grows outwards from 0,0. For the last case the
    // client area is 112 by 62, and the result runs from -4,-24 to 116,66, which is 120 by 90
    // again.
    RECT adjusted{0, 0, client.right, client.bottom};
    AdjustWindowRectEx(&adjusted, c.style, FALSE, c.ex_style);
    EXPECT_EQ(adjusted.right - adjusted.left, 120) << "AdjustWindowRectEx gives the window back";
    EXPECT_EQ(adjusted.bottom - adjusted.top, 90);
    EXPECT_EQ(adjusted.left, -c.insets.left);
    EXPECT_EQ(adjusted.top, -c.insets.top);
    DestroyWindow(hwnd);
  }
}

TEST_F(FrameTest, FramedWindowsHearTheirFrameAndSizeOthersDoNot) {
  const HWND framed = Create(kDialogStyle, 0, 0, 100, 80, 0, WS_EX_DLGMODALFRAME);
  // The frame is calculated before WM_CREATE, so the procedure can already rely on its client area
  // there.
  const std::vector<Recorded> expected{
      {framed, WM_NCCREATE, 0}, {framed, WM_NCCALCSIZE, FALSE}, {framed, WM_CREATE, 0},
      {framed, WM_SIZE, 0},     {framed, WM_MOVE, 0},
  };
  EXPECT_EQ(Take(), expected);
  LRESULT size = 0;
  // Just listens: it notes the size and returns nullopt, so the message is handled as usual.
  answer = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_SIZE) size = lParam;
    return std::nullopt;
  };
  MoveWindow(framed, 0, 0, 120, 90, FALSE);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(size)), 120 - 8) << "WM_SIZE gives the client area";
  EXPECT_EQ(HIWORD(static_cast<DWORD>(size)), 90 - 28);
  DestroyWindow(framed);
  // Drops the framed window's messages, which would break the check on the plain one below.
  Take();
  const HWND plain = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
  Input(10, MoveTo(50, 40));
  RunUntil(50);
  for (const Recorded& recorded : Take())
    // Every window under the mouse is asked where the point lies (a group box lets it through).
    EXPECT_TRUE(recorded.message < WM_NCCALCSIZE || recorded.message > WM_NCMBUTTONDBLCLK ||
                recorded.message == WM_NCACTIVATE || recorded.message == WM_NCHITTEST)
        << "a window without a frame hears no other frame messages, as before: " << recorded.message;
  DestroyWindow(plain);
}

TEST_F(FrameTest, TheProcedureMayPlaceItsClientArea) {
  // The rectangle arrives as the window's own and is taken as the client area on return. As the
  // answer replaces the normal handling, the border is not subtracted: the width is 100 - 10 = 90,
  // and the height is held at the window's 80.
  answer = [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_NCCALCSIZE) return std::nullopt;
    auto* rect = reinterpret_cast<RECT*>(lParam);
    rect->left = static_cast<int16_t>(rect->left + 10);
    rect->bottom = static_cast<int16_t>(rect->bottom + 500);  // past the window: kept inside
    return 0;
  };
  // The hook is set before this because the frame is already calculated during creation.
  const HWND hwnd = Create(WS_POPUP | WS_BORDER, 20, 20, 100, 80);
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 90);
  EXPECT_EQ(client.bottom, 80);
  DestroyWindow(hwnd);
}

TEST_F(FrameTest, HitTestsNameThePartsOfTheFrame) {
  const HWND hwnd = dialog();  // window 40,30 to 200,130; caption bar rows 34 to 52
  struct Case {
    int x, y;
    LRESULT hit;
  };
  // The last row and column of the window still belong to the border, while 200,130 is just
  // outside, since right and bottom are exclusive.
  const Case cases[] = {
      {100, 80, HTCLIENT},  {100, 40, HTCAPTION}, {45, 40, HTSYSMENU}, {40, 30, HTBORDER},
      {199, 129, HTBORDER}, {100, 128, HTBORDER}, {20, 20, HTNOWHERE}, {200, 130, HTNOWHERE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(static_cast<WORD>(c.x), static_cast<WORD>(c.y))), c.hit);
  }
  DestroyWindow(hwnd);
}

TEST_F(FrameTest, ChildrenSitInTheClientAreaWithFramesOfTheirOwn) {
  const HWND parent = dialog();
  const HWND edit = Create(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 50, 14, parent, 0, 201);
  POINT origin{0, 0};
  ClientToScreen(edit, &origin);
  // Adds up the parent's position, its frame, the child's place in the client area and the child's
  // own border: 55 across and, below, 65 down.
  EXPECT_EQ(origin.x, 40 + 4 + 10 + 1);
  EXPECT_EQ(origin.y, 30 + 24 + 10 + 1);
  RECT rect;
  GetWindowRect(edit, &rect);
  EXPECT_EQ(rect.left, 40 + 4 + 10);
  EXPECT_EQ(rect.bottom, 30 + 24 + 10 + 14);
  Pump();
  EXPECT_EQ(ScreenPixel(rect.left, rect.top + 5), kBlack) << "the child's border";
  EXPECT_EQ(ScreenPixel(origin.x + 3, origin.y + 3), kWhite) << "the child's client area";
  // The child goes with its parent and needs no call of its own.
  DestroyWindow(parent);
}

TEST_F(FrameTest, ActiveAndInactiveCaptionsAreDrawnInTheirColours) {
  const HWND hwnd = dialog();
  SetWindowText(hwnd, "Lumidor: Quarle");  // the caption is drawn anew at once
  Pump();
  const RECT caption{64, 34, 196, 53};  // right of the system-menu box
  EXPECT_EQ(ScreenPixel(40, 30), kBlack) << "the outer line";
  EXPECT_EQ(ScreenPixel(41, 60), kCaptionBlue) << "an active dialog frame has the caption's colour";
  EXPECT_EQ(ScreenPixel(43, 60), kBlack) << "the inner line";
  EXPECT_EQ(ScreenPixel(46, 36), kFaceGrey) << "the system-menu box";
  EXPECT_EQ(ScreenPixel(63, 40), kBlack) << "the line right of the box";
  EXPECT_EQ(ScreenPixel(100, 53), kBlack) << "the line under the caption";
  EXPECT_GT(count_in(caption, kWhite), 40) << "the caption text";
  // The two counts must fill the 132 by 19 area completely, so no third colour may appear in the
  // caption, not even at the edges of the letters.
  EXPECT_EQ(count_in(caption, kWhite) + count_in(caption, kCaptionBlue), 132 * 19);
  EXPECT_EQ(ScreenPixel(100, 90), kWhite) << "the client area, erased by its class";

  // Showing a new window takes the activation. It lies clear of the dialog, so the pixels checked
  // below are not covered.
  const HWND other = Create(WS_POPUP | WS_VISIBLE, 250, 200, 20, 20);
  Pump();
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(ScreenPixel(41, 60), kWhite) << "inactive";
  EXPECT_GT(count_in(caption, kBlack), 40) << "the caption text, now black";
  EXPECT_EQ(count_in(caption, kWhite) + count_in(caption, kBlack), 132 * 19);
  DestroyWindow(other);
  DestroyWindow(hwnd);
}

TEST_F(FrameTest, AClientDCNeverDrawsOnTheFrame) {
  const HWND hwnd = dialog();
  Pump();
  const HDC hdc = GetDC(hwnd);
  // Reaches beyond the window on all sides, so clipping alone decides what turns red.
  const RECT huge{-100, -100, 400, 400};
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(hdc, &huge, red);
  ReleaseDC(hwnd, hdc);
  EXPECT_EQ(count_in(client_on_screen(hwnd), 0xFF0000), 152 * 72);
  // The same number over the entire screen as in the client area means that no red pixel lies
  // outside it.
  EXPECT_EQ(count_in({0, 0, 320, 240}, 0xFF0000), 152 * 72);
  const HDC whole = GetWindowDC(hwnd);
  FillRect(whole, &huge, red);
  ReleaseDC(hwnd, whole);
  DeleteObject(red);
  // The client area is red already and is painted again; the total is the full window, frame
  // included, and nothing beyond it.
  EXPECT_EQ(count_in({0, 0, 320, 240}, 0xFF0000), 160 * 100) << "a window DC covers the frame";
  DestroyWindow(hwnd);
}

TEST_F(FrameTest, MouseOnTheFrameGivesTheNonClientMessages) {
  const HWND hwnd = dialog();
  Pump();
  Take();
  // Row 40 lies in the caption and row 80 in the client area, so one move of each kind is
  // expected.
  Input(10, MoveTo(100, 40));
  Input(20, MoveTo(100, 80));
  RunUntil(50);
  const std::vector<Recorded> moves = Take({WM_NCMOUSEMOVE, WM_MOUSEMOVE});
  ASSERT_EQ(moves.size(), 2u);
  // A non-client mouse message carries the hit code in wParam, here the caption's.
  EXPECT_EQ(moves[0], (Recorded{hwnd, WM_NCMOUSEMOVE, HTCAPTION}));
  EXPECT_EQ(moves[1].message, WM_MOUSEMOVE);
  DestroyWindow(hwnd);
}

TEST_F(FrameTest, DraggingTheCaptionMovesTheWindow) {
  const HWND hwnd = dialog();
  const HWND below = Create(WS_POPUP | WS_VISIBLE, 0, 0, 1, 1);  // to be uncovered nowhere
  // Creating the other window took the activation away, and the caption is checked in its active
  // colour below.
  SetActiveWindow(hwnd);
  Pump();
  // The mouse goes down at 100,40 and up at 150,70, so the window moves by 50 and 30, from 40,30
  // to 90,60, and keeps its width of 160.
  Input(10, MoveTo(100, 40));
  Input(20, Button(host::Button::left, true));
  Input(30, MoveTo(120, 50));
  Input(40, MoveTo(150, 70));
  Input(50, Button(host::Button::left, false));
  RunUntil(100);
  RECT rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.left, 90);
  EXPECT_EQ(rect.top, 60);
  EXPECT_EQ(rect.right, 250);
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(ScreenPixel(45, 35), kDesktop) << "where the window was, the desktop shows";
  EXPECT_EQ(ScreenPixel(91, 61), kCaptionBlue) << "the frame is drawn where it is now";
  DestroyWindow(below);
  DestroyWindow(hwnd);
}

TEST_F(FrameTest, AKeyboardMoveStepsWithTheArrowsAndEscapePutsItBack) {
  const HWND hwnd = dialog();
  Pump();
  // The second round starts where the first ended. Two steps to the right of 8 pixels take the
  // left side from 40 to 56; then a step to the left is undone by Escape, which leaves 56.
  for (const auto& [keys, left] : std::vector<std::pair<std::vector<WPARAM>, int>>{
           {{VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, 56}, {{VK_LEFT, VK_ESCAPE}, 56}}) {
    // Times are counted from the present clock, as the first round has already moved it on.
    uint64_t at = host_.now_ms() + 10;
    for (const WPARAM key : keys) {
      Input(at, Key(key, true));
      Input(at + 1, Key(key, false));
      at += 10;
    }
    // The command is posted, so the move begins inside RunUntil, with the keys still to come at
    // their later times.
    PostMessage(hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
    RunUntil(at + 50);
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, left);
  }
  DestroyWindow(hwnd);
}

TEST(SystemColorTest, TheDefaultSchemeOfTheTime) {
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTION), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWFRAME), RGB(0, 0, 0));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
  // Indexes below the first colour and above the last one checked here, 20, give 0 and no error.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(21), 0u);
  // These are the sizes the expected insets are built from; a change here shifts the client areas
  // in the tests above.
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 4);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
}

}  // namespace
}  // namespace testing_support
