// dibtool as its users run it: output, warnings on standard error, exit status.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "tests/support/reference_picture.h"
#include "tests/support/test_environment.h"
#include "win16/gdi.h"

namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// The pixels of a 24-bit BMP file as red, green, blue bytes, top row first.
std::string RenderedPixels(const std::filesystem::path& path) {
  const std::string file = testing_support::ReadFileBytes(path);
  BITMAPINFOHEADER header;
  std::memcpy(&header, file.data() + 14, sizeof(header));
  const std::size_t row = (static_cast<std::size_t>(header.biWidth) * 3 + 3) / 4 * 4;
  std::string rgb;
  for (LONG y = header.biHeight - 1; y >= 0; --y)
    for (LONG x = 0; x < header.biWidth; ++x) {
      const char* pixel = file.data() + 54 + static_cast<std::size_t>(y) * row + 3 * static_cast<std::size_t>(x);
      rgb += {pixel[2], pixel[1], pixel[0]};
    }
  return rgb;
}

class DibtoolTest : public testing_support::PlatformTest {
 protected:
  ToolRun dibtool(const std::string& args) const {
    const auto err_file = scratch() / "stderr.txt";
    const std::string command = std::string(DIBTOOL_PATH) + " " + args + " 2>" + err_file.string();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> chunk;
    while (const size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    return {WEXITSTATUS(status), out, testing_support::ReadFileBytes(err_file)};
  }
  static std::string corpus(const std::string& name) {
    return testing_support::CorpusFile("bmp/" + name + ".bmp").string();
  }
};

TEST_F(DibtoolTest, InfoPrintsTheStoredHeaderAsOneJsonObject) {
  const ToolRun run = dibtool("info " + corpus("g_pal8os2"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string expected_start =
            "{\"isBMPFile\": 1, \"header\": {\"biSize\": 40, \"biWidth\": 127, \"biHeight\": 64, \"biPlanes\": 1, "
            "\"biBitCount\": 8, \"biCompression\": 0, \"biSizeImage\": 8192, \"biXPelsPerMeter\": 2953, "
            "\"biYPelsPerMeter\": 2953, \"biClrUsed\": 256, \"biClrImportant\": 0}, \"colors\": 256, \"colorTable\": [[0";
  EXPECT_TRUE(run.out.starts_with(expected_start)) << run.out.substr(0, 300);
  EXPECT_NE(run.out.find("\"blockSize\": 9256"), std::string::npos) << run.out.substr(run.out.size() - 40);
}

TEST_F(DibtoolTest, ARefusedFileGivesItsWarningsInUtf8AndStatusOne) {
  const ToolRun run = dibtool("info " + corpus("b_reallybig"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "{\"isBMPFile\": 1, \"header\": null}\n");
  EXPECT_EQ(run.err, "Lumidor: Warnung: Zu wenig Speicher!\nLumidor: Warnung: Fehler beim Lesen der BMP-Datei!\n");
  const ToolRun missing = dibtool("check " + (scratch() / "none.bmp").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "{\"isBMPFile\": 0}\n");
  EXPECT_EQ(missing.err, "Lumidor: Warnung: Fehler beim \xC3\x96" "ffnen der Datei!\n");
}

TEST_F(DibtoolTest, CheckAcceptsABmpHeader) {
  const ToolRun run = dibtool("check " + corpus("g_rgb24"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"isBMPFile\": 1}\n");
}

TEST_F(DibtoolTest, WrongUsageGivesStatusTwoAndHelpGivesZero) {
  EXPECT_EQ(dibtool("").status, 2);
  EXPECT_EQ(dibtool("frobnicate x").status, 2);
  const ToolRun no_file = dibtool("info");
  EXPECT_EQ(no_file.status, 2);
  EXPECT_NE(no_file.err.find("usage: dibtool info FILE"), std::string::npos);
  const ToolRun help = dibtool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("info"), std::string::npos);
}

TEST_F(DibtoolTest, RenderDrawsTheImageAsTheLibraryDrawsIt) {
  for (const char* name : {"g_pal1bg", "g_pal8os2", "g_pal8rle", "g_rgb24"}) {
    const auto out = scratch() / (std::string(name) + ".bmp");
    const ToolRun run = dibtool("render " + corpus(name) + " " + out.string());
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_EQ(run.err, "") << name;
    const testing_support::Picture reference =
        testing_support::ReadPpm(testing_support::CorpusFile("ref/" + std::string(name) + ".ppm"));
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
  EXPECT_EQ(dibtool("render " + corpus("g_rgb24") + " " + out.string() + " --stretch 0x5").status, 2);
  EXPECT_EQ(dibtool("render " + corpus("g_rgb24")).status, 2);
  const ToolRun refused = dibtool("render " + corpus("g_rgb32") + " " + out.string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("Lumidor: Warnung: Fehler beim Lesen der BMP-Datei!"), std::string::npos);
}

TEST_F(DibtoolTest, InfoShowsThePaletteTheLibraryBuilds) {
  EXPECT_NE(dibtool("info " + corpus("g_pal1")).out.find("\"palette\": [[0, 0, 0], [255, 255, 255]]"), std::string::npos);
  const std::string cube = dibtool("info " + corpus("g_rgb24")).out;
  EXPECT_NE(cube.find("\"palette\": [[0, 0, 0], [32, 0, 0], "), std::string::npos) << "the colour cube";
}

}  // namespace
