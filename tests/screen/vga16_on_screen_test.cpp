// The 16-colour VGA display (--display vga16) on a real X screen through the SDL host, under
// the window managers of users' desktops and none, at several sizes: the saver's photo and
// the configuration dialog show only the sixteen colours, and exactly as the headless host
// draws them. Each case keeps one server and window manager for all of its starts.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/screen/display_mode_screen_test.h"

namespace screen_test {
namespace {

constexpr int kSaverStarts = 3;
// Where the photo (300 x 200) stands still: no sideways speed, no gravity.
constexpr int kPhotoX = 40;
constexpr int kPhotoY = 30;
constexpr uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                               0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Pixels of `area` that are not VGA colours.
std::size_t Foreign(const ScreenImage& shown, const Box& area) {
  std::size_t foreign = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      foreign += std::find(std::begin(kVga), std::end(kVga), shown.at(x, y)) == std::end(kVga);
  return foreign;
}

class Vga16OnScreenTest : public DisplayModeScreenTest {
 protected:
  Vga16OnScreenTest() : DisplayModeScreenTest("vga16") {}

  void SetUp() override {
    MakeScratchFolder("vga16");
    std::filesystem::copy_file(PHOTO_PATH, windir() / "photo.bmp");
    PlaceStillImage("photo.bmp", kPhotoX, kPhotoY);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
  }
};

TEST_P(Vga16OnScreenTest, ThePhotoIsAsTheHeadlessHostDrawsIt) {
  const ScreenImage drawn = Headless("/s");
  ASSERT_EQ(drawn.width, width());
  const Box whole = whole_screen();
  ASSERT_EQ(Foreign(drawn, whole), 0u) << "the headless host's picture";
  // The photo's first pixel, where the saver has drawn it on the X screen.
  const uint32_t corner = drawn.at(kPhotoX, kPhotoY);
  ASSERT_NE(corner, 0u);
  for (int start = 1; start <= kSaverStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ChildProcess& saver = Start("/s");
    ScreenImage shown;
    WaitFor(Deadline(), [&] {
      // The last start's picture may still be on the screen: first this start's window.
      if (desktop_->windows_of(saver.pid()).empty()) return !saver.running();
      shown = client_->capture();
      return (shown.at(kPhotoX, kPhotoY) == corner && Differing(shown, drawn, whole) == 0) || !saver.running();
    });
    ASSERT_TRUE(saver.running()) << about(last_run());
    EXPECT_EQ(Foreign(shown, whole), 0u);
    EXPECT_EQ(Differing(shown, drawn, whole), 0u) << "of " << width() * height() << " pixels";
    // The colours are the question here; ending by input has tests of its own.
    saver.send(SIGTERM);
    ASSERT_EQ(saver.wait_until(Deadline()), 128 + SIGTERM) << about(last_run());
  }
}

TEST_P(Vga16OnScreenTest, TheDialogIsAsTheHeadlessHostDrawsIt) {
  const ScreenImage drawn = Headless("/c");
  ASSERT_EQ(drawn.width, width());
  ChildProcess& dialog = Start("/c");
  ClientWindow window;
  ASSERT_NO_FATAL_FAILURE(WaitForDialog(dialog, &window));
  const Box area{window.x, window.y, window.x + window.width, window.y + window.height};
  const ScreenImage shown = client_->capture();
  EXPECT_EQ(Foreign(shown, area), 0u);
  // The caret may blink in one and not in the other.
  EXPECT_LT(Differing(shown, drawn, area), 60u) << "of " << window.width * window.height << " pixels";
  client_->press_key("Escape");
  EXPECT_EQ(dialog.wait_until(Deadline()), 1) << about(last_run());
}

INSTANTIATE_TEST_SUITE_P(Desktops, Vga16OnScreenTest, ::testing::ValuesIn(kPaletteDisplayDesktops), DesktopName);

}  // namespace
}  // namespace screen_test
