// The screen surface, its damage, its presentation and the DCs that draw on it.
#include "platform/screen.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "tests/gdi/dib_builder.h"
#include "tests/gdi/lending_host.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using platform::ScreenRect;
using testing_support::ScreenPixel;

// Records what the platform hands to present().
class PresentingHost : public host::HeadlessHost {
 public:
  // The span is copied into a vector so that a recorded presentation no longer depends on the
  // caller's storage. The view is kept as it was handed over.
  void present(const host::SurfaceView& screen, std::span<const host::Rect> damaged) override {
    presented.push_back({screen, {damaged.begin(), damaged.end()}});
  }
  struct Presentation {
    host::SurfaceView screen;
    std::vector<host::Rect> damaged;
  };
  std::vector<Presentation> presented;
};

class ScreenTest : public testing_support::PlatformTest {
 protected:
  // The host is installed before the screen is created. A new screen counts as damaged whole, so
  // that first damage is taken here and a test finds only what its own drawing adds.
  void SetUp() override {
    PlatformTest::SetUp();
    host::Install(&presenting_);
    platform::CreateScreen(64, 48);
    platform::TakeScreenDamage();
  }
  // The right and bottom edges are exclusive, so fill(dc, 1, 2, 4, 6) paints 3 by 4 pixels.
  // Coordinates are relative to the DC's origin, not the screen's.
  void fill(HDC dc, INT left, INT top, INT right, INT bottom, INT brush = WHITE_BRUSH) {
    const RECT rect{left, top, right, bottom};
    FillRect(dc, &rect, GetStockObject(brush));
  }
  // SetUp() installs this by address, so it is a member and lives through the whole test body.
  PresentingHost presenting_;
};

TEST(ScreenDefaultTest, ScreenIs640By480UntilCreated) {
  // Run in a fresh copy of the program, where nothing has made a screen yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in a child process, which can report only through its exit code: 0 if the
  // size and the last pixel (index 307199) are as expected. Reading that pixel also shows that the
  // memory reaches the full 640 by 480.
  EXPECT_EXIT(
      {
        const bool fresh = platform::ScreenWidth() == 640 && platform::ScreenHeight() == 480 &&
                           platform::ScreenView().pixels[640 * 480 - 1] == 0;
        std::exit(fresh ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The old screen is painted white first, so black at (5, 5) afterwards comes from CreateScreen()
// and not from pixels nobody had touched.
TEST_F(ScreenTest, CreateScreenStartsBlackAndDamagedWhole) {
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 64, 48}});
  fill(dc, 0, 0, 64, 48);
  DeleteDC(dc);
  platform::CreateScreen(32, 16);
  EXPECT_EQ(ScreenPixel(5, 5), 0u);
  const auto damage = platform::TakeScreenDamage();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0].right, 32);
  EXPECT_EQ(damage[0].bottom, 16);
  EXPECT_TRUE(platform::TakeScreenDamage().empty()) << "damage is handed over once";
}

TEST_F(ScreenTest, ScreenDCDrawsAtItsOriginWithinItsVisibleRegion) {
  // A window at (10, 5) whose right part from screen x 20 on is covered.
  const HDC dc = platform::CreateScreenDC(10, 5, {{10, 5, 20, 25}});
  // From the origin (10, 5) this fill would reach (40, 35). The visible rectangle, given in screen
  // coordinates, cuts it to x 10 to 19 and y 5 to 24, so (19, 24) is the last pixel painted and
  // the damage has the same bounds.
  fill(dc, 0, 0, 30, 30);
  EXPECT_EQ(ScreenPixel(10, 5), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(19, 24), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(20, 5), 0u) << "covered";
  EXPECT_EQ(ScreenPixel(10, 25), 0u) << "below the window";
  EXPECT_EQ(ScreenPixel(9, 5), 0u);
  const auto damage = platform::TakeScreenDamage();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0].left, 10);
  EXPECT_EQ(damage[0].top, 5);
  EXPECT_EQ(damage[0].right, 20);
  EXPECT_EQ(damage[0].bottom, 25);

  // The window moves and its visible region grows.
  platform::SetScreenDCGeometry(dc, 0, 0, {{0, 0, 4, 4}, {40, 40, 100, 100}});
  // The pixel (10, 5) lies in neither new rectangle, so the black fill leaves it white. The second
  // rectangle reaches to 100, past the 64 by 48 screen.
  fill(dc, 0, 0, 64, 48, BLACK_BRUSH);
  EXPECT_EQ(ScreenPixel(10, 5), 0xFFFFFFu) << "outside the new region";
  platform::SetScreenDCGeometry(dc, 0, 0, {{0, 0, 64, 48}});
  // Of the range -10 to 2 only pixels 0 and 1 are on the screen; (2, 2) is just outside because
  // the edge is exclusive.
  fill(dc, -10, -10, 2, 2, LTGRAY_BRUSH);
  EXPECT_EQ(ScreenPixel(0, 0), 0xC0C0C0u) << "negative origins are clipped to the screen";
  EXPECT_EQ(ScreenPixel(2, 2), 0u);
  DeleteDC(dc);
}

TEST_F(ScreenTest, OverlappingVisibleRectanglesInvertEachPixelOnce) {
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 10, 10}, {5, 5, 15, 15}, {0, 0, 10, 10}});
  const RECT all{0, 0, 64, 48};
  InvertRect(dc, &all);
  EXPECT_EQ(ScreenPixel(7, 7), 0xFFFFFFu) << "in both rectangles, inverted once";
  EXPECT_EQ(ScreenPixel(12, 12), 0xFFFFFFu);
  // This pixel is within the bounds of the union (0 to 15 each way) but in none of the rectangles,
  // so it shows that the region is not widened to its bounding box.
  EXPECT_EQ(ScreenPixel(12, 2), 0u);
  InvertRect(dc, &all);
  EXPECT_EQ(ScreenPixel(7, 7), 0u) << "inverting twice restores";
  DeleteDC(dc);
}

TEST_F(ScreenTest, PresentHandsTheDamageToTheHost) {
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 64, 48}});
  fill(dc, 1, 2, 4, 6);
  fill(dc, 2, 3, 3, 4);  // inside the first: adds nothing
  fill(dc, 30, 30, 31, 31);
  platform::PresentScreen();
  ASSERT_EQ(presenting_.presented.size(), 1u);
  const auto& shown = presenting_.presented[0];
  EXPECT_EQ(shown.screen.pixels, platform::ScreenPixels());
  EXPECT_EQ(shown.screen.width, 64);
  // Two separate areas were drawn and the contained fill left no third. The host's rectangles
  // carry sizes instead of far edges: 1 to 4 becomes width 3, and 2 to 6 becomes height 4.
  ASSERT_EQ(shown.damaged.size(), 2u);
  EXPECT_EQ(shown.damaged[0].x, 1);
  EXPECT_EQ(shown.damaged[0].y, 2);
  EXPECT_EQ(shown.damaged[0].width, 3);
  EXPECT_EQ(shown.damaged[0].height, 4);
  // The first call took the damage with it, so this one has nothing to hand over and must not
  // reach the host at all.
  platform::PresentScreen();
  EXPECT_EQ(presenting_.presented.size(), 1u) << "nothing new to show";
  DeleteDC(dc);
}

TEST_F(ScreenTest, ManySmallDrawingsStayFewRectanglesThatCoverThemAll) {
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 64, 48}});
  // The two diagonals never share a pixel, which makes 94 separate damaged pixels. With at most 64
  // rectangles allowed, some must be merged, and a merged rectangle may cover pixels that were not
  // drawn. The test therefore asks only that each drawn pixel is covered.
  for (INT i = 0; i < 47; ++i) SetPixel(dc, i, i, RGB(255, 0, 0));
  for (INT i = 0; i < 47; ++i) SetPixel(dc, 63 - i, i, RGB(255, 0, 0));
  DeleteDC(dc);
  const auto damage = platform::TakeScreenDamage();
  EXPECT_LE(damage.size(), 64u);
  const auto covered = [&](int x, int y) {
    return std::any_of(damage.begin(), damage.end(),
                       [&](const ScreenRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
  };
  for (int i = 0; i < 47; ++i) {
    EXPECT_TRUE(covered(i, i)) << i;
    EXPECT_TRUE(covered(63 - i, i)) << i;
  }
}

// The fills are 100 pixels each and share 6 by 7, so the union has 158. Counting visits per pixel
// leaves open how the union is split into rectangles.
TEST_F(ScreenTest, OverlappingDamageIsPresentedOnce) {
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 64, 48}});
  fill(dc, 0, 0, 10, 10);  // an image's old place and its new one
  fill(dc, 4, 3, 14, 13);
  platform::PresentScreen();
  ASSERT_EQ(presenting_.presented.size(), 1u);
  // Every pixel of the union handed over once, and no other.
  int times[48][64] = {};
  for (const host::Rect& rect : presenting_.presented[0].damaged) {
    // This must come before the counting: a rectangle outside the screen would index beyond the
    // array, and ASSERT leaves the test before that happens.
    ASSERT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= 64 && rect.y + rect.height <= 48);
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x) ++times[y][x];
  }
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool in_union = (x < 10 && y < 10) || (x >= 4 && x < 14 && y >= 3 && y < 13);
      ASSERT_EQ(times[y][x], in_union ? 1 : 0) << "pixel " << x << ", " << y;
    }
  }
  DeleteDC(dc);
}

using testing_support::LendingHost;

class LentScreenTest : public testing_support::PlatformTest {
 protected:
  // The lending host has to be in place before CreateScreen(), so that the screen is made in its
  // memory. The white square from (2, 2) to (5, 5) is the mark that the tests look for later.
  void SetUp() override {
    PlatformTest::SetUp();
    host::Install(&lending_);
    platform::CreateScreen(64, 48);
    dc_ = platform::CreateScreenDC(0, 0, {{0, 0, 64, 48}});
    const RECT rect{2, 2, 6, 6};
    FillRect(dc_, &rect, GetStockObject(WHITE_BRUSH));
  }
  // The DC goes first, while the host still lends the memory it draws on.
  void TearDown() override {
    DeleteDC(dc_);
    lending_.lending = false;  // the next screens are the platform's own again
    PlatformTest::TearDown();
  }
  LendingHost lending_;
  HDC dc_ = 0;
};

TEST_F(LentScreenTest, TheScreenIsDrawnInTheHostsMemoryAndFollowsItWhenItMoves) {
  ASSERT_EQ(lending_.memory.size(), 64u * 48u);
  EXPECT_EQ(platform::ScreenPixels(), lending_.memory.data());
  EXPECT_EQ(lending_.memory[0], 0u) << "a new screen is black";
  EXPECT_EQ(lending_.memory[3 * 64 + 3], 0xFFFFFFu) << "drawn there";
  // The DC from SetUp() is kept across the move. The SetPixel() below shows that it follows the
  // memory and does not hold on to the old address.
  lending_.move();
  EXPECT_EQ(platform::ScreenView().pixels, lending_.memory.data());
  EXPECT_EQ(ScreenPixel(3, 3), 0xFFFFFFu);
  SetPixel(dc_, 10, 10, RGB(255, 0, 0));
  EXPECT_EQ(lending_.memory[10 * 64 + 10], 0xFF0000u) << "drawn where the memory is now";
}

TEST_F(LentScreenTest, WhenTheHostTakesItsMemoryBackTheScreenStartsBlackAndIsShownWhole) {
  // The damage left by SetUp() is dropped here, so the whole-screen rectangle found below can come
  // only from the loss of the host's memory.
  platform::TakeScreenDamage();
  lending_.lending = false;
  EXPECT_EQ(ScreenPixel(3, 3), 0u);
  const auto damage = platform::TakeScreenDamage();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(std::tie(damage[0].left, damage[0].top, damage[0].right, damage[0].bottom), std::make_tuple(0, 0, 64, 48));
  // The DC was made while the memory was lent, and it has to go on drawing on the screen that
  // replaced it.
  SetPixel(dc_, 10, 10, RGB(255, 0, 0));
  EXPECT_EQ(ScreenPixel(10, 10), 0xFF0000u);
}

// The size comes from CreateScreen() in SetUp(), and a true-colour device has no palette entries
// to report.
TEST_F(ScreenTest, ScreenReportsTrueColour) {
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 64, 48}});
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
  EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 64);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 48);
  EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0);
  DeleteDC(dc);
}

}  // namespace
