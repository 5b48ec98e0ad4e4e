// The screen fitted to a display of another size, as the saver's other monitors show it.
#include "host/sdl/screen_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace host {
namespace {

bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A screen whose every pixel tells where it lies: 0x00XXXYYY.
std::vector<uint32_t> NumberedScreen(int width, int height) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = (x << 12) | y;
  return pixels;
}

struct FitCase {
  const char* what;
  int screen_width, screen_height, display_width, display_height;
  Rect picture;
};

const FitCase kFits[] = {
    {"the same size", 640, 480, 640, 480, {0, 0, 640, 480}},
    {"twice as large, taller", 640, 480, 1280, 1024, {0, 32, 1280, 960}},
    {"wider", 640, 480, 1920, 1080, {240, 0, 1440, 1080}},
    {"smaller", 800, 600, 640, 480, {0, 0, 640, 480}},
    {"smaller, of another shape", 1920, 1080, 1280, 1024, {0, 152, 1280, 720}},
    {"a size that divides unevenly", 640, 480, 1000, 700, {33, 0, 933, 700}},
};

TEST(ScreenFit, ShowsTheWholeScreenAsLargeAsFitsCentred) {
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.what);
    const ScreenFit fit(c.screen_width, c.screen_height, c.display_width, c.display_height);
    EXPECT_TRUE(fit.picture() == c.picture);
    // Its corners show the screen's corners.
    const Rect& p = c.picture;
    EXPECT_EQ(fit.screen_point(p.x, p.y).x, 0);
    EXPECT_EQ(fit.screen_point(p.x, p.y).y, 0);
    EXPECT_EQ(fit.screen_point(p.x + p.width - 1, p.y + p.height - 1).x, c.screen_width - 1);
    EXPECT_EQ(fit.screen_point(p.x + p.width - 1, p.y + p.height - 1).y, c.screen_height - 1);
  }
}

// Drawing only what changed must give, pixel for pixel, what drawing all of it gives: no
// seams where two parts meet, nothing drawn outside the part.
TEST(ScreenFit, PartsDrawnOnTheirOwnGiveTheWholePictureAndTouchNothingElse) {
  // Neighbours, a thin one, and one reaching off the screen.
  const Rect parts[] = {{0, 0, 7, 5}, {7, 0, 13, 5}, {0, 5, 20, 1}, {3, 6, 1, 9}, {-4, 9, 30, 40}};
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.what);
    const ScreenFit fit(c.screen_width, c.screen_height, c.display_width, c.display_height);
    const std::vector<uint32_t> pixels = NumberedScreen(c.screen_width, c.screen_height);
    const SurfaceView screen{pixels.data(), c.screen_width, c.screen_height};
    const int pitch = c.display_width * 4;
    std::vector<uint32_t> whole(static_cast<std::size_t>(c.display_width) * c.display_height, 0xFF000000);
    fit.draw(screen, fit.picture(), whole.data(), pitch);
    std::vector<uint32_t> pieces(whole.size(), 0xFF000000);
    // The parts lie within the screen's top left 30 x 50 pixels; what shows them and a
    // margin around it is checked.
    Rect checked = fit.display_area({0, 0, 32, 52});
    checked.width = std::min(checked.width + 2, c.display_width - checked.x);
    checked.height = std::min(checked.height + 2, c.display_height - checked.y);
    for (const Rect& part : parts) {
      const Rect area = fit.display_area(part);
      std::vector<uint32_t> before = pieces;
      fit.draw(screen, area, pieces.data(), pitch);
      for (int y = 0; y < checked.y + checked.height; ++y) {
        for (int x = 0; x < checked.x + checked.width; ++x) {
          const std::size_t at = static_cast<std::size_t>(y) * c.display_width + x;
          const bool inside = x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
          // A display pixel is in the part's area exactly when the screen pixel it shows is in the part.
          const Point shown = fit.screen_point(x, y);
          const bool in_picture = x >= c.picture.x && y >= c.picture.y && x < c.picture.x + c.picture.width &&
                                  y < c.picture.y + c.picture.height;
          const bool shows_part = in_picture && shown.x >= part.x && shown.y >= part.y &&
                                  shown.x < part.x + part.width && shown.y < part.y + part.height;
          ASSERT_EQ(inside, shows_part) << "display pixel " << x << ", " << y;
          if (!inside) {
            ASSERT_EQ(pieces[at], before[at]) << "drawn outside at " << x << ", " << y;
          }
        }
      }
    }
    // Where the parts drew, they drew what the whole picture has.
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (pieces[i] != 0xFF000000) {
        ASSERT_EQ(pieces[i], whole[i]) << "at display pixel " << i;
      }
    }
    EXPECT_NE(std::ranges::count(pieces, 0xFF000000), static_cast<std::ptrdiff_t>(pieces.size()));
  }
}

TEST(ScreenFit, EachDisplayPixelShowsTheScreenPixelNearestItsCentre) {
  const ScreenFit twice(4, 3, 8, 6);
  const ScreenFit smaller(5, 5, 2, 2);  // display pixel 0 spans screen pixels 0 to 2.5
  const struct {
    const ScreenFit& fit;
    int x, y;
    Point shown;
  } cases[] = {
      {twice, 0, 0, {0, 0}}, {twice, 1, 1, {0, 0}},   {twice, 2, 3, {1, 1}},
      {twice, 7, 5, {3, 2}}, {smaller, 0, 0, {1, 1}}, {smaller, 1, 1, {3, 3}},
  };
  for (const auto& c : cases) {
    const Point shown = c.fit.screen_point(c.x, c.y);
    EXPECT_EQ(shown.x, c.shown.x) << c.x << ", " << c.y;
    EXPECT_EQ(shown.y, c.shown.y) << c.x << ", " << c.y;
  }
}

TEST(ScreenFit, TheBordersGiveTheNearestEdgeAndNoSizeGivesNothing) {
  const ScreenFit fit(640, 480, 1280, 1024);  // borders 32 high above and below
  EXPECT_EQ(fit.screen_point(5, 0).y, 0);
  EXPECT_EQ(fit.screen_point(1279, 1023).x, 639);
  EXPECT_EQ(fit.screen_point(1279, 1023).y, 479);
  EXPECT_TRUE(fit.display_area({700, 0, 10, 10}) == Rect{}) << "off the screen";
  EXPECT_TRUE(fit.display_area({0, 0, 0, 10}) == Rect{}) << "empty";
  for (const ScreenFit& none : {ScreenFit(0, 480, 640, 480), ScreenFit(640, 480, 0, 0)}) {
    EXPECT_EQ(none.picture().width, 0);
    EXPECT_TRUE(none.display_area({0, 0, 10, 10}) == Rect{});
  }
}

}  // namespace
}  // namespace host
