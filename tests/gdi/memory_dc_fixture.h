// A memory DC holding a bitmap of 8 x 6 pixels, and its picture as text.
#pragma once

#include <string>

#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace testing_support {

class MemoryDCTest : public PlatformTest {
 protected:
  static constexpr INT kWidth = 8;
  static constexpr INT kHeight = 6;

  void make_dc(UINT bits_per_pixel) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(kWidth, kHeight, 1, bits_per_pixel, nullptr);
    old_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    PlatformTest::TearDown();
  }
  // The rows top to bottom, joined by '|': '#' white, '.' black, 'r' red, '?' anything
  // else. Read in device pixels, whatever mapping the DC has.
  std::string picture() {
    const INT saved = SaveDC(dc_);
    SetMapMode(dc_, MM_TEXT);
    SetWindowOrg(dc_, 0, 0);
    SetViewportOrg(dc_, 0, 0);
    std::string rows;
    for (INT y = 0; y < kHeight; ++y) {
      if (y > 0) rows += '|';
      for (INT x = 0; x < kWidth; ++x) {
        const COLORREF c = GetPixel(dc_, x, y);
        rows += c == RGB(255, 255, 255) ? '#' : c == 0 ? '.' : c == RGB(255, 0, 0) ? 'r' : '?';
      }
    }
    RestoreDC(dc_, saved);
    return rows;
  }

  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

}  // namespace testing_support
