// The 256-colour palette display (--display vga256) on a real X screen through the SDL host,
// under the window managers of users' desktops and none, at several sizes: the saver's image
// realises its own 200 colours and shows them, and the configuration dialog shows the static
// colours, each exactly as the headless host draws it. Each case keeps one server and window
// manager for the saver's starts and the dialog.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/screen/display_mode_screen_test.h"

namespace screen_test {
namespace {

constexpr int kSaverStarts = 3;
// Where the image stands still: no sideways speed, no gravity.
constexpr int kImageX = 40;
constexpr int kImageY = 30;
constexpr int kImageColours = 200;
constexpr int kImageWidth = 200;
constexpr int kImageHeight = 50;
// The static colours of a 256-colour display.
constexpr uint32_t kStatic[20] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                                  0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
                                  0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Colour `i` of the image: none of them static.
uint32_t ImageColour(int i) { return (static_cast<uint32_t>(255 - i) << 16) | (static_cast<uint32_t>(i) << 8) | 77; }

// An 8-bit BMP whose columns show its 200 colours in turn.
std::string ImageBmp() {
  const uint32_t row = (kImageWidth + 3) / 4 * 4, table = 4 * kImageColours, bits = row * kImageHeight;
  std::string bmp = "BM";
  auto put = [&bmp](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp += static_cast<char>(value >> (8 * i));
  };
  put(14 + 40 + table + bits, 4), put(0, 4), put(14 + 40 + table, 4);
  put(40, 4), put(kImageWidth, 4), put(kImageHeight, 4), put(1, 2), put(8, 2), put(0, 4), put(bits, 4);
  put(0, 4), put(0, 4), put(kImageColours, 4), put(0, 4);
  for (int i = 0; i < kImageColours; ++i) put(ImageColour(i), 4);
  for (int y = 0; y < kImageHeight; ++y)
    for (uint32_t x = 0; x < row; ++x) bmp += static_cast<char>(x < kImageWidth ? x % kImageColours : 0);
  return bmp;
}

std::set<uint32_t> ColoursIn(const ScreenImage& image, const Box& area) {
  std::set<uint32_t> colours;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) colours.insert(image.at(x, y));
  return colours;
}

class Vga256OnScreenTest : public DisplayModeScreenTest {
 protected:
  Vga256OnScreenTest() : DisplayModeScreenTest("vga256") {}

  void SetUp() override {
    MakeScratchFolder("vga256");
    std::ofstream(windir() / "image.bmp", std::ios::binary) << ImageBmp();
    PlaceStillImage("image.bmp", kImageX, kImageY);
    ASSERT_NO_FATAL_FAILURE(StartDesktop());
  }

  // Each start places the image elsewhere, so that what the last one left on the screen is
  // never taken for what this one shows.
  void ExpectTheSaverAsDrawn() {
    const Box whole = whole_screen();
    std::set<uint32_t> own;
    for (int i = 0; i < kImageColours; ++i) own.insert(ImageColour(i));
    for (int start = 1; start <= kSaverStarts; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      const int x = kImageX + 30 * start;
      PlaceStillImage("image.bmp", x, kImageY);
      const ScreenImage drawn = Headless("/s");
      ASSERT_EQ(drawn.width, width());
      const Box image{x, kImageY, x + kImageWidth, kImageY + kImageHeight};
      ASSERT_EQ(ColoursIn(drawn, image), own) << "the headless host shows the image's own colours";
      ChildProcess& saver = Start("/s");
      ScreenImage shown;
      WaitFor(Deadline(), [&] {
        if (desktop_->windows_of(saver.pid()).empty()) return !saver.running();
        shown = client_->capture();
        return Differing(shown, drawn, whole) == 0 || !saver.running();
      });
      ASSERT_TRUE(saver.running()) << about(last_run());
      EXPECT_EQ(Differing(shown, drawn, whole), 0u) << "of " << width() * height() << " pixels";
      EXPECT_EQ(ColoursIn(shown, image), own);
      saver.send(SIGTERM);
      ASSERT_EQ(saver.wait_until(Deadline()), 128 + SIGTERM) << about(last_run());
    }
  }

  void ExpectTheDialogAsDrawn() {
    const ScreenImage drawn = Headless("/c");
    ASSERT_EQ(drawn.width, width());
    ChildProcess& dialog = Start("/c");
    ClientWindow window;
    ASSERT_NO_FATAL_FAILURE(WaitForDialog(dialog, &window));
    const Box area{window.x, window.y, window.x + window.width, window.y + window.height};
    const ScreenImage shown = client_->capture();
    for (const uint32_t colour : ColoursIn(shown, area))
      EXPECT_NE(std::find(std::begin(kStatic), std::end(kStatic), colour), std::end(kStatic)) << std::hex << colour;
    // The caret may blink in one and not in the other.
    EXPECT_LT(Differing(shown, drawn, area), 60u) << "of " << window.width * window.height << " pixels";
    client_->press_key("Escape");
    EXPECT_EQ(dialog.wait_until(Deadline()), 1) << about(last_run());
  }
};

TEST_P(Vga256OnScreenTest, TheSaversImageAndTheDialogAreAsTheHeadlessHostDrawsThem) {
  ASSERT_NO_FATAL_FAILURE(ExpectTheSaverAsDrawn());
  ExpectTheDialogAsDrawn();
}

INSTANTIATE_TEST_SUITE_P(Desktops, Vga256OnScreenTest, ::testing::ValuesIn(kPaletteDisplayDesktops), DesktopName);

}  // namespace
}  // namespace screen_test
