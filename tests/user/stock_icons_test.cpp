// The system's icons, which LoadIcon(NULL, IDI_...) gives: drawn by DrawIcon as our own 32 x
// 32 pictures in the 16 colours, the screen showing through around them.
#include "platform/screen.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using StockIconTest = UserTest;

// This grey is neither the desktop colour nor one of the colours expected in the pictures, so a
// pixel that shows it was left alone by DrawIcon.
constexpr COLORREF kGrey = RGB(128, 128, 128);

uint32_t ScreenAt(int x, int y) { return platform::ScreenPixels()[y * platform::ScreenWidth() + x]; }

TEST_F(StockIconTest, EachIconDrawsItsPictureWhereItsMaskLetsIt) {
  const struct {
    const char* what;
    LPCSTR id;
    std::vector<std::tuple<int, int, uint32_t>> pixels;  // x, y in the icon, 0x00RRGGBB
  } cases[] = {
      {"application", IDI_APPLICATION, {{16, 6, 0x000080}, {16, 20, 0xFFFFFF}, {4, 6, 0xC0C0C0}}},
      // An octagon: cut corners, a black edge, a white ring, red inside; white letters S, T, O, P.
      {"hand",
       IDI_HAND,
       {{16, 4, 0xFF0000},
        {10, 1, 0x000000},
        {1, 16, 0x000000},
        {2, 16, 0xFFFFFF},
        {3, 3, 0x808080},
        {6, 12, 0xFFFFFF},
        {13, 15, 0xFFFFFF},
        {20, 15, 0xFF0000},
        {23, 15, 0xFFFFFF},
        {27, 13, 0xFFFFFF}}},
      {"question", IDI_QUESTION, {{15, 12, 0x000080}, {16, 21, 0xFFFFFF}, {1, 11, 0x000000}}},
      // A round sign: yellow in a black ring, with a black bar and dot.
      {"exclamation",
       IDI_EXCLAMATION,
       {{8, 16, 0xFFFF00},
        {1, 16, 0x000000},
        {16, 1, 0x000000},
        {3, 3, 0x808080},
        {16, 10, 0x000000},
        {16, 21, 0xFFFF00},
        {16, 23, 0x000000},
        {16, 28, 0xFFFF00}}},
      {"asterisk", IDI_ASTERISK, {{16, 16, 0x0000FF}, {8, 16, 0xFFFFFF}, {1, 16, 0x000080}}},
  };
  const HDC screen = GetDC(0);
  const HBRUSH grey = CreateSolidBrush(kGrey);
  const RECT all{0, 0, 40, 40};
  for (const auto& c : cases) {
    FillRect(screen, &all, grey);
    const HICON icon = LoadIcon(0, c.id);
    ASSERT_NE(icon, 0) << c.what;
    EXPECT_EQ(LoadIcon(0, c.id), icon) << c.what << ": loaded once";
    EXPECT_TRUE(DrawIcon(screen, 4, 4, icon)) << c.what;
    for (const auto& [x, y, colour] : c.pixels)
      EXPECT_EQ(ScreenAt(4 + x, 4 + y), colour) << c.what << " at " << x << ", " << y;
    EXPECT_EQ(ScreenAt(4, 4), 0x808080u) << c.what << ": the corner lets the screen through";
    EXPECT_EQ(ScreenAt(36, 20), 0x808080u) << c.what << ": nothing drawn past 32 pixels";
  }
  DeleteObject(grey);
  ReleaseDC(0, screen);
  EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(32517)), 0) << "no such stock icon";
}

}  // namespace
}  // namespace testing_support
