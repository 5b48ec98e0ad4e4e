// A white 24-bit memory DC for text tests, and what was drawn on it: the ink's bounds and the
// rows as text.
#pragma once

#include <algorithm>
#include <string>

#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace testing_support {

class TextCanvasTest : public PlatformTest {
 protected:
  static constexpr INT kWidth = 160;
  static constexpr INT kHeight = 40;

  void SetUp() override {
    PlatformTest::SetUp();
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(kWidth, kHeight, 1, 24, nullptr);
    old_bitmap_ = SelectObject(dc_, bitmap_);
    clear(RGB(255, 255, 255));
  }
  void TearDown() override {
    SelectObject(dc_, old_bitmap_);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    for (const HFONT font : fonts_) DeleteObject(font);
    PlatformTest::TearDown();
  }

  void clear(COLORREF color) {
    const RECT all{0, 0, kWidth, kHeight};
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  // A font of the face at `height` (LOGFONT's sense), selected into the canvas and deleted
  // at the end of the test.
  HFONT use_font(const char* face, INT height, INT weight = FW_NORMAL) {
    const HFONT font = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    fonts_.push_back(font);
    SelectObject(dc_, font);
    return font;
  }
  TEXTMETRIC metrics() const {
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    return tm;
  }
  INT extent(const std::string& text) const {
    return static_cast<INT>(LOWORD(GetTextExtent(dc_, text.data(), static_cast<INT>(text.size()))));
  }
  // The smallest rectangle holding every pixel of `color`; empty (0, 0, 0, 0) if none.
  RECT bounds_of(COLORREF color) const {
    RECT box{kWidth, kHeight, 0, 0};
    for (INT y = 0; y < kHeight; ++y)
      for (INT x = 0; x < kWidth; ++x)
        if (GetPixel(dc_, x, y) == color) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max<int16_t>(box.right, static_cast<int16_t>(x + 1));
          box.bottom = std::max<int16_t>(box.bottom, static_cast<int16_t>(y + 1));
        }
    return box.right == 0 ? RECT{0, 0, 0, 0} : box;
  }
  int count_of(COLORREF color) const {
    int count = 0;
    for (INT y = 0; y < kHeight; ++y)
      for (INT x = 0; x < kWidth; ++x) count += GetPixel(dc_, x, y) == color ? 1 : 0;
    return count;
  }
  // The pixels of a rectangle, '#' for `ink` and '.' for anything else, rows joined by '|'.
  std::string picture(const RECT& area, COLORREF ink = 0) const {
    std::string rows;
    for (INT y = area.top; y < area.bottom; ++y) {
      if (y > area.top) rows += '|';
      for (INT x = area.left; x < area.right; ++x) rows += GetPixel(dc_, x, y) == ink ? '#' : '.';
    }
    return rows;
  }

  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_bitmap_ = 0;
  std::vector<HFONT> fonts_;
};

}  // namespace testing_support
