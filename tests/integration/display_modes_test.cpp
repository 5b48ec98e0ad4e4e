// The whole program on the headless host in each display mode: what its snapshots show.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "app/start_up.h"
#include "gdi/static_colors.h"
#include "gdi/surface.h"
#include "platform/user_diagnostics.h"
#include "shell/scrnsave.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/program_data.h"
#include "tests/support/test_environment.h"

namespace {

// The colours of a snapshot as written: a bottom-up 24-bit BMP.
std::multiset<uint32_t> SnapshotColours(const std::filesystem::path& file) {
  // The result is a multiset because one test compares how many pixels have a colour. A file that
  // is too short gives an empty one, so the tests check for 640 x 480 entries before they look at
  // the colours.
  const std::string bytes = testing_support::ReadFileBytes(file);
  std::multiset<uint32_t> colours;
  // 54 bytes are the file header of 14 and the info header of 40. Width and height are at 18 and
  // 22, offsets not aligned for an int32_t, hence the memcpy.
  if (bytes.size() < 54) return colours;
  int32_t width = 0, height = 0;
  std::memcpy(&width, bytes.data() + 18, 4);
  std::memcpy(&height, bytes.data() + 22, 4);
  // Rows are padded to a multiple of four bytes: a width of 3 gives (9 + 3) & ~3 = 12, and a width
  // of 640 stays at 1920.
  const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  if (bytes.size() < 54 + row * static_cast<std::size_t>(height)) return colours;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + 54 + y * row + x * 3;
      // The file stores blue, green, red, so this builds 0xRRGGBB, the form that QuadToRgb()
      // values are compared with. The order of the rows does not matter to a count of colours.
      colours.insert(p[0] | (p[1] << 8) | (p[2] << 16));
    }
  return colours;
}

// Taken from the starting palette at the static indices only. Being a set, it holds a colour once
// even if two entries share it.
std::set<uint32_t> StaticColours() {
  std::set<uint32_t> colours;
  const auto palette = platform::gdi::StartingSystemPalette();
  for (int i = 0; i < platform::gdi::kSystemPaletteSize; ++i)
    if (platform::gdi::IsStaticIndex(i)) colours.insert(platform::gdi::QuadToRgb(palette[static_cast<std::size_t>(i)]));
  return colours;
}

class DisplayModesRunTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // A directory of the test's own, empty until UseImage() writes control.ini, so a run does not
    // depend on settings left by another.
    windir_ = scratch() / "windir";
    std::filesystem::create_directories(windir_);
  }

  // Runs "quarle --headless --display MODE ... TAIL" in this process; its exit status.
  int Run(const std::string& mode, std::vector<std::string> more, const std::string& tail) {
    // The tail, /s for the saver or /c for its configuration, goes last, after the options of the
    // single test.
    std::vector<std::string> args{"--headless", "--display", mode, "--windir", windir_.string()};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(tail);
    // The program runs inside the test process, so what an earlier run left in its data and user
    // state has to be reset before it starts again.
    testing_support::ResetProgramData();
    platform::ResetUserState();
    std::ostringstream out, err;
    const int status = app::RunQuarle(args, WINMAIN, out, err);
    EXPECT_EQ(err.str(), "");
    return status;
  }

  // The saver's settings: the image in `bytes`.
  // ... and `more` lines of control.ini.
  void UseImage(const std::string& bytes, const std::string& more = "") {
    // The lines in more follow FileName directly and so still belong to the saver's section until
    // they open another. The stream is a temporary: it is closed at the end of the statement, and
    // the file is complete before Run() reads it.
    std::ofstream(windir_ / "control.ini")
        << "[ScreenSaver.Quarle]\nFileName=" << write_file("image.bmp", bytes).string() << "\n"
        << more;
  }

  std::filesystem::path windir_;
};

// An 8-bit image `width` wide whose columns show its `count` colours in turn.
std::string ColumnsImage(const std::vector<RGBQUAD>& colors, int width, int height) {
  // Column x has the colour x % count in every row, so it makes no difference that a BMP stores
  // its rows bottom-up. The row is rounded up to four bytes, 201 to 204 for example, and filled
  // with zeros that are not part of the picture.
  testing_support::BmpFile bmp;
  bmp.info.biWidth = width;
  bmp.info.biHeight = height;
  bmp.info.biClrUsed = static_cast<DWORD>(colors.size());
  bmp.colors = colors;
  const int row = (width + 3) / 4 * 4;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < row; ++x) bmp.bits += static_cast<char>(x < width ? x % colors.size() : 0);
  return bmp.bytes();
}

TEST_F(DisplayModesRunTest, TheSaverOn256ColoursShowsEachOfTheImagesOwnColours) {
  // Two hundred colours, none of them static, that the image's palette realises in the foreground.
  std::vector<RGBQUAD> colors;
  // RGBQUAD starts with blue, then green and red. Green is i itself, so the 200 colours all
  // differ.
  for (int i = 0; i < 200; ++i)
    colors.push_back({static_cast<BYTE>(77 + i % 3), static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0});
  UseImage(ColumnsImage(colors, 200, 12));
  const auto snapshot = scratch() / "saver.bmp";
  // The snapshot is due at 1000 and the run ends at 1100, so the picture is taken before the
  // program stops.
  Run("vga256", {"--x", "100", "--snapshot", "1000:" + snapshot.string(), "--until", "1100"}, "/s");
  const std::multiset<uint32_t> shown = SnapshotColours(snapshot);
  ASSERT_EQ(shown.size(), 640u * 480u);
  int missing = 0;
  for (const RGBQUAD& color : colors)
    if (!shown.contains(platform::gdi::QuadToRgb(color))) ++missing;
  EXPECT_EQ(missing, 0) << "of the image's 200 colours";
  std::set<uint32_t> distinct(shown.begin(), shown.end());
  // Exactly one colour beyond the image's 200. Finding them all is not enough: an extra one would
  // mean that some pixels were shown in a colour that is not theirs.
  EXPECT_EQ(distinct.size(), 201u) << "the image's colours and the black around it";
}

TEST_F(DisplayModesRunTest, TheConfigurationDialogOn256ColoursIsInTheStaticColours) {
  const auto snapshot = scratch() / "dialog.bmp";
  Run("vga256", {"--snapshot", "500:" + snapshot.string(), "--until", "600"}, "/c");
  const std::multiset<uint32_t> shown = SnapshotColours(snapshot);
  ASSERT_EQ(shown.size(), 640u * 480u);
  const std::set<uint32_t> statics = StaticColours();
  std::set<uint32_t> distinct(shown.begin(), shown.end());
  // Every colour must be static, but a blank screen would pass that too, hence the lower limit on
  // their number below.
  for (const uint32_t colour : distinct) EXPECT_TRUE(statics.contains(colour)) << std::hex << colour;
  EXPECT_GE(distinct.size(), 3u) << "a dialog, not a blank screen";
}

// The password prompt takes the activation: the image's palette, realised in the background
// now, still finds its colours, and the prompt keeps to the static ones.
TEST_F(DisplayModesRunTest, ThePasswordPromptLeavesTheImageItsColours) {
  std::vector<RGBQUAD> colors;
  for (int i = 0; i < 200; ++i) colors.push_back({77, static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0});
  UseImage(ColumnsImage(colors, 200, 12), "PWProtected=1\n[ScreenSaver]\nPassword=abc\n");
  // The pointer's move at 1000 is what brings up the prompt, so one snapshot is taken before it,
  // at 900, and one well after it, at 2000.
  const auto script = write_file("input.txt", "1000 move 300 300\n");
  const auto before = scratch() / "before.bmp";
  const auto prompt = scratch() / "prompt.bmp";
  // Velocity and gravity of 0 keep the image in one place. Only then can the two snapshots be
  // compared colour by colour.
  Run("vga256",
      {"--x", "100", "--y", "150", "--velocity", "0", "--gravity", "0", "--script", script.string(), "--snapshot",
       "900:" + before.string(), "--snapshot", "2000:" + prompt.string(), "--until", "2100"},
      "/s");
  const std::multiset<uint32_t> shown_before = SnapshotColours(before);
  const std::multiset<uint32_t> shown = SnapshotColours(prompt);
  ASSERT_EQ(shown.size(), 640u * 480u);
  const std::set<uint32_t> statics = StaticColours();
  std::set<uint32_t> image_colours;
  for (const RGBQUAD& color : colors) image_colours.insert(platform::gdi::QuadToRgb(color));
  int visible = 0;
  for (const uint32_t colour : std::set<uint32_t>(shown.begin(), shown.end())) {
    EXPECT_TRUE(statics.contains(colour) || image_colours.contains(colour)) << std::hex << colour;
    // A static colour belongs to the prompt or the background, and its count may change between
    // the snapshots.
    if (!image_colours.contains(colour)) continue;
    ++visible;
    // Each colour fills one column of the image, only 12 rows high. The prompt is expected to hide
    // a column whole or not at all, so a colour still seen must have as many pixels as before.
    EXPECT_EQ(shown.count(colour), shown_before.count(colour))
        << "a column the prompt leaves whole: " << std::hex << colour;
  }
  // Both limits are needed: with no column left the loop would have checked nothing, and with all
  // 200 left the prompt would not have overlapped the image.
  EXPECT_GE(visible, 20) << "the columns of the image that the prompt leaves";
  EXPECT_LT(visible, 200) << "the prompt covers some";
  EXPECT_GT(shown.count(0x000080), 0u) << "the prompt's active caption";
}

}  // namespace
