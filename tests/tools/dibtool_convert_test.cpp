// dibtool convert to fewer bits than the image has: a colour table chosen for the image (or
// given), each pixel its nearest entry; and the conversions that cannot be made, refused.
#include <compare>
#include <set>

#include "dib/dib.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/packed_dib.h"
#include "tests/tools/dibtool_fixture.h"

namespace {

using testing_support::BmpFile;
using testing_support::LoadedDib;
using testing_support::ToolRun;

struct Rgb {
  int red, green, blue;
  // Compares red, then green, then blue. The set of colours in a test below needs this order, and
  // its comparison the equality that comes with it.
  auto operator<=>(const Rgb&) const = default;
};

// Judges images by what they show, not by their bytes: each one goes through dibtool render first,
// so pictures of different depths and compressions can be compared pixel by pixel.
class DibtoolConvertTest : public testing_support::DibtoolTest {
 protected:
  std::string at(const std::string& name) const { return (scratch() / name).string(); }
  static std::string photo(const std::string& name) {
    return testing_support::CorpusFile("photo/" + name + ".bmp").string();
  }

  // The image's pixels as the library draws them, top row first.
  std::vector<Rgb> pixels(const std::string& path) const {
    // Each call overwrites the same file. That is harmless because the pixels are copied into the
    // result before the function returns.
    const std::string drawn = at("drawn.bmp");
    // An EXPECT because gtest's ASSERT macros return without a value, which a function with a
    // result cannot do.
    EXPECT_EQ(dibtool("render " + path + " " + drawn).status, 0) << path;
    const LoadedDib dib(ReadDIB(drawn.c_str()));
    const auto width = static_cast<std::size_t>(dib.header.biWidth);
    const auto height = static_cast<std::size_t>(dib.header.biHeight);
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) / 4 * 4 = 16.
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    const std::string bits = dib.bits();
    std::vector<Rgb> rgb;
    // The bits hold the bottom row first, so y runs from height - 1 down to 0. The test comes
    // before the decrement takes effect, which lets an unsigned y stop after row 0.
    for (std::size_t y = height; y-- > 0;)
      for (std::size_t x = 0; x < width; ++x) {
        // Read as unsigned bytes: through a signed char, 0xFF would become -1 instead of 255.
        const auto* p = reinterpret_cast<const uint8_t*>(bits.data() + y * stride + 3 * x);
        // The file stores blue, green, red.
        rgb.push_back({p[2], p[1], p[0]});
      }
    return rgb;
  }

  // The mean squared error of each channel, summed over the three.
  double error_of(const std::string& converted, const std::string& original) const {
    const std::vector<Rgb> a = pixels(converted), b = pixels(original);
    EXPECT_EQ(a.size(), b.size());
    double sum = 0;
    // A difference in size is already reported above; the double bound keeps the loop inside the
    // shorter picture.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      const int red = a[i].red - b[i].red, green = a[i].green - b[i].green, blue = a[i].blue - b[i].blue;
      sum += red * red + green * green + blue * blue;
    }
    // Divides by the number of channel values, not of pixels: a picture off by 10 in every channel
    // gives 100, one off by 10 in red alone 33.3. Two empty pictures give 0 / 0, a NaN that fails
    // each comparison the tests make.
    return sum / static_cast<double>(a.size() * 3);
  }
};

TEST_F(DibtoolConvertTest, FewerBitsOfAPhotographKeepThePictureAsWellAsQuantizeDoes) {
  const std::string cat = photo("chelsea_24");
  for (const char* dither : {"", " --dither"}) {
    SCOPED_TRACE(dither);
    // quantize on the same photograph, dithered or not like the conversion, is the yardstick, so
    // the limit follows what the picture allows.
    ASSERT_EQ(dibtool("quantize " + cat + " " + at("q16.bmp") + " --colors 16" + dither).status, 0);
    const double quantized = error_of(at("q16.bmp"), cat);
    const ToolRun run = dibtool("convert " + cat + " " + at("c4.bmp") + " --bpp 4" + dither);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The depth is read from the converted file itself, because the rendered picture would look
    // the same at any depth that holds its colours.
    const LoadedDib converted(ReadDIB(at("c4.bmp").c_str()));
    EXPECT_EQ(converted.header.biBitCount, 4);
    const double error = error_of(at("c4.bmp"), cat);
    // The conversion may be a tenth worse: if quantize reaches 100, up to 110 passes. The fixed
    // limit below catches the case where both are poor together.
    EXPECT_LE(error, 1.1 * quantized) << "quantize --colors 16: " << quantized;
    EXPECT_LT(error, 150) << "a picture of the cat, not a red one";
  }
  ASSERT_EQ(dibtool("quantize " + cat + " " + at("q256.bmp")).status, 0);
  ASSERT_EQ(dibtool("convert " + cat + " " + at("c8.bmp") + " --bpp 8").status, 0);
  EXPECT_LE(error_of(at("c8.bmp"), cat), 1.1 * error_of(at("q256.bmp"), cat));
}

TEST_F(DibtoolConvertTest, OneBitOfAPhotographIsBlackAndWhiteAndAGreyPhotoKeepsItsGreys) {
  for (const char* options : {"--bpp 1", "--bpp 1 --dither"}) {
    SCOPED_TRACE(options);
    ASSERT_EQ(dibtool("convert " + photo("chelsea_24") + " " + at("c1.bmp") + " " + options).status, 0);
    const std::vector<Rgb> shown = pixels(at("c1.bmp"));
    std::size_t black = 0, white = 0;
    for (const Rgb& pixel : shown) {
      // Each comparison counts as 0 or 1. A sum of 0 needs all three channels at 0, and 765 needs
      // all three at 255.
      black += pixel.red + pixel.green + pixel.blue == 0;
      white += pixel.red + pixel.green + pixel.blue == 3 * 255;
    }
    // The two counts add up to all pixels only if no third colour occurs.
    EXPECT_EQ(black + white, shown.size());
    // A picture entirely black or entirely white would pass the sum above, so each colour must
    // cover more than a tenth.
    EXPECT_GT(black, shown.size() / 10);
    EXPECT_GT(white, shown.size() / 10);
  }
  // The grey photograph's 16 greys spread over its own range, not the darkest 16 levels.
  const std::string grey = photo("chelsea_grey8");
  ASSERT_EQ(dibtool("convert " + grey + " " + at("g4.bmp") + " --bpp 4").status, 0);
  // Sixteen greys spread evenly over 0 to 255 stand 17 apart, and rounding to the nearest gives a
  // mean squared error of about 17 * 17 / 12 = 24. The limit of 30 leaves a little room above
  // that.
  EXPECT_LT(error_of(at("g4.bmp"), grey), 30);
}

TEST_F(DibtoolConvertTest, AnImageOfFewColoursKeepsThemExactly) {
  BmpFile two;  // red and blue stripes at 24 bits
  two.info.biWidth = 8;
  two.info.biHeight = 2;
  two.info.biBitCount = 24;
  // The explicit length of 3 keeps the zero bytes, at which a plain literal would end. Bytes are
  // blue, green, red, so even pixels are red. A row of 8 pixels is 24 bytes and needs no padding,
  // so 16 pixels in one go fill both rows.
  for (int i = 0; i < 16; ++i) two.bits += i % 2 ? std::string("\xFF\0\0", 3) : std::string("\0\0\xFF", 3);
  const std::string stripes = write_file("stripes.bmp", two.bytes()).string();
  for (const char* depth : {"1", "4", "8"}) {
    SCOPED_TRACE(depth);
    ASSERT_EQ(dibtool("convert " + stripes + " " + at("out.bmp") + " --bpp " + depth).status, 0);
    // Exactly 0, also at 1 bit, where the table has room for just these two colours and black and
    // white would fail.
    EXPECT_EQ(error_of(at("out.bmp"), stripes), 0);
  }
}

TEST_F(DibtoolConvertTest, APaletteGivenIsUsedAsItIs) {
  BmpFile table;  // a 4-bit image whose table holds three greys
  table.info.biWidth = 1;
  table.info.biHeight = 1;
  table.info.biBitCount = 4;
  table.info.biClrUsed = 3;
  table.colors = {{0, 0, 0, 0}, {128, 128, 128, 0}, {255, 255, 255, 0}};
  // One pixel of 4 bits still takes a whole row of 4 bytes.
  table.bits = std::string(4, '\0');
  const std::string greys = write_file("greys.bmp", table.bytes()).string();
  for (const char* options : {"--bpp 4", "--bpp 8 --rle8", "--bpp 4 --dither"}) {
    SCOPED_TRACE(options);
    const ToolRun run =
        dibtool("convert " + photo("chelsea_24") + " " + at("out.bmp") + " " + options + " --palette " + greys);
    ASSERT_EQ(run.status, 0) << run.err;
    const LoadedDib out(ReadDIB(at("out.bmp").c_str()));
    // The table keeps its three entries and is not filled up to the 16 or 256 that the depth could
    // index.
    ASSERT_EQ(GetColorsInPalette(&out.header), 3);
    std::set<Rgb> colours;
    for (const Rgb& pixel : pixels(at("out.bmp"))) colours.insert(pixel);
    // Equality of the sets asks two things: no colour outside the given table appears, and each of
    // its three greys is used somewhere.
    EXPECT_EQ(colours, (std::set<Rgb>{{0, 0, 0}, {128, 128, 128}, {255, 255, 255}}));
  }
}

TEST_F(DibtoolConvertTest, AConversionThatCannotBeMadeIsRefusedAndSaysWhy) {
  const std::string cat = photo("chelsea_24"), out = at("out.bmp");
  const struct {
    std::string args;
    // In these cases 2 stands for a command line wrong in itself, and 1 for one that fails on what
    // the palette file holds.
    int status;
    std::string message;  // the first line of standard error
  } cases[] = {
      {"convert " + cat + " " + out + " --bpp 7", 2, "dibtool convert: --bpp takes 0, 1, 4, 8 or 24, not '7'"},
      {"convert " + cat + " " + out, 2, "dibtool convert: --bpp N is missing: 0, 1, 4, 8 or 24"},
      {"convert " + cat + " " + out + " --bpp 8 --rle4", 2, "dibtool convert: --rle4 wants --bpp 4, not --bpp 8"},
      {"convert " + cat + " " + out + " --bpp 24 --palette " + corpus("g_pal4"), 2,
       "dibtool convert: --palette wants --bpp 1, 4 or 8, the depths with a colour table, not --bpp 24"},
      {"convert " + cat + " " + out + " --bpp 4 --palette " + corpus("g_pal8"), 1,
       "dibtool: " + corpus("g_pal8") + ": its colour table has 252 entries, more than 16 that --bpp 4 can index"},
      {"convert " + cat + " " + out + " --bpp 4 --palette " + cat, 1,
       "dibtool: " + cat + ": has no colour table to give --palette"},
      {"convert " + cat + " " + out + " --bpp 4 --zip", 2,
       "dibtool convert: unknown option '--zip'; it takes only --bpp N, --rle8, --rle4, --dither, --palette FILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolRun run = dibtool(c.args);
    EXPECT_EQ(run.status, c.status);
    // Only the first line counts, so anything printed after it does not matter here. Without a
    // newline, find gives npos and the whole text is compared.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
    // All cases name the same output, so a file written by one would fail the later ones too; the
    // first failure is the one to look at.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
