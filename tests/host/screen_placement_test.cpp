// Where the screen shows in a window of another size, and its parts copied there: as the
// saver's window shows a screen drawn smaller, and as its other monitors show it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "host/sdl/sdl_screen_copy.h"
#include "host/sdl/sdl_screen_placement.h"

namespace host {
namespace {

// A screen whose every pixel tells where it lies: 0x00XXXYYY.
std::vector<uint32_t> NumberedScreen(int width, int height) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = (x << 12) | y;
  return pixels;
}

// A window's pixels, as SDL hands them out, filled with `fill`.
using WindowPixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
WindowPixels MakeWindowPixels(int width, int height, uint32_t format, uint32_t fill) {
  WindowPixels window(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface);
  if (window) SDL_FillRect(window.get(), nullptr, fill);
  return window;
}

uint32_t PixelAt(const SDL_Surface& window, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(window.pixels) + y * window.pitch)[x];
}

TEST(ScreenPlacement, ShowsTheScreenAsLargeAsItFitsAndMapsPartsAndPointerAlike) {
  const struct {
    const char* what;
    int screen_width, screen_height, window_width, window_height;
    bool whole_scale;
    Rect shown;
  } cases[] = {
      {"the window's size", 64, 48, 64, 48, true, {0, 0, 64, 48}},
      {"a whole scale, centred", 64, 48, 200, 100, true, {36, 2, 128, 96}},
      {"a window smaller than the screen", 64, 48, 50, 40, true, {0, 0, 64, 48}},
      {"2.4 times, black at the sides", 256, 200, 640, 480, false, {13, 0, 614, 480}},
      {"smaller than the screen, black above and below", 640, 400, 320, 240, false, {0, 20, 320, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenPlacement placement(c.screen_width, c.screen_height, c.window_width, c.window_height, c.whole_scale);
    const Rect shown = placement.shown();
    EXPECT_EQ(std::tie(shown.x, shown.y, shown.width, shown.height),
              std::tie(c.shown.x, c.shown.y, c.shown.width, c.shown.height));
    const Rect all = placement.to_window({0, 0, c.screen_width, c.screen_height});
    EXPECT_EQ(std::tie(all.x, all.y, all.width, all.height), std::tie(shown.x, shown.y, shown.width, shown.height));
    // Columns side by side on the screen meet in the window, and each window column of a
    // column's block shows that column; so does the pointer over it.
    int next_left = shown.x;
    for (int x = 0; x < c.screen_width; ++x) {
      const Rect block = placement.to_window({x, 0, 1, 1});
      ASSERT_EQ(block.x, next_left) << "column " << x;
      next_left = block.x + block.width;
      for (int window_x = block.x; window_x < next_left; ++window_x) {
        ASSERT_EQ(placement.column_of(window_x), x);
        ASSERT_EQ(placement.to_screen(window_x, block.y).x, x);
      }
    }
    EXPECT_EQ(next_left, shown.x + shown.width);
    const Point outside = placement.to_screen(-5, shown.y + shown.height + 5);
    EXPECT_EQ(std::tie(outside.x, outside.y), std::make_tuple(0, c.screen_height - 1)) << "clamped to the screen";
  }
}

// A screen fitted whole to a display of another size and shape, as the other monitors show it.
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

ScreenPlacement FitOf(const FitCase& c) {
  return ScreenPlacement(c.screen_width, c.screen_height, c.display_width, c.display_height, false);
}

TEST(ScreenPlacement, FitsTheWholeScreenToAnyDisplayCentred) {
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.what);
    const ScreenPlacement fit = FitOf(c);
    EXPECT_TRUE(fit.shown() == c.picture);
    // Its corners show the screen's corners.
    const Rect& p = c.picture;
    EXPECT_EQ(fit.to_screen(p.x, p.y).x, 0);
    EXPECT_EQ(fit.to_screen(p.x, p.y).y, 0);
    EXPECT_EQ(fit.to_screen(p.x + p.width - 1, p.y + p.height - 1).x, c.screen_width - 1);
    EXPECT_EQ(fit.to_screen(p.x + p.width - 1, p.y + p.height - 1).y, c.screen_height - 1);
  }
}

TEST(ScreenPlacement, EachWindowPixelShowsTheScreenPixelNearestItsCentre) {
  const ScreenPlacement twice(4, 3, 8, 6, false);
  const ScreenPlacement smaller(5, 5, 2, 2, false);  // window pixel 0 spans screen pixels 0 to 2.5
  const struct {
    const ScreenPlacement& placement;
    int x, y;
    Point shown;
  } cases[] = {
      {twice, 0, 0, {0, 0}}, {twice, 1, 1, {0, 0}},   {twice, 2, 3, {1, 1}},
      {twice, 7, 5, {3, 2}}, {smaller, 0, 0, {1, 1}}, {smaller, 1, 1, {3, 3}},
  };
  for (const auto& c : cases) {
    const Point shown = c.placement.to_screen(c.x, c.y);
    EXPECT_EQ(shown.x, c.shown.x) << c.x << ", " << c.y;
    EXPECT_EQ(shown.y, c.shown.y) << c.x << ", " << c.y;
  }
}

// Copying only what changed must give, pixel for pixel, what copying all of it gives: no
// seams where two parts meet, nothing drawn outside the part.
TEST(SdlScreenCopy, PartsCopiedOnTheirOwnGiveTheWholePictureAndTouchNothingElse) {
  constexpr uint32_t kUntouched = 0xFF000000;
  // Neighbours, a thin one, and one reaching off the screen.
  const Rect parts[] = {{0, 0, 7, 5}, {7, 0, 13, 5}, {0, 5, 20, 1}, {3, 6, 1, 9}, {-4, 9, 30, 40}};
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.what);
    const ScreenPlacement fit = FitOf(c);
    const std::vector<uint32_t> pixels = NumberedScreen(c.screen_width, c.screen_height);
    const SurfaceView screen{pixels.data(), c.screen_width, c.screen_height};
    SdlScreenCopy copy;
    const WindowPixels whole = MakeWindowPixels(c.display_width, c.display_height, SDL_PIXELFORMAT_RGB888, kUntouched);
    const WindowPixels pieces = MakeWindowPixels(c.display_width, c.display_height, SDL_PIXELFORMAT_RGB888, kUntouched);
    ASSERT_TRUE(whole && pieces);
    copy.copy(screen, {0, 0, c.screen_width, c.screen_height}, fit, whole.get());
    // The parts lie within the screen's top left 30 x 50 pixels; what shows them and a
    // margin around it is checked.
    Rect checked = fit.to_window({0, 0, 32, 52});
    checked.width = std::min(checked.width + 2, c.display_width - checked.x);
    checked.height = std::min(checked.height + 2, c.display_height - checked.y);
    for (const Rect& part : parts) {
      const auto* first = static_cast<const uint32_t*>(pieces->pixels);
      const std::vector<uint32_t> before(first, first + static_cast<std::size_t>(c.display_width) * c.display_height);
      const Rect area = copy.copy(screen, part, fit, pieces.get());
      for (int y = 0; y < checked.y + checked.height; ++y) {
        for (int x = 0; x < checked.x + checked.width; ++x) {
          const bool inside = x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
          // A window pixel is in the part's area exactly when the screen pixel it shows is in the part.
          const Point shown = fit.to_screen(x, y);
          const Rect& p = c.picture;
          const bool in_picture = x >= p.x && y >= p.y && x < p.x + p.width && y < p.y + p.height;
          const bool shows_part = in_picture && shown.x >= part.x && shown.y >= part.y &&
                                  shown.x < part.x + part.width && shown.y < part.y + part.height;
          ASSERT_EQ(inside, shows_part) << "window pixel " << x << ", " << y;
          if (!inside) {
            ASSERT_EQ(PixelAt(*pieces, x, y), before[static_cast<std::size_t>(y) * c.display_width + x])
                << "drawn outside at " << x << ", " << y;
          }
        }
      }
    }
    // Where the parts drew, they drew what the whole picture has.
    int drawn = 0;
    for (int y = 0; y < c.display_height; ++y) {
      for (int x = 0; x < c.display_width; ++x) {
        if (PixelAt(*pieces, x, y) == kUntouched) continue;
        ++drawn;
        ASSERT_EQ(PixelAt(*pieces, x, y), PixelAt(*whole, x, y)) << "at window pixel " << x << ", " << y;
      }
    }
    EXPECT_GT(drawn, 0);
  }
}

TEST(SdlScreenCopy, TakesTheWindowsPixelFormatAndPaintsTheBordersBlack) {
  const uint32_t pixels[] = {0x00FF0000, 0x000000FF};  // red, blue
  const SurfaceView screen{pixels, 2, 1};
  const ScreenPlacement placement(2, 1, 4, 4, false);  // 2 x 2 blocks, a border of 1 above and below
  const WindowPixels window = MakeWindowPixels(4, 4, SDL_PIXELFORMAT_BGR888, 0x00FFFFFF);
  ASSERT_TRUE(window);
  SdlScreenCopy copy;
  copy.copy_all(screen, placement, window.get());
  const SDL_PixelFormat* format = window->format;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool border = y == 0 || y == 3;
      const uint32_t expected = border  ? SDL_MapRGB(format, 0, 0, 0)
                                : x < 2 ? SDL_MapRGB(format, 255, 0, 0)
                                        : SDL_MapRGB(format, 0, 0, 255);
      EXPECT_EQ(PixelAt(*window, x, y), expected) << x << ", " << y;
    }
  }
}

TEST(SdlScreenCopy, CopiesNothingOffTheScreenOrIntoTheScreensOwnPixels) {
  const WindowPixels window = MakeWindowPixels(64, 48, SDL_PIXELFORMAT_RGB888, 0);
  ASSERT_TRUE(window);
  const ScreenPlacement placement(64, 48, 64, 48, true);
  SdlScreenCopy copy;
  // Drawn into the window's pixels already: nothing to copy, but the part is shown there.
  auto* own = static_cast<uint32_t*>(window->pixels);
  own[3 * 64 + 2] = 0x123456;
  const SurfaceView drawn_there{own, 64, 48};
  EXPECT_TRUE(copy.copy(drawn_there, {2, 3, 5, 5}, placement, window.get()) == (Rect{2, 3, 5, 5}));
  EXPECT_EQ(PixelAt(*window, 2, 3), 0x123456u);
  // A screen elsewhere: parts off it or empty show nowhere.
  const std::vector<uint32_t> pixels = NumberedScreen(64, 48);
  const SurfaceView screen{pixels.data(), 64, 48};
  EXPECT_TRUE(copy.copy(screen, {70, 0, 10, 10}, placement, window.get()) == Rect{});
  EXPECT_TRUE(copy.copy(screen, {0, 0, 0, 10}, placement, window.get()) == Rect{});
  EXPECT_EQ(PixelAt(*window, 0, 0), 0u);
}

}  // namespace
}  // namespace host
