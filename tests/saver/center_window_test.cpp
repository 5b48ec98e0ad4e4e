// cwCenter puts a window in the middle of the screen, halves truncated toward zero.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "saver/file_picker.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

class CenterWindowTest : public UserTest {};

TEST_F(CenterWindowTest, MovesTheWindowToTheMiddleOfTheScreenKeepingItsSize) {
  platform::CreateScreen(640, 480);
  const struct {
    int width, height;
    int16_t top;
    int16_t x, y;
  } cases[] = {
      {200, 100, 0, 220, 190},   {200, 100, 10, 220, 200}, {201, 101, 0, 220, 190},
      {200, 100, -30, 220, 160}, {700, 500, 0, -30, -10},  // larger than the screen: it hangs over both sides
  };
  for (const auto& c : cases) {
    const HWND hWnd = Create(WS_POPUP | WS_VISIBLE, 3, 4, c.width, c.height);
    cwCenter(hWnd, c.top);
    RECT rect;
    GetWindowRect(hWnd, &rect);
    EXPECT_EQ(rect.left, c.x) << c.width << "x" << c.height << " top " << c.top;
    EXPECT_EQ(rect.top, c.y) << c.width << "x" << c.height << " top " << c.top;
    EXPECT_EQ(rect.right - rect.left, c.width);
    EXPECT_EQ(rect.bottom - rect.top, c.height);
    DestroyWindow(hWnd);
  }
}

}  // namespace
}  // namespace testing_support
