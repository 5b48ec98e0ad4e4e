// dibtool copy, expand, crop and convert: one BMP file into another.
#include "dib/dib.h"
#include "tests/support/packed_dib.h"
#include "tests/tools/dibtool_fixture.h"

namespace {

using testing_support::LoadedDib;
using testing_support::ToolRun;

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

  const ToolRun refused = dibtool("expand " + corpus("g_pal8") + " " + output());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "Lumidor: Warnung: Es liegt keine RLE-Bitmap vor!\n");
}

TEST_F(DibtoolTransformTest, CropCutsTheRectangleCountedFromTheBottomLeft) {
  const ToolRun run = dibtool("crop " + corpus("g_rgb24") + " " + output() + " 2 1 5 3");
  EXPECT_EQ(run.status, 0) << run.err;
  const LoadedDib crop = Read(output());
  ASSERT_NE(crop.handle, 0);
  EXPECT_EQ(crop.header.biWidth, 5);
  EXPECT_EQ(crop.header.biHeight, 3);
  const LoadedDib source = Read(corpus("g_rgb24"));
  const size_t sourceRow = (source.header.biWidth * 3 + 3) / 4 * 4;
  EXPECT_EQ(crop.bits().substr(0, 15), source.bits().substr(sourceRow + 6, 15));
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
  EXPECT_EQ(converted.bits().substr(0, 3), std::string({static_cast<char>(color.rgbBlue),
                                                         static_cast<char>(color.rgbGreen),
                                                         static_cast<char>(color.rgbRed)}));

  const ToolRun rle = dibtool("convert " + corpus("g_pal8") + " " + output() + " --bpp 8 --rle8");
  EXPECT_EQ(rle.status, 1);
  EXPECT_EQ(rle.err, "Lumidor: Warnung: Fehler in GetDIBits bei RLE-DIBs!\n");
}

TEST_F(DibtoolTransformTest, WrongArgumentsAreUsageErrors) {
  const std::string files = corpus("g_pal8") + " " + output();
  for (const std::string& args : std::vector<std::string>{"copy " + corpus("g_pal8"), "expand", "crop " + files + " 1 2 3",
                                 "crop " + files + " 1 2 3 x", "crop " + files + " 1 2 3 70000",
                                 "convert " + files, "convert " + files + " --bpp 3",
                                 "convert " + files + " --bpp 4 --rle8", "convert " + files + " --bpp 8 --zip"}) {
    EXPECT_EQ(dibtool(args).status, 2) << args;
  }
}

}  // namespace
