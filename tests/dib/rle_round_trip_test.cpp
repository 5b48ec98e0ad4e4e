// Run-length images that the library makes: DDBtoDIB writes BI_RLE8 and BI_RLE4 streams that
// RLEtoDIB expands back to the same pixels, and the corpus's compressed files come through a
// decode, an encode and a second decode unchanged.
#include "dib/dib.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/packed_dib.h"
#include "tests/support/test_environment.h"

namespace {

using testing_support::CountingColors;
using testing_support::LoadedDib;

// The colour of every pixel of an uncompressed 4- or 8-bit packed DIB, bottom row first.
std::vector<uint32_t> PixelColors(const LoadedDib& dib) {
  const BITMAPINFOHEADER& bi = dib.header;
  const std::string bits = dib.bits();
  const size_t row = (bi.biWidth * bi.biBitCount + 31) / 32 * 4;
  std::vector<uint32_t> colors;
  for (LONG y = 0; y < bi.biHeight; ++y) {
    for (LONG x = 0; x < bi.biWidth; ++x) {
      const auto byte = static_cast<uint8_t>(bits[y * row + (bi.biBitCount == 8 ? x : x / 2)]);
      const uint8_t index = bi.biBitCount == 8 ? byte : x % 2 == 0 ? byte >> 4 : byte & 0x0F;
      const RGBQUAD c = dib.colors()[index];
      colors.push_back(static_cast<uint32_t>(c.rgbRed) << 16 | c.rgbGreen << 8 | c.rgbBlue);
    }
  }
  return colors;
}

// The image through a device bitmap and back at `nStyle`, through its own palette.
HGLOBAL Compress(HGLOBAL hDIB, WORD nBPP, WORD nStyle) {
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  const HBITMAP hDDB = DIBtoDDB(hDIB, hPal);
  const HGLOBAL hRLE = DDBtoDIB(hDDB, hPal, nBPP, nStyle);
  DeleteObject(hDDB);
  DeleteObject(hPal);
  return hRLE;
}

class RleRoundTripTest : public testing_support::PlatformTest {};

TEST_F(RleRoundTripTest, DDBtoDIBWritesStreamsThatExpandToThePixels) {
  for (const WORD depth : {WORD{8}, WORD{4}}) {
    SCOPED_TRACE(depth);
    const WORD style = depth == 8 ? BI_RLE8 : BI_RLE4;
    // 37 x 9: runs of every length up to a whole row, noise, and rows of odd length.
    const LONG width = 37, height = 9;
    const size_t row = (width * depth + 31) / 32 * 4;
    std::string bits(row * height, '\0');
    for (LONG y = 0; y < height; ++y)
      for (LONG x = 0; x < width; ++x) {
        const int index = y % 3 == 0 ? (x * 7 + y) % 16 : (x / (y + 1) + y) % 16;
        if (depth == 8)
          bits[y * row + x] = static_cast<char>(index);
        else
          bits[y * row + x / 2] = static_cast<char>(bits[y * row + x / 2] | (x % 2 == 0 ? index << 4 : index));
      }
    const BITMAPINFOHEADER header{40, width, height, 1, depth, BI_RGB, static_cast<DWORD>(bits.size()), 0, 0, 16, 0};
    const HGLOBAL hDIB = testing_support::MakePackedDIB(header, CountingColors(16), bits);
    const LoadedDib source(hDIB);
    const LoadedDib compressed(Compress(hDIB, depth, style));
    ASSERT_NE(compressed.handle, 0);
    EXPECT_EQ(compressed.header.biCompression, style);
    EXPECT_EQ(compressed.header.biBitCount, depth);
    EXPECT_EQ(compressed.block.size(),
              40u + 4 * GetColorsInPalette(&compressed.header) + compressed.header.biSizeImage);
    const LoadedDib expanded(RLEtoDIB(compressed.handle));
    ASSERT_NE(expanded.handle, 0);
    EXPECT_EQ(expanded.bits(), source.bits()) << "each pixel keeps its index";
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(RleRoundTripTest, CorpusStreamsDecodeEncodeAndDecodeUnchanged) {
  for (const char* name :
       {"g_pal4rle", "g_pal8rle", "q_pal4rlecut", "q_pal4rletrns", "q_pal8rlecut", "q_pal8rletrns"}) {
    SCOPED_TRACE(name);
    const std::string path = testing_support::CorpusFile(std::string("bmp/") + name + ".bmp").string();
    const LoadedDib file(ReadDIB(path.c_str()));
    ASSERT_NE(file.handle, 0);
    const WORD depth = file.header.biBitCount;
    const LoadedDib first(RLEtoDIB(file.handle));
    ASSERT_NE(first.handle, 0);
    const LoadedDib compressed(Compress(first.handle, depth, static_cast<WORD>(file.header.biCompression)));
    ASSERT_NE(compressed.handle, 0);
    EXPECT_EQ(compressed.header.biCompression, file.header.biCompression);
    const LoadedDib second(RLEtoDIB(compressed.handle));
    ASSERT_NE(second.handle, 0);
    EXPECT_TRUE(PixelColors(second) == PixelColors(first));
  }
}

}  // namespace
