// BI_RLE8 and BI_RLE4 sources, decoded by GDI within their stream onto an 8-bit DIB whose
// table is the source's, so that each drawn pixel shows its index.
#include <cstring>

#include "platform/memory_diagnostics.h"
#include "tests/gdi/dib_builder.h"
#include "tests/support/packed_dib.h"
#include "tests/support/rle4_cases.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using testing_support::HexBytes;

constexpr int kWidth = 5;
constexpr int kHeight = 3;

struct RleCase {
  const char* name;
  WORD depth;
  const char* stream;
  const char* picture;  // rows top to bottom, one hex digit an index
};

const RleCase kCases[] = {
    {"EncodedRunsRowByRow", 8, "03 01 02 02 00 00 05 03 00 00 01 04 00 01", "40000 33333 11122"},
    {"AbsoluteRunsArePaddedToWords", 8, "00 03 05 06 07 00 02 08 00 00 00 05 01 02 03 04 05 00 00 01",
     "00000 12345 56788"},
    {"DeltaSkipsPixelsWhichKeepIndexZero", 8, "01 09 00 02 02 01 02 07 00 01", "00000 00077 90000"},
    {"RunsPastTheRowEndAreDropped", 8, "07 03 00 00 02 04 00 01", "00000 44000 33333"},
    {"EndOfLineAndDeltaPastTheTopStop", 8, "05 01 00 02 00 05 05 02 00 00 00 00 03 03 00 01", "00000 00000 11111"},
    {"StreamWithoutEndOfBitmap", 8, "05 06 00 00 03 07", "00000 77700 66666"},
    {"StreamCutInsideAnAbsoluteRun", 8, "00 05 01 02", "00000 00000 12000"},
    {"FourBitRunsAlternateFromTheHighNibble", 4, "05 12 00 00 03 ab 02 cd 00 01", "00000 abacd 12121"},
    {"FourBitAbsoluteRunsOfOddLength", 4, "00 03 12 30 02 45 00 00 00 05 67 89 a0 00 00 01", "00000 6789a 12345"},
    {"FourBitDeltaAndEarlyEnd", 4, "02 ff 00 02 01 01 02 11 04", "00000 00011 ff000"},
};

class RleTest : public testing_support::PlatformTest, public testing::WithParamInterface<RleCase> {};

// The indices drawn, as the case writes its picture.
std::string Drawn(const void* target, int width = kWidth, int height = kHeight) {
  std::string picture;
  for (int y = 0; y < height; ++y) {
    if (y > 0) picture += ' ';
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = testing_support::DibPixel(target, x, y);
      picture += "0123456789abcdef"[rgb & 0x0F];  // the table below keeps the index in blue
    }
  }
  return picture;
}

TEST_P(RleTest, DrawsThePicture) {
  const RleCase& c = GetParam();
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < (1 << c.depth); ++i) colors.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i), 200, 0});
  // The stream ends its block, so a read past it would leave the block.
  const std::string stream = HexBytes(c.stream);
  const BITMAPINFOHEADER header{
      40, kWidth, kHeight, 1, c.depth, c.depth == 8 ? BI_RLE8 : BI_RLE4, static_cast<DWORD>(stream.size()), 0, 0, 0, 0};
  const HGLOBAL source = testing_support::MakePackedDIB(header, colors, stream);
  const HGLOBAL target = testing_support::PackedDibBlock(
      testing_support::PackedDib({kWidth, kHeight, 8, colors}, [](int, int) { return 0xEEu; }));
  auto* lpSource = static_cast<uint8_t*>(GlobalLock(source));
  void* lpTarget = GlobalLock(target);
  const HDC dc = CreateDC("DIB", nullptr, nullptr, lpTarget);
  ASSERT_NE(dc, 0);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(lpSource);
  const uint8_t* bits = lpSource + 40 + 4 * colors.size();
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, bits, info, DIB_RGB_COLORS), kHeight);
  EXPECT_EQ(Drawn(lpTarget), c.picture);
  // The same through StretchDIBits, 1:1, as the library expands 8-bit images.
  std::memset(static_cast<uint8_t*>(lpTarget) + 40 + 4 * colors.size(), 0xEE, 3 * 8);
  StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, bits, info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(Drawn(lpTarget), c.picture);
  DeleteDC(dc);
  GlobalUnlock(target);
  GlobalUnlock(source);
  GlobalFree(target);
  GlobalFree(source);
}

INSTANTIATE_TEST_SUITE_P(Streams, RleTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RleCase>& info) { return std::string(info.param.name); });

// GDI's decoder on the streams that the library's own BI_RLE4 decoder is held to: each
// image drawn 1:1 onto an 8-bit DIB whose table keeps the index in blue, so that a pixel
// shows the index the stream gave it.
class Rle4CasesTest : public testing_support::PlatformTest {};

// The indices of the case's expected 4-bit image, as Drawn() writes a picture.
std::string ExpectedPicture(const testing_support::Rle4Case& c) {
  const std::string bits = HexBytes(c.bits);
  const std::size_t row_length = (c.width * 4u + 31) / 32 * 4;
  std::string picture;
  for (int y = 0; y < c.height; ++y) {
    if (y > 0) picture += ' ';
    const std::size_t row = (c.height - 1 - y) * row_length;
    for (int x = 0; x < c.width; ++x) {
      const auto byte = static_cast<uint8_t>(bits[row + x / 2]);
      picture += "0123456789abcdef"[x % 2 == 0 ? byte >> 4 : byte & 0x0F];
    }
  }
  return picture;
}

TEST_F(Rle4CasesTest, GdiDecodesTheSharedStreamsAsTheLibraryDoes) {
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < 16; ++i) colors.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i), 200, 0});
  for (const testing_support::Rle4Case& c : testing_support::kRle4Cases) {
    if (c.width == 0 || c.height == 0) continue;  // no image to draw onto
    const std::string stream = HexBytes(c.stream);
    const BITMAPINFOHEADER header{40, c.width, c.height, 1, 4, BI_RLE4, static_cast<DWORD>(stream.size()), 0, 0, 0, 0};
    const HGLOBAL source = testing_support::MakePackedDIB(header, colors, stream);
    const HGLOBAL target = testing_support::PackedDibBlock(
        testing_support::PackedDib({c.width, c.height, 8, colors}, [](int, int) { return 0x0Fu; }));
    auto* lpSource = static_cast<uint8_t*>(GlobalLock(source));
    void* lpTarget = GlobalLock(target);
    const HDC dc = CreateDC("DIB", nullptr, nullptr, lpTarget);
    ASSERT_NE(dc, 0) << c.what;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(lpSource);
    SetDIBitsToDevice(dc, 0, 0, c.width, c.height, 0, 0, 0, c.height, lpSource + 40 + 4 * colors.size(), info,
                      DIB_RGB_COLORS);
    EXPECT_EQ(Drawn(lpTarget, c.width, c.height), ExpectedPicture(c)) << c.what;
    DeleteDC(dc);
    GlobalUnlock(target);
    GlobalUnlock(source);
    GlobalFree(target);
    GlobalFree(source);
  }
}

}  // namespace
