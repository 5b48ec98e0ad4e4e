// dibtool copy, expand, crop and convert: one BMP file into another.
#include "dib/dib.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/packed_dib.h"
#include "tests/tools/dibtool_fixture.h"

namespace {

using testing_support::LoadedDib;
using testing_support::ToolRun;

// Runs dibtool on corpus images and on built ones, and judges each run by its exit status, its
// standard error and the image it writes. A command writes to output(), Read loads that file
// through ReadDIB, and the result is compared with the source or with a twin image from the
// corpus. The runs of a test share that one path, so Read shows the last image written there.
// Status 0 stands for success, 1 for a file the command cannot use and 2 for wrong arguments.
class DibtoolTransformTest : public testing_support::DibtoolTest {
 protected:
  std::string output() const { return (scratch() / "out.bmp").string(); }
  static LoadedDib Read(const std::string& path) { return LoadedDib(ReadDIB(path.c_str())); }
};

TEST_F(DibtoolTransformTest, CopyWritesTheSameImage) {
  const ToolRun run = dibtool("copy " + corpus("g_pal8") + " " + output());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Read(output()).block, Read(corpus("g_pal8")).block);
}

TEST_F(DibtoolTransformTest, ExpandWritesTheRunLengthImageUncompressed) {
  const ToolRun run = dibtool("expand " + corpus("g_pal4rle") + " " + output());
  EXPECT_EQ(run.status, 0) << run.err;
  const LoadedDib expanded = Read(output());
  ASSERT_NE(expanded.handle, 0);
  EXPECT_EQ(expanded.header.biCompression, BI_RGB);
  EXPECT_EQ(expanded.bits(), Read(corpus("g_pal4")).bits()) << "the same picture stored uncompressed";

  // The arguments are well formed and only the file is unsuitable, hence status 1 and a message
  // that names the file, without the usage text.
  const ToolRun refused = dibtool("expand " + corpus("g_pal8") + " " + output());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "dibtool: " + corpus("g_pal8") + ": Es liegt keine RLE-Bitmap vor!\n");
}

TEST_F(DibtoolTransformTest, CropCutsTheRectangleCountedFromTheBottomLeft) {
  const ToolRun run = dibtool("crop " + corpus("g_rgb24") + " " + output() + " 2 1 5 3");
  EXPECT_EQ(run.status, 0) << run.err;
  const LoadedDib crop = Read(output());
  ASSERT_NE(crop.handle, 0);
  EXPECT_EQ(crop.header.biWidth, 5);
  EXPECT_EQ(crop.header.biHeight, 3);
  const LoadedDib source = Read(corpus("g_rgb24"));
  // Rows are padded to a multiple of 4 bytes: a width of 5 would give (15 + 3) / 4 * 4 = 16.
  const size_t sourceRow = (source.header.biWidth * 3 + 3) / 4 * 4;
  // Rows are stored bottom first, so Y = 1 skips one source row and X = 2 skips another 2 * 3 = 6
  // bytes. The 15 bytes are the crop's 5 pixels; the sixteenth byte of its row is padding and
  // stays out of the comparison.
  EXPECT_EQ(crop.bits().substr(0, 15), source.bits().substr(sourceRow + 6, 15));
}

// Monochrome images with a side past the 16-bit coordinates, for the driver's limits.
std::string MonochromeBmp(LONG width, LONG height) {
  testing_support::BmpFile bmp;
  bmp.info = {40, width, height, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
  bmp.file.bfOffBits = 14 + 40 + 8;
  bmp.colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  // A row takes whole 32-bit words: 40000 pixels give 40031 / 32 * 4 = 5000 bytes, 2 pixels give
  // 4.
  bmp.bits.assign(static_cast<size_t>((width + 31) / 32 * 4 * height), '\x55');
  return bmp.bytes();
}

TEST_F(DibtoolTransformTest, CropTakesTheRectanglesTheLibraryMakesAndNamesTheLimitOfOthers) {
  const std::string wide = write_file("wide.bmp", MonochromeBmp(40000, 2)).string();
  const std::string tall = write_file("tall.bmp", MonochromeBmp(2, 40000)).string();
  // The rectangles come in pairs around a limit: 32000 + 767 = 32767 is the last edge accepted at
  // 1 bit, and 768 goes one past it.
  const struct {
    std::string source;
    const char* rectangle;
    int status;
    const char* message;  // what standard error starts with
  } cases[] = {
      {wide, "32000 0 767 2", 0, ""},
      {wide, "32000 0 768 2", 2, "dibtool crop: X + W reach past column 32767 of the image, the last at 1 bit\n"},
      {tall, "0 32000 2 767", 0, ""},
      {tall, "0 32000 2 768", 2, "dibtool crop: Y + H reach past row 32767 of the image, the last at 1 bit\n"},
      // Edges beyond a small image are clipped to it, so only the height itself is bounded.
      {corpus("g_pal8"), "60000 60000 10 32767", 0, ""},
      {corpus("g_pal8"), "0 0 1 32768", 2, "dibtool crop: H is more than 32767, the largest height at 8 bits\n"},
      // 24-bit rows are copied by hand: no coordinate limit, only the block's size.
      {corpus("g_rgb24"), "0 0 40000 1", 0, ""},
      {corpus("g_rgb24"), "0 0 65535 65535 --max-pixels 5000000000", 2,
       "dibtool crop: a W x H image at 24 bits takes more than 4 GiB\n"},
      {corpus("g_rgb24"), "0 0 1 65536", 2, "dibtool crop: H must be a whole number from 0 to 65535\n"},
      {corpus("g_rgb24"), "-1 0 1 1", 2, "dibtool crop: X must be a whole number from 0 to 65535\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rectangle);
    const ToolRun run = dibtool("crop " + c.source + " " + output() + " " + c.rectangle);
    EXPECT_EQ(run.status, c.status) << run.err;
    // An empty message matches any text, so the accepted rectangles are judged by their status
    // alone.
    EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
    if (c.status == 2) {
      EXPECT_NE(run.err.find("usage: dibtool crop"), std::string::npos) << run.err;
    }
  }
}

TEST_F(DibtoolTransformTest, ConvertGoesThroughADeviceBitmapAtTheDepthAsked) {
  const ToolRun run = dibtool("convert " + corpus("g_pal8") + " " + output() + " --bpp 24");
  EXPECT_EQ(run.status, 0) << run.err;
  const LoadedDib converted = Read(output());
  ASSERT_NE(converted.handle, 0);
  EXPECT_EQ(converted.header.biBitCount, 24);
  const LoadedDib source = Read(corpus("g_pal8"));
  EXPECT_EQ(converted.header.biWidth, source.header.biWidth);
  // The bottom left pixel keeps its colour.
  const RGBQUAD color = source.colors()[static_cast<BYTE>(source.bits()[0])];
  // A 24-bit pixel is stored blue, green, red, so the first three bytes are the bottom left pixel.
  // The source's first byte is that pixel's index, cast to BYTE so that an index above 127 does
  // not turn negative.
  EXPECT_EQ(converted.bits().substr(0, 3),
            std::string({static_cast<char>(color.rgbBlue), static_cast<char>(color.rgbGreen),
                         static_cast<char>(color.rgbRed)}));
}

TEST_F(DibtoolTransformTest, ConvertWritesRunLengthImagesThatExpandToTheSamePixels) {
  // A second path, since expand reads the compressed image from output().
  const std::string expanded = (scratch() / "expanded.bmp").string();
  const struct {
    const char* source;
    const char* options;
    DWORD compression;
  } cases[] = {{"g_pal8", "--bpp 8 --rle8", BI_RLE8}, {"g_pal4", "--bpp 4 --rle4", BI_RLE4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const ToolRun run = dibtool("convert " + corpus(c.source) + " " + output() + " " + c.options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const LoadedDib source = Read(corpus(c.source));
    const LoadedDib compressed = Read(output());
    ASSERT_NE(compressed.handle, 0);
    EXPECT_EQ(compressed.header.biCompression, c.compression);
    // The source's header must state its size: against a 0 there this comparison would fail.
    EXPECT_LT(compressed.header.biSizeImage, source.header.biSizeImage) << "the picture's runs are encoded";
    EXPECT_EQ(dibtool("check " + output()).status, 0);
    EXPECT_EQ(dibtool("expand " + output() + " " + expanded).status, 0);
    // The bits hold indices, not colours, so this passes only if the conversion also keeps the
    // order of the colour table.
    EXPECT_EQ(Read(expanded).bits(), source.bits()) << "every pixel keeps its index";
  }
}

TEST_F(DibtoolTransformTest, WrongArgumentsAreUsageErrors) {
  const std::string files = corpus("g_pal8") + " " + output();
  // Each line breaks one rule: a missing file or number, a number that is none or exceeds 65535,
  // no depth or an impossible one, run-length coding that does not fit the depth, an unknown
  // option.
  for (const std::string& args : std::vector<std::string>{
           "copy " + corpus("g_pal8"), "expand", "crop " + files + " 1 2 3", "crop " + files + " 1 2 3 x",
           "crop " + files + " 1 2 3 70000", "convert " + files, "convert " + files + " --bpp 3",
           "convert " + files + " --bpp 4 --rle8", "convert " + files + " --bpp 8 --zip"}) {
    EXPECT_EQ(dibtool(args).status, 2) << args;
  }
}

}  // namespace
