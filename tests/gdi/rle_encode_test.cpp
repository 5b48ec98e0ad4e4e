// GetDIBits' BI_RLE8 and BI_RLE4 output: the streams it writes for worked pictures, the
// two-call protocol of their size, and pictures that go through a stream and come back.
#include <cstring>

#include "platform/screen.h"
#include "tests/gdi/dib_builder.h"
#include "tests/support/packed_dib.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using testing_support::CountingColors;
using testing_support::HexBytes;

// Rows of hex digits, top row first, one digit a pixel's index.
using Picture = std::vector<std::string>;

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// "0a ff ..." of bytes, so that a wrong stream shows where it differs.
std::string Hex(const std::string& bytes) {
  std::string out;
  for (const char byte : bytes) {
    out += "0123456789abcdef"[static_cast<uint8_t>(byte) >> 4];
    out += "0123456789abcdef"[static_cast<uint8_t>(byte) & 0x0F];
    out += ' ';
  }
  return out;
}

uint32_t QuadRgb(const RGBQUAD& quad) {
  return static_cast<uint32_t>(quad.rgbRed) << 16 | quad.rgbGreen << 8 | quad.rgbBlue;
}

// The bytes of the indices 0 to f repeated over `count` pixels.
std::string CountingBytes(int from, int count) {
  std::string out;
  for (int i = from; i < from + count; ++i) out.push_back(static_cast<char>(i % 16));
  return out;
}

class RleEncodeTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::CreateScreen(16, 16);
    screen_ = platform::CreateScreenDC(0, 0, {{0, 0, 16, 16}});
  }
  void TearDown() override {
    if (old_palette_ != 0) SelectPalette(screen_, old_palette_, FALSE);
    if (palette_ != 0) DeleteObject(palette_);
    for (const HBITMAP bitmap : bitmaps_) DeleteObject(bitmap);
    DeleteDC(screen_);
    PlatformTest::TearDown();
  }

  // Selects a palette of `count` distinct colours, the first entries of CountingColors, so
  // that every pixel of a picture drawn in them comes back as its own index.
  void select_counting_palette(int count) {
    std::vector<uint8_t> logical(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(logical.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(count);
    const std::vector<RGBQUAD> colors = CountingColors(count);
    for (int i = 0; i < count; ++i) lp->palPalEntry[i] = {colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    palette_ = CreatePalette(lp);
    old_palette_ = SelectPalette(screen_, palette_, FALSE);
  }

  // A screen bitmap of the picture, drawn in CountingColors.
  HBITMAP make_ddb(const Picture& picture) {
    const auto height = static_cast<int>(picture.size());
    const auto width = height == 0 ? 0 : static_cast<int>(picture[0].size());
    const std::vector<uint8_t> dib = testing_support::PackedDib(
        {width, height, 8, CountingColors(256)},
        [&](int x, int y) { return static_cast<uint32_t>(std::stoi(picture[y].substr(x, 1), nullptr, 16)); });
    return keep(CreateDIBitmap(screen_, &testing_support::InfoOf(dib)->bmiHeader, CBM_INIT,
                               testing_support::BitsOf(dib), testing_support::InfoOf(dib), DIB_RGB_COLORS));
  }
  HBITMAP keep(HBITMAP bitmap) {
    bitmaps_.push_back(bitmap);
    return bitmap;
  }

  static std::vector<uint8_t> Header(WORD depth, int width, int height) {
    std::vector<uint8_t> info(40 + (4u << depth));
    reinterpret_cast<BITMAPINFOHEADER&>(*info.data()) = {40, width, height, 1, depth, depth == 8 ? BI_RLE8 : BI_RLE4,
                                                         0,  0,     0,      0, 0};
    return info;
  }
  static BITMAPINFO* Info(std::vector<uint8_t>& info) { return reinterpret_cast<BITMAPINFO*>(info.data()); }

  // The stream of the bitmap at `depth` by the two calls: the size, then the bits.
  std::string encode(HBITMAP ddb, WORD depth, int width, int height, std::vector<uint8_t>& info) {
    info = Header(depth, width, height);
    EXPECT_EQ(GetDIBits(screen_, ddb, 0, static_cast<UINT>(height), nullptr, Info(info), DIB_RGB_COLORS), height);
    std::string stream(Info(info)->bmiHeader.biSizeImage, '\xEE');
    EXPECT_EQ(GetDIBits(screen_, ddb, 0, static_cast<UINT>(height), stream.data(), Info(info), DIB_RGB_COLORS), height);
    EXPECT_EQ(Info(info)->bmiHeader.biSizeImage, stream.size());
    return stream;
  }

  // The colours (0x00RRGGBB) that the platform decodes from the bits, drawn onto a 24-bit
  // DIB, top row first.
  static std::vector<uint32_t> Decode(std::vector<uint8_t> info, const std::string& bits, int width, int height) {
    const HGLOBAL target = testing_support::PackedDibBlock(
        testing_support::PackedDib({width, height, 24, {}}, [](int, int) { return 0xEEEEEEu; }));
    void* lpTarget = GlobalLock(target);
    const HDC dc = CreateDC("DIB", nullptr, nullptr, lpTarget);
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, bits.data(), Info(info), DIB_RGB_COLORS),
              height);
    std::vector<uint32_t> colors;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) colors.push_back(testing_support::DibPixel(lpTarget, x, y));
    DeleteDC(dc);
    GlobalUnlock(target);
    GlobalFree(target);
    return colors;
  }

  HDC screen_ = 0;
  HPALETTE palette_ = 0;
  HPALETTE old_palette_ = 0;
  std::vector<HBITMAP> bitmaps_;
};

struct WorkedCase {
  const char* name;
  WORD depth;
  Picture picture;
  std::string stream;  // the bytes, bottom row first
};

std::vector<WorkedCase> WorkedCases() {
  const std::string kEnd = HexBytes("00 00 00 01");  // the last row's end of line, the end of bitmap
  return {
      {"RunsOfOneIndex", 8, {"11122"}, HexBytes("03 01 02 02") + kEnd},
      {"RowsGoBottomFirstEachEndingItsLine", 8, {"111", "222"}, HexBytes("03 02 00 00 03 01") + kEnd},
      {"AbsoluteRunOfOddLengthIsPadded", 8, {"12345"}, HexBytes("00 05 01 02 03 04 05 00") + kEnd},
      {"AbsoluteRunEndsWhereARunBegins", 8, {"123444"}, HexBytes("00 03 01 02 03 00 03 04") + kEnd},
      {"AbsoluteRunTakesAPairInside", 8, {"1233"}, HexBytes("00 04 01 02 03 03") + kEnd},
      {"PixelsTooFewForAnAbsoluteRunAreRunsOfOne", 8, {"12333"}, HexBytes("01 01 01 02 03 03") + kEnd},
      {"RowOfWidthOne", 8, {"7", "8"}, HexBytes("01 08 00 00 01 07") + kEnd},
      {"RowOfWidthTwo", 8, {"78"}, HexBytes("01 07 01 08") + kEnd},
      {"RowOfWidthThree", 8, {"789"}, HexBytes("00 03 07 08 09 00") + kEnd},
      {"FullRowRunLongerThan255", 8, {Repeat("5", 300)}, HexBytes("ff 05 2d 05") + kEnd},
      {"AbsoluteRunLongerThan255",
       8,
       {Repeat("0123456789abcdef", 19)},
       HexBytes("00 ff") + CountingBytes(0, 255) + HexBytes("00 00 31") + CountingBytes(255, 49) + HexBytes("00") +
           kEnd},
      {"FourBitRunOfOneIndex", 4, {"aaaa"}, HexBytes("04 aa") + kEnd},
      {"FourBitRunsAlternateTheirNibbles", 4, {"abababa"}, HexBytes("07 ab") + kEnd},
      {"FourBitAbsoluteRunOfOddLength", 4, {"12345"}, HexBytes("00 05 12 34 50 00") + kEnd},
      {"FourBitRowOfWidthOne", 4, {"7"}, HexBytes("01 70") + kEnd},
      {"FourBitRowOfWidthTwo", 4, {"78"}, HexBytes("02 78") + kEnd},
      {"FourBitRowOfWidthThree", 4, {"789"}, HexBytes("00 03 78 90") + kEnd},
      {"FourBitFullRowRunLongerThan255", 4, {Repeat("c", 300)}, HexBytes("ff cc 2d cc") + kEnd},
      // The 256th pixel is the run's second index, so the next run starts with it.
      {"FourBitAlternationLongerThan255", 4, {Repeat("ab", 150)}, HexBytes("ff ab 2d ba") + kEnd},
  };
}

TEST_F(RleEncodeTest, WorkedPicturesGiveTheirStreamsAndDecodeBack) {
  for (const WorkedCase& c : WorkedCases()) {
    SCOPED_TRACE(c.name);
    select_counting_palette(1 << c.depth);
    const auto width = static_cast<int>(c.picture[0].size());
    const auto height = static_cast<int>(c.picture.size());
    std::vector<uint8_t> info;
    const std::string stream = encode(make_ddb(c.picture), c.depth, width, height, info);
    EXPECT_EQ(Hex(stream), Hex(c.stream));
    const std::vector<RGBQUAD> colors = CountingColors(256);
    std::vector<uint32_t> expected;
    for (const std::string& row : c.picture)
      for (const char digit : row) expected.push_back(QuadRgb(colors[std::stoi(std::string(1, digit), nullptr, 16)]));
    EXPECT_EQ(Decode(info, stream, width, height), expected);
    SelectPalette(screen_, old_palette_, FALSE);
    DeleteObject(palette_);
    palette_ = old_palette_ = 0;
  }
}

TEST_F(RleEncodeTest, TheSizeComesFirstAndTheBitsOnlyWhereTheyFit) {
  select_counting_palette(256);
  const HBITMAP ddb = make_ddb({"1111", "2345", "6666"});
  std::vector<uint8_t> info = Header(8, 4, 3);
  ASSERT_EQ(GetDIBits(screen_, ddb, 0, 3, nullptr, Info(info), DIB_RGB_COLORS), 3);
  const DWORD size = Info(info)->bmiHeader.biSizeImage;
  EXPECT_EQ(size, 18u);
  EXPECT_EQ(std::memcmp(info.data() + 40, CountingColors(256).data(), 1024), 0) << "the table comes with the size";

  std::string stream(size, '\xEE');
  Info(info)->bmiHeader.biSizeImage = size - 1;
  EXPECT_EQ(GetDIBits(screen_, ddb, 0, 3, stream.data(), Info(info), DIB_RGB_COLORS), 0) << "one byte short";
  EXPECT_EQ(stream.back(), '\xEE') << "nothing is written past the bytes promised";
  Info(info)->bmiHeader.biSizeImage = 0;
  EXPECT_EQ(GetDIBits(screen_, ddb, 0, 3, stream.data(), Info(info), DIB_RGB_COLORS), 0)
      << "no size promised and no block that tells one";

  // Without a promised size, the global block around the bits bounds them.
  for (const DWORD block_size : {size - 1, size}) {
    const HGLOBAL block = GlobalAlloc(GHND, block_size);
    Info(info)->bmiHeader.biSizeImage = 0;
    const bool fits = block_size == size;
    EXPECT_EQ(GetDIBits(screen_, ddb, 0, 3, GlobalLock(block), Info(info), DIB_RGB_COLORS), fits ? 3 : 0);
    if (fits) {
      EXPECT_EQ(Info(info)->bmiHeader.biSizeImage, size);
    }
    GlobalUnlock(block);
    GlobalFree(block);
  }

  // Fewer rows: the bottom ones, then the end of the bitmap.
  info = Header(8, 4, 3);
  EXPECT_EQ(GetDIBits(screen_, ddb, 0, 1, nullptr, Info(info), DIB_RGB_COLORS), 1);
  EXPECT_EQ(Info(info)->bmiHeader.biSizeImage, 6u);
  // A stream describes the picture from its bottom row: a band above it has none.
  EXPECT_EQ(GetDIBits(screen_, ddb, 1, 2, nullptr, Info(info), DIB_RGB_COLORS), 0);
  // A compression that is not of the depth.
  info = Header(8, 4, 3);
  Info(info)->bmiHeader.biCompression = BI_RLE4;
  EXPECT_EQ(GetDIBits(screen_, ddb, 0, 3, nullptr, Info(info), DIB_RGB_COLORS), 0);
  EXPECT_EQ(Info(info)->bmiHeader.biSizeImage, 0u);
}

// A picture of runs of every length and of noise, wide and tall enough to be converted in
// several bands, through the default palette: the stream decodes to the very colours that
// uncompressed bits of the same depth show.
TEST_F(RleEncodeTest, StreamsHoldThePixelsOfUncompressedBits) {
  constexpr int kWidth = 4096;
  constexpr int kHeight = 300;
  const std::vector<uint8_t> dib = testing_support::PackedDib({kWidth, kHeight, 24, {}}, [](int x, int y) {
    const uint32_t step = static_cast<uint32_t>(x) / (1 + static_cast<uint32_t>(y % 11) * 37);
    const uint32_t noise = (static_cast<uint32_t>(x) * 2654435761u) >> 8;
    return y % 5 == 0 ? noise & 0xFFFFFF : (step * 0x3F1D2B + static_cast<uint32_t>(y)) & 0xFFFFFF;
  });
  const HBITMAP ddb = keep(CreateDIBitmap(screen_, &testing_support::InfoOf(dib)->bmiHeader, CBM_INIT,
                                          testing_support::BitsOf(dib), testing_support::InfoOf(dib), DIB_RGB_COLORS));
  for (const WORD depth : {WORD{8}, WORD{4}}) {
    SCOPED_TRACE(depth);
    std::vector<uint8_t> info;
    const std::string stream = encode(ddb, depth, kWidth, kHeight, info);
    std::vector<uint8_t> plain_info = Header(depth, kWidth, kHeight);
    Info(plain_info)->bmiHeader.biCompression = BI_RGB;
    std::string plain(static_cast<std::size_t>((kWidth * depth + 31) / 32 * 4 * kHeight), '\0');
    ASSERT_EQ(GetDIBits(screen_, ddb, 0, kHeight, plain.data(), Info(plain_info), DIB_RGB_COLORS), kHeight);
    EXPECT_LT(stream.size(), plain.size()) << "runs make the stream shorter";
    EXPECT_TRUE(Decode(info, stream, kWidth, kHeight) == Decode(plain_info, plain, kWidth, kHeight));
  }
}

}  // namespace
