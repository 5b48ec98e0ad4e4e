// dibtool render and the palette in dibtool info.
#include <cstring>

#include "tests/support/reference_picture.h"
#include "tests/tools/dibtool_fixture.h"
#include "win16/gdi.h"

namespace {

using testing_support::DibtoolTest;
using testing_support::ToolRun;

// The pixels of a 24-bit BMP file as red, green, blue bytes, top row first.
std::string RenderedPixels(const std::filesystem::path& path) {
  // Expects an uncompressed 24-bit file without a colour table, whose pixels start at byte 14 + 40
  // = 54.
  const std::string file = testing_support::ReadFileBytes(path);
  BITMAPINFOHEADER header;
  // Copied out because the bytes at offset 14 of a string need not be aligned for the struct.
  std::memcpy(&header, file.data() + 14, sizeof(header));
  // Rows are padded to a multiple of 4 bytes: 127 pixels take 381 bytes and are stored in 384.
  const std::size_t row = (static_cast<std::size_t>(header.biWidth) * 3 + 3) / 4 * 4;
  std::string rgb;
  // The bottom row is stored first, so counting down from the last one gives the top row first. y
  // must be signed for the loop to end after row 0.
  for (LONG y = header.biHeight - 1; y >= 0; --y)
    for (LONG x = 0; x < header.biWidth; ++x) {
      const char* pixel = file.data() + 54 + static_cast<std::size_t>(y) * row + 3 * static_cast<std::size_t>(x);
      // Stored as blue, green, red; turned round to match the reference pictures.
      rgb += {pixel[2], pixel[1], pixel[0]};
    }
  return rgb;
}

TEST_F(DibtoolTest, RenderDrawsTheImageAsTheLibraryDrawsIt) {
  for (const char* name : {"g_pal1bg", "g_pal8os2", "g_pal8rle", "g_rgb24"}) {
    const auto out = scratch() / (std::string(name) + ".bmp");
    const ToolRun run = dibtool("render " + corpus(name) + " " + out.string());
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_EQ(run.err, "") << name;
    const testing_support::Picture reference =
        testing_support::ReadPpm(testing_support::CorpusFile("ref/" + std::string(name) + ".ppm"));
    // Compares every byte, so a single pixel that is off by one level fails.
    EXPECT_EQ(RenderedPixels(out), reference.rgb) << name;
  }
}

TEST_F(DibtoolTest, RenderStretchesToTheSizeAsked) {
  const auto out = scratch() / "big.bmp";
  ASSERT_EQ(dibtool("render " + corpus("g_rgb24") + " " + out.string() + " --stretch 254x32").status, 0);
  const std::string file = testing_support::ReadFileBytes(out);
  BITMAPINFOHEADER header;
  std::memcpy(&header, file.data() + 14, sizeof(header));
  EXPECT_EQ(header.biWidth, 254);
  EXPECT_EQ(header.biHeight, 32);
  EXPECT_EQ(header.biBitCount, 24);
  // A bad size and a missing OUT are usage errors, with status 2; an image that the library
  // refuses, as below, gives status 1.
  EXPECT_EQ(dibtool("render " + corpus("g_rgb24") + " " + out.string() + " --stretch 0x5").status, 2);
  EXPECT_EQ(dibtool("render " + corpus("g_rgb24")).status, 2);
  const ToolRun refused = dibtool("render " + corpus("g_rgb32") + " " + out.string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "dibtool: " + corpus("g_rgb32") + ": Unbekanntes Format!\n");
}

TEST_F(DibtoolTest, InfoShowsThePaletteTheLibraryBuilds) {
  EXPECT_NE(dibtool("info " + corpus("g_pal1")).out.find("\"palette\": [[0, 0, 0], [255, 255, 255]]"),
            std::string::npos);
  const std::string cube = dibtool("info " + corpus("g_rgb24")).out;
  // Red counts up first, in steps of 32. A 24-bit image gets this palette from the library, not
  // from colours of its own.
  EXPECT_NE(cube.find("\"palette\": [[0, 0, 0], [32, 0, 0], "), std::string::npos) << "the colour cube";
}

}  // namespace
