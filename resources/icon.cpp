// A ball bouncing over a floor, drawn in the 16 colours of the standard VGA palette. The
// image is a DIB of twice the icon's height: the colour bits, then the transparency mask.
#include "resources/icon.h"

#include <cstring>

#include "resources/resource_bytes.h"

namespace {

constexpr int ICON_SIZE = 32;
constexpr int ICON_COLORS = 16;
constexpr DWORD XOR_ROW = ICON_SIZE / 2;  // 4 bits per pixel
constexpr DWORD AND_ROW = ICON_SIZE / 8;  // 1 bit per pixel, already a multiple of 4
constexpr DWORD ICON_IMAGE_SIZE =
    sizeof(BITMAPINFOHEADER) + ICON_COLORS * sizeof(RGBQUAD) + (XOR_ROW + AND_ROW) * ICON_SIZE;
constexpr DWORD ICON_GROUP_SIZE = 6 + 14;  // header, one directory entry

enum : BYTE {
  CLR_TRANSPARENT = 0,  // black under a set mask bit
  CLR_DARKRED = 1,
  CLR_DARKCYAN = 6,
  CLR_RED = 9,
  CLR_YELLOW = 11,
  CLR_WHITE = 15,
};

constexpr RGBQUAD VgaPalette[ICON_COLORS] = {
    {0, 0, 0, 0},     {0, 0, 128, 0},     {0, 128, 0, 0},     {0, 128, 128, 0},   {128, 0, 0, 0}, {128, 0, 128, 0},
    {128, 128, 0, 0}, {192, 192, 192, 0}, {128, 128, 128, 0}, {0, 0, 255, 0},     {0, 255, 0, 0}, {0, 255, 255, 0},
    {255, 0, 0, 0},   {255, 0, 255, 0},   {255, 255, 0, 0},   {255, 255, 255, 0},
};

BYTE IconGroup[ICON_GROUP_SIZE];
BYTE IconImage[ICON_IMAGE_SIZE];

// The colour of pixel (x, y), y counted from the top.
BYTE IconPixel(int x, int y) {
  const int dx = x - 22;
  const int dy = y - 11;
  if (dx * dx + dy * dy <= 45) {
    if ((x - 20) * (x - 20) + (y - 8) * (y - 8) <= 2) return CLR_WHITE;
    const int sx = x - 21;
    const int sy = y - 10;
    return sx * sx + sy * sy <= 28 ? CLR_RED : CLR_DARKRED;  // shade towards the lower right
  }
  if (y >= 28 && y <= 29) return CLR_DARKCYAN;
  // The trail: a dot in every other column, falling from the top left to the bounce at
  // column 10 and rising again towards the ball.
  if (x % 2 == 1 && x <= 15) {
    const int nFromBounce = x <= 10 ? 10 - x : x - 10;
    const int yTrail = x <= 10 ? 26 - (nFromBounce * nFromBounce * 23) / 81 : 26 - (nFromBounce * nFromBounce) / 3;
    if (y == yTrail) return CLR_YELLOW;
  }
  return CLR_TRANSPARENT;
}

void BuildIconImage() {
  BITMAPINFOHEADER bi{};
  bi.biSize = sizeof(BITMAPINFOHEADER);
  bi.biWidth = ICON_SIZE;
  bi.biHeight = 2 * ICON_SIZE;
  bi.biPlanes = 1;
  bi.biBitCount = 4;
  bi.biSizeImage = (XOR_ROW + AND_ROW) * ICON_SIZE;
  std::memcpy(IconImage, &bi, sizeof(bi));
  std::memcpy(IconImage + sizeof(bi), VgaPalette, sizeof(VgaPalette));

  LPBYTE lpXor = IconImage + sizeof(bi) + sizeof(VgaPalette);
  LPBYTE lpAnd = lpXor + XOR_ROW * ICON_SIZE;
  for (int y = 0; y < ICON_SIZE; ++y) {
    const int nRow = ICON_SIZE - 1 - y;  // DIB rows go bottom-up
    for (int x = 0; x < ICON_SIZE; ++x) {
      const BYTE bColor = IconPixel(x, y);
      lpXor[nRow * XOR_ROW + x / 2] |= x % 2 ? bColor : static_cast<BYTE>(bColor << 4);
      if (bColor == CLR_TRANSPARENT) lpAnd[nRow * AND_ROW + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
}

void BuildIconGroup() {
  PutWord(IconGroup + 0, 0);  // reserved
  PutWord(IconGroup + 2, 1);  // an icon, not a cursor
  PutWord(IconGroup + 4, 1);  // one image
  LPBYTE lpEntry = IconGroup + 6;
  lpEntry[0] = ICON_SIZE;
  lpEntry[1] = ICON_SIZE;
  lpEntry[2] = ICON_COLORS;
  lpEntry[3] = 0;
  PutWord(lpEntry + 4, 1);  // planes
  PutWord(lpEntry + 6, 4);  // bits per pixel
  PutDword(lpEntry + 8, ICON_IMAGE_SIZE);
  PutWord(lpEntry + 12, IDI_QUARLE_IMAGE);
}

void BuildIcon() {
  static bool bBuilt = false;
  if (bBuilt) return;
  BuildIconImage();
  BuildIconGroup();
  bBuilt = true;
}

}  // namespace

LPCVOID GetIconGroupResource(LPDWORD lpdwSize) {
  BuildIcon();
  *lpdwSize = ICON_GROUP_SIZE;
  return IconGroup;
}

LPCVOID GetIconImageResource(LPDWORD lpdwSize) {
  BuildIcon();
  *lpdwSize = ICON_IMAGE_SIZE;
  return IconImage;
}
