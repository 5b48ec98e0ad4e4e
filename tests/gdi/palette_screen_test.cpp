// The display modes: what each reports of itself, and a palette device's screen, which holds
// indices and shows them through the hardware palette.
#include <tuple>

#include "gdi/device_context.h"
#include "gdi/hardware_palette.h"
#include "platform/display_mode.h"
#include "platform/screen.h"
#include "tests/gdi/lending_host.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using testing_support::LendingHost;

// Puts a 64 x 48 screen into a display mode, draws on it with GDI calls and reads it back in two
// ways: index_at gives the value the surface stores, shown the colour made from it. On the palette
// device the two differ, so a changed palette entry alters the picture with no drawing at all.
// start must run before a test draws, since it sets the mode, makes the screen and opens the DC.
// The later fixture adds a host that lends the memory in which the colours are made, and can move
// it or take it back.
const platform::DisplayMode& Mode(const char* name) {
  const platform::DisplayMode* mode = platform::FindDisplayMode(name);
  EXPECT_NE(mode, nullptr) << name;
  return *mode;
}

class DisplayModeTest : public testing_support::PlatformTest {
 protected:
  // The mode from now on, on a new 64 x 48 screen with a DC over the whole of it.
  void start(const char* name) {
    // The mode is set before the screen is created, so that the new screen gets the pixel format
    // of that mode.
    ASSERT_TRUE(platform::SetDisplayMode(Mode(name)));
    platform::CreateScreen(64, 48);
    // A test may call start again for another mode, so the DC of the earlier round is released
    // first.
    if (dc_ != 0) DeleteDC(dc_);
    dc_ = platform::CreateScreenDC(0, 0, {{0, 0, 64, 48}});
    // Throws away the damage gathered so far; what a test takes later comes from its own actions.
    platform::TakeScreenDamage();
  }
  void TearDown() override {
    if (dc_ != 0) DeleteDC(dc_);
    PlatformTest::TearDown();
  }
  void fill(INT left, INT top, INT right, INT bottom, COLORREF color) {
    const RECT rect{left, top, right, bottom};
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc_, &rect, brush);
    DeleteObject(brush);
  }
  // The shown pixels lie row after row with no padding, so (5, 5) on a screen 64 wide is element
  // 325.
  static uint32_t shown(int x, int y) { return platform::ScreenPixels()[y * platform::ScreenWidth() + x]; }
  static uint32_t index_at(int x, int y) {
    const platform::gdi::Surface surface = platform::gdi::ScreenSurface();
    return platform::gdi::ReadNative(surface, x, y);
  }
  HDC dc_ = 0;
};

TEST_F(DisplayModeTest, EachModeReportsItselfAsSuchADisplayDid) {
  struct Case {
    const char* mode;
    INT bits, planes, colors, palette, reserved;
    bool palette_device;
  };
  // NUMCOLORS is -1 where the depth is above 8 bits. The palette device reports its 20 reserved
  // colours there, not the 256 entries of its palette.
  for (const Case& c : {Case{"truecolor", 24, 1, -1, 0, 0, false}, Case{"vga256", 8, 1, 20, 256, 20, true}}) {
    SCOPED_TRACE(c.mode);
    start(c.mode);
    const HDC memory = CreateCompatibleDC(dc_);
    for (const HDC hdc : {dc_, memory}) {  // a memory DC answers for the display
      EXPECT_EQ(GetDeviceCaps(hdc, BITSPIXEL), c.bits);
      EXPECT_EQ(GetDeviceCaps(hdc, PLANES), c.planes);
      EXPECT_EQ(GetDeviceCaps(hdc, NUMCOLORS), c.colors);
      EXPECT_EQ(GetDeviceCaps(hdc, SIZEPALETTE), c.palette);
      EXPECT_EQ(GetDeviceCaps(hdc, NUMRESERVED), c.reserved);
      EXPECT_EQ((GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) != 0, c.palette_device);
      EXPECT_NE(GetDeviceCaps(hdc, RASTERCAPS) & RC_STRETCHDIB, 0);
    }
    DeleteDC(memory);
  }
}

TEST_F(DisplayModeTest, AModeThatIsNotBuiltIsRefusedAndChangesNothing) {
  start("vga256");
  for (const platform::DisplayMode& mode : platform::DisplayModes()) {
    if (mode.built) continue;
    EXPECT_FALSE(platform::SetDisplayMode(mode)) << mode.name;
    EXPECT_EQ(platform::CurrentDisplayMode().name, "vga256");
  }
  EXPECT_EQ(platform::FindDisplayMode("vga8"), nullptr);
  EXPECT_EQ(platform::DisplayModeNames(), "truecolor, vga256 or vga16");
}

TEST_F(DisplayModeTest, ThePaletteScreenHoldsIndicesAndShowsTheirColours) {
  start("vga256");
  EXPECT_EQ(platform::gdi::ScreenSurface().bits_per_pixel, 8);
  fill(0, 0, 10, 10, RGB(128, 0, 0));       // a static colour: its own index
  fill(10, 0, 20, 10, RGB(255, 255, 255));  // white, the palette's last entry
  EXPECT_EQ(index_at(5, 5), 1u);
  EXPECT_EQ(index_at(15, 5), 255u);
  EXPECT_EQ(index_at(30, 30), 0u) << "a new screen is black";
  EXPECT_EQ(shown(5, 5), 0x800000u);
  EXPECT_EQ(shown(15, 5), 0xFFFFFFu);
  EXPECT_EQ(shown(30, 30), 0u);
  const RECT all{0, 0, 64, 48};
  // Inversion works on the stored index: 255 becomes 0 and 0 becomes 255. White and black swap
  // because they sit at the two ends of the palette.
  InvertRect(dc_, &all);
  EXPECT_EQ(shown(15, 5), 0u) << "white inverts to black";
  EXPECT_EQ(shown(30, 30), 0xFFFFFFu);
}

TEST_F(DisplayModeTest, AChangedPaletteEntryShowsAnewWholeWithoutADrawing) {
  start("vga256");
  fill(0, 0, 10, 10, RGB(0, 0, 128));  // index 4
  platform::PresentScreen();
  // An RGBQUAD is ordered blue, green, red: 200, 100, 255 is shown as 0xFF64C8.
  const RGBQUAD pink{200, 100, 255, 0};
  platform::gdi::SetHardwareColors(4, {&pink, 1});
  const auto damage = platform::TakeScreenDamage();
  ASSERT_EQ(damage.size(), 1u);
  // Pixels anywhere may hold the changed index, so the damage is the whole screen and not just the
  // 10 x 10 square drawn with it.
  EXPECT_EQ(std::tie(damage[0].left, damage[0].top, damage[0].right, damage[0].bottom), std::make_tuple(0, 0, 64, 48));
  EXPECT_EQ(shown(5, 5), 0xFF64C8u);
  platform::gdi::SetHardwareColors(4, {&pink, 1});
  EXPECT_TRUE(platform::TakeScreenDamage().empty()) << "an entry set to what it holds changes nothing";
}

TEST_F(DisplayModeTest, AResizedScreenKeepsItsModeAndPalette) {
  start("vga256");
  const RGBQUAD green{0, 200, 0, 0};
  platform::gdi::SetHardwareColors(100, {&green, 1});
  // Calls CreateScreen directly, since start would set the mode anew and prove nothing about
  // keeping it.
  platform::CreateScreen(32, 16);
  EXPECT_EQ(platform::gdi::ScreenSurface().bits_per_pixel, 8);
  EXPECT_EQ(platform::gdi::HardwareRgb()[100], 0x00C800u);
  start("truecolor");
  // Pixels are stored in 32 bits here, although the mode reports 24 to programs.
  EXPECT_EQ(platform::gdi::ScreenSurface().bits_per_pixel, 32);
  EXPECT_TRUE(platform::gdi::HardwareColors().empty());
}

class LentPaletteScreenTest : public DisplayModeTest {
 protected:
  void SetUp() override {
    DisplayModeTest::SetUp();
    // The host goes in before start, so that the screen made there can already ask it for memory.
    host::Install(&lending_);
    start("vga256");
    fill(2, 2, 6, 6, RGB(255, 255, 255));
  }
  void TearDown() override {
    // From here on screen_memory answers null, so the base teardown is lent no pointer into a
    // vector that ends with the fixture.
    lending_.lending = false;
    DisplayModeTest::TearDown();
  }
  LendingHost lending_;
};

TEST_F(LentPaletteScreenTest, TheColoursAreMadeInTheHostsMemoryBeforeTheyAreShown) {
  platform::PresentScreen();
  // Element 3 * 64 + 3 is pixel (3, 3), inside the white square from SetUp; element 0 lies outside
  // it and stays black.
  EXPECT_EQ(lending_.memory[3 * 64 + 3], 0xFFFFFFu);
  EXPECT_EQ(lending_.memory[0], 0u);
  // The pixels are copied to a new block and the old one is freed, so a pointer kept from the last
  // presentation would be stale.
  lending_.move();
  fill(10, 10, 11, 11, RGB(255, 0, 0));
  EXPECT_EQ(platform::ScreenView().pixels, lending_.memory.data());
  EXPECT_EQ(lending_.memory[10 * 64 + 10], 0xFF0000u) << "made where the memory is now";
}

TEST_F(LentPaletteScreenTest, WhenTheHostTakesItsMemoryBackThePictureIsShownWholeFromItsIndices) {
  platform::PresentScreen();
  lending_.lending = false;
  EXPECT_EQ(shown(3, 3), 0xFFFFFFu) << "the indices keep the picture";
  const auto damage = platform::TakeScreenDamage();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(std::tie(damage[0].right, damage[0].bottom), std::make_tuple(64, 48));
}

}  // namespace
