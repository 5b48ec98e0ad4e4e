// Windows: the messages of creation and destruction, their fields and coordinates.
#include "platform/user_diagnostics.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using WindowTest = UserTest;

TEST_F(WindowTest, VisibleTopLevelWindowIsCreatedShownAndActivatedInOrder) {
  const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
  ASSERT_NE(hwnd, 0);
  // All of these are sent before CreateWindowEx returns; no message loop has run yet. WM_SETFOCUS
  // carries 0 because no window had the focus before.
  const std::vector<Recorded> expected{
      {hwnd, WM_NCCREATE, 0},      {hwnd, WM_CREATE, 0},           {hwnd, WM_SIZE, 0},
      {hwnd, WM_MOVE, 0},          {hwnd, WM_SHOWWINDOW, TRUE},    {hwnd, WM_ACTIVATEAPP, TRUE},
      {hwnd, WM_NCACTIVATE, TRUE}, {hwnd, WM_ACTIVATE, WA_ACTIVE}, {hwnd, WM_SETFOCUS, 0},
  };
  EXPECT_EQ(Take(), expected);
  EXPECT_EQ(GetActiveWindow(), hwnd);
  EXPECT_EQ(GetFocus(), hwnd);
  // Painting waits for the message loop, which is why WM_PAINT is absent from the table above.
  Pump();
  const std::vector<Recorded> painted = Take();
  ASSERT_EQ(painted.size(), 2u);
  EXPECT_EQ(painted[0].message, WM_PAINT);
  EXPECT_EQ(painted[1].message, WM_ERASEBKGND) << "the new window paints, erasing first";
  DestroyWindow(hwnd);
}

TEST_F(WindowTest, DestroyGivesUpActivationThenDestroysParentBeforeChildren) {
  const HWND parent = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 80);
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, parent, 0, 7);
  Pump();
  // Throws away the messages of creation and first painting, so that the table holds those of
  // destruction alone.
  Take();
  ASSERT_TRUE(DestroyWindow(parent));
  // Activation and focus go first, while both windows still exist. WM_DESTROY then runs from the
  // parent down, and WM_NCDESTROY from the child up, so the parent's last message comes when its
  // child is already gone.
  const std::vector<Recorded> expected{
      {parent, WM_NCACTIVATE, FALSE},  {parent, WM_ACTIVATE, WA_INACTIVE},
      {parent, WM_ACTIVATEAPP, FALSE}, {parent, WM_KILLFOCUS, 0},
      {parent, WM_DESTROY, 0},         {child, WM_DESTROY, 0},
      {child, WM_NCDESTROY, 0},        {parent, WM_NCDESTROY, 0},
  };
  EXPECT_EQ(Take(), expected);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetActiveWindow(), 0);
  EXPECT_FALSE(DestroyWindow(parent)) << "a window is destroyed once";
}

TEST_F(WindowTest, OwnedWindowsAreDestroyedBeforeTheirOwner) {
  const HWND owner = Create(WS_POPUP, 0, 0, 100, 80);
  // With WS_POPUP instead of WS_CHILD, the parent argument makes an owner.
  const HWND owned = Create(WS_POPUP, 10, 10, 50, 50, owner);
  EXPECT_EQ(GetParent(owned), owner) << "a popup's parent is its owner";
  Take();
  DestroyWindow(owner);
  // The opposite order to children: an owned window gets its WM_DESTROY before the owner gets its
  // own.
  EXPECT_EQ(Take({WM_DESTROY}), (std::vector<Recorded>{{owned, WM_DESTROY, 0}, {owner, WM_DESTROY, 0}}));
}

TEST_F(WindowTest, CreationRefusedByTheProcedureLeavesNoWindow) {
  struct Case {
    UINT refusing_message;
    LRESULT answer;
    std::vector<UINT> expected;
  };
  // WM_NCCREATE refuses with 0 and WM_CREATE with -1. A refusal at WM_NCCREATE skips WM_DESTROY,
  // since WM_CREATE was never sent, but WM_NCDESTROY ends both cases.
  const Case cases[] = {
      {WM_NCCREATE, 0, {WM_NCCREATE, WM_NCDESTROY}},
      {WM_CREATE, -1, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const Case& c : cases) {
    // Holds `c` by reference, which is good for one pass of the loop; the next pass puts a new
    // hook in its place.
    answer = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == c.refusing_message) return c.answer;
      return std::nullopt;
    };
    EXPECT_EQ(Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10), 0);
    // Create returned 0, so there is no handle to put in a table, and only the message numbers are
    // compared.
    std::vector<UINT> messages;
    for (const Recorded& recorded : Take()) messages.push_back(recorded.message);
    EXPECT_EQ(messages, c.expected);
    // Without a handle IsWindow cannot be asked, so the count of live windows shows that nothing
    // stayed behind.
    EXPECT_EQ(platform::LiveWindowCount(), 0u);
  }
}

TEST_F(WindowTest, CreationFailsForBadArguments) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, hMainInstance, nullptr), 0);
  EXPECT_EQ(Create(WS_CHILD, 0, 0, 10, 10), 0) << "a child window needs a parent";
  EXPECT_EQ(Create(WS_POPUP, 0, 0, 10, 10, 0x7777), 0) << "a parent that is no window";
  WNDCLASS again{};
  again.lpfnWndProc = DefWindowProc;
  again.hInstance = hMainInstance;
  // SetUp has registered "Recorder"; this name differs from it in case alone.
  again.lpszClassName = "recorder";
  EXPECT_FALSE(RegisterClass(&again)) << "class names do not depend on case";
  // The failed creations were turned down before WM_NCCREATE, so the recording procedure saw
  // nothing.
  EXPECT_TRUE(Take().empty());
}

TEST_F(WindowTest, WindowWordsAndLongsReportTheWindow) {
  const HWND top = Create(WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, 0, WS_EX_TOPMOST);
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top, 0, 42);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(top, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(top, GWL_EXSTYLE)), WS_EX_TOPMOST);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(child, GWL_STYLE)), WS_CHILD | WS_VISIBLE);
  EXPECT_EQ(GetWindowWord(child, GWW_ID), 42);
  EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), top);
  // A top-level window without an owner reports 0 as its parent.
  EXPECT_EQ(GetWindowWord(top, GWW_HWNDPARENT), 0);
  EXPECT_EQ(GetWindowWord(child, GWW_HINSTANCE), hMainInstance);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetDlgItem(top, 42), child);
  EXPECT_EQ(GetWindowWord(0x7777, GWW_ID), 0);
  char name[16];
  // The result counts the characters without the terminating zero: 8 for "Recorder".
  EXPECT_EQ(GetClassName(child, name, sizeof(name)), 8);
  EXPECT_STREQ(name, "Recorder");
  DestroyWindow(top);
}

TEST_F(WindowTest, RectanglesAndCoordinatesOfAChild) {
  const HWND top = Create(WS_POPUP | WS_VISIBLE, 100, 50, 200, 100);
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top);
  RECT rect;
  GetWindowRect(child, &rect);
  // The child's place is relative to its parent: 100 + 10 and 50 + 20 give the corner (110, 70),
  // and the size 30 x 40 gives (140, 110).
  EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<int>{110, 70, 140, 110}));
  GetClientRect(child, &rect);
  // The child has no border or caption, so its client area is as large as the window.
  EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<int>{0, 0, 30, 40}));
  POINT point{5, 6};
  ClientToScreen(child, &point);
  // (5, 6) from the child's corner at (110, 70) is (115, 76) on the screen. Taking off the top
  // window's corner (100, 50) then gives (15, 26).
  EXPECT_EQ(point.x, 115);
  EXPECT_EQ(point.y, 76);
  ScreenToClient(top, &point);
  EXPECT_EQ(point.x, 15);
  EXPECT_EQ(point.y, 26);
  Take();
  // Position and width both change, so both messages come, WM_MOVE first; creation sends WM_SIZE
  // first. The child gets neither, as its place in the parent stays the same.
  MoveWindow(top, 0, 0, 300, 100, TRUE);
  EXPECT_EQ(Take({WM_MOVE, WM_SIZE}), (std::vector<Recorded>{{top, WM_MOVE, 0}, {top, WM_SIZE, 0}}));
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect.left, 10) << "a child moves with its parent";
  EXPECT_EQ(GetDesktopWindow(), GetDesktopWindow());
  GetWindowRect(GetDesktopWindow(), &rect);
  EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<int>{0, 0, 640, 480}));
  DestroyWindow(top);
}

TEST_F(WindowTest, ShowWindowHidesAndShowsWithItsMessage) {
  const HWND hwnd = Create(WS_POPUP, 0, 0, 50, 50);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  Take();
  // ShowWindow returns whether the window was visible before the call, hence FALSE here and TRUE
  // for the hiding below.
  EXPECT_FALSE(ShowWindow(hwnd, SW_SHOWNA));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetActiveWindow(), 0) << "SW_SHOWNA does not activate";
  EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
  // The whole log is compared, so this also shows that no activation or focus message was sent.
  EXPECT_EQ(Take(), (std::vector<Recorded>{{hwnd, WM_SHOWWINDOW, TRUE}, {hwnd, WM_SHOWWINDOW, FALSE}}));
  DestroyWindow(hwnd);
}

TEST_F(WindowTest, WindowTextGoesThroughItsMessages) {
  const HWND hwnd = CreateWindow(kRecorder, "Titel", WS_POPUP, 0, 0, 10, 10, 0, 0, hMainInstance, nullptr);
  char text[4];
  // The size counts the terminating zero, so 4 bytes hold 3 characters of "Titel".
  EXPECT_EQ(GetWindowText(hwnd, text, sizeof(text)), 3);
  EXPECT_STREQ(text, "Tit");
  SetWindowText(hwnd, "Neu");
  // The wParam of WM_GETTEXT is the size of the buffer, here 4.
  EXPECT_EQ(Take({WM_SETTEXT, WM_GETTEXT}), (std::vector<Recorded>{{hwnd, WM_GETTEXT, 4}, {hwnd, WM_SETTEXT, 0}}));
  EXPECT_EQ(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), 3);
  DestroyWindow(hwnd);
}

}  // namespace
}  // namespace testing_support
