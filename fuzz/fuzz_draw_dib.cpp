// Any block drawn as a packed DIB: DrawDIB and StretchDIB onto the screen and, through the
// DIB driver, onto a 4-bit image never read outside the block nor write outside their
// targets. The input is laid out like a BMP file, so that the corpus seeds it: the packed
// DIB follows the 14-byte file header, whose reserved words give the origin and whose size
// field gives the stretched size.
#include <cstring>
#include <vector>

#include "dib/dib.h"
#include "fuzz/fuzz_support.h"
#include "platform/gdi_diagnostics.h"
#include "platform/screen.h"

namespace {

// Wide enough, and so is its visible region, for rows that take the 64-pixel lookups.
constexpr int kScreenWidth = 200;
constexpr int kScreenHeight = 48;

// A 4-bit packed DIB of 33 x 17 pixels, in a block of exactly its size.
HGLOBAL MakeCanvas() {
  const DWORD row = (33 * 4 + 31) / 32 * 4;
  const DWORD size = 40 + 64 + row * 17;
  const HGLOBAL hCanvas = GlobalAlloc(GHND, size);
  auto* lpBI = static_cast<BITMAPINFOHEADER*>(GlobalLock(hCanvas));
  *lpBI = {40, 33, 17, 1, 4, BI_RGB, row * 17, 0, 0, 16, 0};
  auto* colors = reinterpret_cast<RGBQUAD*>(lpBI + 1);
  for (int i = 0; i < 16; ++i) colors[i] = {static_cast<BYTE>(i * 16), static_cast<BYTE>(255 - i * 16), 128, 0};
  GlobalUnlock(hCanvas);
  return hCanvas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(BITMAPFILEHEADER)) return 0;
  BITMAPFILEHEADER file;
  std::memcpy(&file, data, sizeof(file));
  fuzzing::BeginInput();
  static const bool screen_made = [] {
    platform::CreateScreen(kScreenWidth, kScreenHeight);
    return true;
  }();
  (void)screen_made;
  const auto x = static_cast<INT>(static_cast<int8_t>(file.bfReserved1));
  const auto y = static_cast<INT>(static_cast<int8_t>(file.bfReserved2));
  const auto width = static_cast<WORD>(file.bfSize & 0x7F);
  const auto height = static_cast<WORD>(file.bfSize >> 8 & 0x7F);

  const HGLOBAL hDIB = fuzzing::MakeBlock(data + sizeof(file), size - sizeof(file));
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  const HDC hScreen = platform::CreateScreenDC(x, y, {{0, 0, kScreenWidth / 2, kScreenHeight}, {130, 8, 190, 40}});
  DrawDIB(hScreen, hDIB, hPal, x, y);
  StretchDIB(hScreen, hDIB, hPal, y, x, width, height);
  DeleteDC(hScreen);

  const HGLOBAL hCanvas = MakeCanvas();
  const HDC hDC = CreateDC("DIB", nullptr, nullptr, GlobalLock(hCanvas));
  DrawDIB(hDC, hDIB, hPal, x, y);
  StretchDIB(hDC, hDIB, hPal, x, y, width, height);
  DeleteDC(hDC);
  GlobalUnlock(hCanvas);
  GlobalFree(hCanvas);

  if (hPal != 0) DeleteObject(hPal);
  GlobalFree(hDIB);
  platform::TakeScreenDamage();
  if (platform::LiveGdiObjects(platform::GdiKind::dc) != 0 || platform::LiveGdiObjects(platform::GdiKind::palette) != 0)
    __builtin_trap();  // a GDI object outlived its input
  fuzzing::EndInput();
  return 0;
}
