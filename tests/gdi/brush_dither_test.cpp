// Brush fills on surfaces of the VGA's colours: dithered where the target asks for it.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/drawing.h"
#include "gdi/ordered_dither.h"
#include "gdi/vga_colors.h"

namespace platform::gdi {
namespace {

class BrushDitherFill : public testing::Test {
 protected:
  static constexpr int kWidth = 21;
  static constexpr int kHeight = 11;

  BrushDitherFill() : pixels_(static_cast<std::size_t>(kStride) * kHeight, 0xFF) {}

  DrawTarget target(bool dithers) {
    DrawTarget made = WholeSurfaceTarget(
        {pixels_.data(), kStride, kWidth, kHeight, 4, std::span<const RGBQUAD>(kVgaColors.data(), kVgaColors.size())});
    made.dithers_brushes = dithers;
    return made;
  }
  int at(int x, int y) { return static_cast<int>(ReadNative(target(false).surface, x, y)); }

  static constexpr int kStride = (kWidth + 1) / 2;
  std::vector<uint8_t> pixels_;
};

TEST_F(BrushDitherFill, LaysThePatternFromTheSurfacesOriginWithoutSeams) {
  const Brush brush{RGB(0x3A, 0x6E, 0xA5)};
  // Three fills that meet at odd places, as a window's parts are painted one by one.
  const DrawTarget dithering = target(true);
  for (const Rect& part : {Rect{0, 0, 7, 11}, Rect{7, 0, 21, 5}, Rect{7, 5, 21, 11}})
    FillWithBrush(dithering, part, brush);
  const BrushPattern pattern = VgaBrushPattern(0x3A6EA5);
  ASSERT_FALSE(pattern.solid());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(at(x, y), pattern.at(x, y)) << x << "," << y;
}

TEST_F(BrushDitherFill, PureColoursAndTargetsThatDoNotDitherFillSolid) {
  const struct {
    COLORREF color;
    bool dithers;
    int index;
  } cases[] = {
      {RGB(128, 128, 128), true, 8},      // one of the sixteen
      {RGB(1, 0, 0), true, 0},            // too near black for any cell to differ
      {RGB(0x3A, 0x6E, 0xA5), false, 6},  // the nearest, where the target does not dither
  };
  for (const auto& c : cases) {
    FillWithBrush(target(c.dithers), {0, 0, kWidth, kHeight}, Brush{c.color});
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ASSERT_EQ(at(x, y), c.index) << std::hex << c.color << " " << x << "," << y;
  }
}

TEST_F(BrushDitherFill, KeepsToTheVisiblePartsAndAHollowBrushPaintsNothing) {
  DrawTarget clipped = target(true);
  const Rect visible[] = {{2, 1, 5, 4}, {10, 6, 30, 20}};
  clipped.whole_surface = false;
  clipped.visible = visible;
  FillWithBrush(clipped, {0, 0, kWidth, kHeight}, Brush{RGB(0x40, 0x40, 0x40)});
  FillWithBrush(target(true), {0, 0, kWidth, kHeight}, Brush{RGB(0, 0, 0), true});
  const BrushPattern pattern = VgaBrushPattern(0x404040);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = (x >= 2 && x < 5 && y >= 1 && y < 4) || (x >= 10 && y >= 6);
      ASSERT_EQ(at(x, y), inside ? pattern.at(x, y) : 15) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace platform::gdi
