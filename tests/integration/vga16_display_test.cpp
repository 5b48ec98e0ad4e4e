// The whole program on a 16-colour VGA display (--display vga16) on the headless host: every
// pixel it shows is one of the sixteen, the saver's image stays recognisable, and the dialogs
// look as they do in true colour.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "platform/user_diagnostics.h"
#include "shell/scrnsave.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_data.h"
#include "tests/support/test_environment.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Picture;

constexpr uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                               0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

bool IsVga(uint32_t rgb) { return std::find(std::begin(kVga), std::end(kVga), rgb) != std::end(kVga); }

uint32_t PixelOf(const Picture& picture, int x, int y) {
  const auto* p =
      reinterpret_cast<const uint8_t*>(picture.rgb.data()) + 3 * (static_cast<std::size_t>(y) * picture.width + x);
  return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

int Channel(uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); }

// Pixels of a snapshot that are not VGA colours, as "x,y=RRGGBB" for the first few.
std::string ForeignPixels(const Picture& picture) {
  std::ostringstream found;
  int count = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (const uint32_t rgb = PixelOf(picture, x, y); !IsVga(rgb) && count++ < 5)
        found << x << "," << y << "=" << std::hex << rgb << std::dec << " ";
  if (count > 5) found << "and " << count - 5 << " more";
  return found.str();
}

class Vga16DisplayTest : public testing_support::PlatformTest {
 protected:
  // The screen at `at_ms` of a headless run of `tail` on `display`.
  Picture Shoot(const std::string& display, const std::string& tail, const std::string& script, int at_ms) {
    const fs::path windir = scratch() / ("windir-" + display);
    fs::create_directories(windir);
    std::ofstream(windir / "control.ini") << settings_;
    const fs::path input = write_file("input-" + display + ".txt", script + "\n");
    const fs::path shot = scratch() / (display + tail.substr(1) + ".png");
    const std::vector<std::string> args{"--headless",   "--display",     display,
                                        "--windir",     windir.string(), "--script",
                                        input.string(), "--snapshot",    std::to_string(at_ms) + ":" + shot.string(),
                                        "--until",      "5000",          tail};
    testing_support::ResetProgramData();
    platform::ResetUserState();
    std::ostringstream out, err;
    app::RunQuarle(args, WINMAIN, out, err);
    EXPECT_EQ(err.str(), "");
    const std::string bytes = testing_support::ReadFileBytes(shot);
    EXPECT_FALSE(bytes.empty()) << "no snapshot of " << display << " " << tail;
    return testing_support::ReadRgbPng({bytes.begin(), bytes.end()});
  }

  void UseImage(const std::string& corpus_file) {
    // Standing still, whole on the screen: no sideways speed, no gravity.
    settings_ = "[ScreenSaver.Quarle]\nSound=0\nxPosition=40\nyPosition=30\nxVelocity=0\nGravity=0\nFileName=" +
                testing_support::CorpusFile(corpus_file).string() + "\n";
  }

  std::string settings_;
};

// The VGA colour nearest to `rgb`: least squared distance, ties to the lower index.
uint32_t NearestVga(uint32_t rgb) {
  uint32_t best = 0;
  int best_distance = INT32_MAX;
  for (const uint32_t vga : kVga) {
    int distance = 0;
    for (const int shift : {16, 8, 0})
      distance += (Channel(rgb, shift) - Channel(vga, shift)) * (Channel(rgb, shift) - Channel(vga, shift));
    if (distance < best_distance) best_distance = distance, best = vga;
  }
  return best;
}

double Luma(uint32_t rgb) { return 0.299 * Channel(rgb, 16) + 0.587 * Channel(rgb, 8) + 0.114 * Channel(rgb, 0); }

// How the VGA picture's light and dark follow the true-colour one's over the image's pixels
// (those that are not black there: the photos have none): their correlation, and the mean
// difference of their brightness.
struct Likeness {
  double correlation = 0;
  double mean_luma_error = 0;
  int pixels = 0;
};

Likeness Compare(const Picture& vga, const Picture& truecolor) {
  std::vector<std::pair<double, double>> lumas;
  for (int y = 0; y < truecolor.height; ++y)
    for (int x = 0; x < truecolor.width; ++x)
      if (const uint32_t rgb = PixelOf(truecolor, x, y); rgb != 0)
        lumas.push_back({Luma(rgb), Luma(PixelOf(vga, x, y))});
  Likeness likeness;
  likeness.pixels = static_cast<int>(lumas.size());
  if (lumas.empty()) return likeness;
  double mean_true = 0, mean_vga = 0;
  for (const auto& [t, v] : lumas) mean_true += t, mean_vga += v;
  mean_true /= static_cast<double>(lumas.size());
  mean_vga /= static_cast<double>(lumas.size());
  double covariance = 0, spread_true = 0, spread_vga = 0;
  for (const auto& [t, v] : lumas) {
    covariance += (t - mean_true) * (v - mean_vga);
    spread_true += (t - mean_true) * (t - mean_true);
    spread_vga += (v - mean_vga) * (v - mean_vga);
    likeness.mean_luma_error += std::fabs(t - v);
  }
  likeness.correlation = covariance / std::sqrt(spread_true * spread_vga);
  likeness.mean_luma_error /= static_cast<double>(lumas.size());
  return likeness;
}

TEST_F(Vga16DisplayTest, TheSaversPhotoShowsInItsNearestVgaColoursAndStaysRecognisable) {
  for (const char* photo : {"photo/chelsea_24.bmp", "photo/chelsea_grey8.bmp"}) {
    SCOPED_TRACE(photo);
    UseImage(photo);
    const Picture truecolor = Shoot("truecolor", "/s", "1500 key Escape", 1000);
    const Picture vga = Shoot("vga16", "/s", "1500 key Escape", 1000);
    ASSERT_EQ(vga.width, truecolor.width);
    ASSERT_EQ(vga.height, truecolor.height);
    EXPECT_EQ(ForeignPixels(vga), "");
    // Each pixel, the photo's own where it is black, is the nearest of the sixteen.
    for (int y = 0; y < vga.height; ++y)
      for (int x = 0; x < vga.width; ++x)
        ASSERT_EQ(PixelOf(vga, x, y), NearestVga(PixelOf(truecolor, x, y))) << x << "," << y;
    const Likeness likeness = Compare(vga, truecolor);
    ASSERT_EQ(likeness.pixels, 300 * 200) << "the whole photo stands on the screen";
    // Nearest of sixteen (0.82 and 17 for the colour photo when this was written) keeps
    // the photo's shapes: its light and dark where they were.
    EXPECT_GT(likeness.correlation, 0.7);
    EXPECT_LT(likeness.mean_luma_error, 32);
  }
}

// The dialog is drawn in the VGA's colours alone, on true colour as well: on the VGA it
// looks the same to the pixel, and its brushes are not dithered.
TEST_F(Vga16DisplayTest, TheConfigurationDialogLooksAsInTrueColour) {
  const Picture truecolor = Shoot("truecolor", "/c", "1000 key Escape", 100);
  const Picture vga = Shoot("vga16", "/c", "1000 key Escape", 100);
  ASSERT_EQ(vga.width, truecolor.width);
  ASSERT_EQ(vga.height, truecolor.height);
  EXPECT_EQ(ForeignPixels(vga), "");
  int differing = 0;
  for (int y = 0; y < vga.height; ++y)
    for (int x = 0; x < vga.width; ++x) differing += PixelOf(vga, x, y) != PixelOf(truecolor, x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
