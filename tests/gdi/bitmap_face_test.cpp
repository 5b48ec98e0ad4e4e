// The bitmap faces of the sans family: which sizes they take, the metrics that dialog units
// are made of, and glyphs that are clean at the dialogs' size: digits without gaps or
// lumps, and asterisks that stand apart.
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi_diagnostics.h"
#include "tests/gdi/text_canvas.h"

namespace {

using testing_support::TextCanvasTest;

LOGFONT LookOf(const char* face, INT height, INT weight = FW_NORMAL, BYTE italic = 0, INT width = 0) {
  LOGFONT look{};
  look.lfHeight = height;
  look.lfWidth = width;
  look.lfWeight = weight;
  look.lfItalic = italic;
  std::strncpy(look.lfFaceName, face, LF_FACESIZE - 1);
  return look;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The ink of a picture: how many 8-connected pieces it has, and how many holes (pieces of
// the background, 4-connected, that do not reach the picture's edge).
struct Topology {
  int pieces = 0;
  int holes = 0;
};

Topology TopologyOf(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size()), width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
  std::vector<std::vector<int>> seen(static_cast<std::size_t>(height), std::vector<int>(width, 0));
  Topology topology;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (seen[y][x]) continue;
      const char kind = rows[y][x];
      bool edge = false;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[y][x] = 1;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        edge = edge || cx == 0 || cy == 0 || cx == width - 1 || cy == height - 1;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if (kind != '#' && dx != 0 && dy != 0) continue;  // the background joins by sides only
            const int nx = cx + dx, ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[ny][nx] || rows[ny][nx] != kind) continue;
            seen[ny][nx] = 1;
            stack.push_back({nx, ny});
          }
      }
      if (kind == '#') ++topology.pieces;
      if (kind != '#' && !edge) ++topology.holes;
    }
  return topology;
}

class BitmapFaceTest : public TextCanvasTest {
 protected:
  // The canvas after drawing `text` at (4, 4), as rows of '#' (ink) and '.' around the ink
  // with a margin of one pixel.
  std::vector<std::string> drawn(const std::string& text) {
    clear(RGB(255, 255, 255));
    SetBkMode(dc_, TRANSPARENT);
    TextOut(dc_, 4, 4, text.c_str(), static_cast<INT>(text.size()));
    const RECT ink = bounds_of(RGB(0, 0, 0));
    std::vector<std::string> rows;
    for (INT y = ink.top - 1; y <= ink.bottom; ++y) {
      std::string row;
      for (INT x = ink.left - 1; x <= ink.right; ++x) row += GetPixel(dc_, x, y) == RGB(0, 0, 0) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(BitmapFaceTest, TheSansFamilyTakesABitmapFaceAtItsOwnSizesOnly) {
  const struct {
    LOGFONT look;
    const char* file_tail;
  } cases[] = {
      {LookOf("Helv", -11), "100dpi/helvR08.pcf.gz"},
      {LookOf("MS Sans Serif", -11, FW_BOLD), "100dpi/helvB08.pcf.gz"},
      {LookOf("System", -12, FW_BOLD), "75dpi/helvB12.pcf.gz"},
      {LookOf("Helv", 0), "100dpi/helvR08.pcf.gz"},  // the default size: 8 points
      {LookOf("Helv", -13), "LiberationSans-Regular.ttf"},
      {LookOf("Helv", 12), "LiberationSans-Regular.ttf"},  // a cell height: the outline face fits it
      {LookOf("Helv", -11, FW_NORMAL, 1), "LiberationSans-Regular.ttf"},
      {LookOf("Helv", -11, FW_NORMAL, 0, 9), "LiberationSans-Regular.ttf"},
      {LookOf("Courier", -11), "LiberationMono-Regular.ttf"},
  };
  for (const auto& c : cases) {
    const std::string file = platform::FontFileFor(c.look);
    EXPECT_TRUE(EndsWith(file, c.file_tail))
        << c.look.lfFaceName << " " << c.look.lfHeight << ": " << file << ", not " << c.file_tail;
  }
  platform::UnpinBitmapFontFiles(platform::FontFamily::sans);
  EXPECT_TRUE(EndsWith(platform::FontFileFor(LookOf("Helv", -11)), "helvR08.pcf.gz")) << "found where Debian puts it";
  platform::PinBitmapFontFiles(platform::FontFamily::sans, {});
  EXPECT_TRUE(EndsWith(platform::FontFileFor(LookOf("Helv", -11)), "LiberationSans-Regular.ttf"));
  platform::PinBitmapFontFiles(platform::FontFamily::sans, testing_support::SansStrikeFiles());
}

// Dialog units come from the dialog font's average width and height: with or without the
// bitmap face they are the same, so every dialog keeps its size and its controls' places.
TEST_F(BitmapFaceTest, TheDialogFontKeepsTheOutlineFacesCell) {
  for (const INT weight : {FW_NORMAL, FW_BOLD}) {
    use_font("Helv", -11, weight);
    const TEXTMETRIC strike = metrics();
    platform::PinBitmapFontFiles(platform::FontFamily::sans, {});
    use_font("Helv", -11, weight);
    const TEXTMETRIC outline = metrics();
    platform::PinBitmapFontFiles(platform::FontFamily::sans, testing_support::SansStrikeFiles());
    EXPECT_EQ(strike.tmAveCharWidth, outline.tmAveCharWidth) << weight;
    EXPECT_EQ(strike.tmHeight, outline.tmHeight) << weight;
    EXPECT_EQ(strike.tmAscent, outline.tmAscent) << weight;
    EXPECT_FALSE(strike.tmPitchAndFamily & TMPF_TRUETYPE) << "a bitmap face";
  }
}

TEST_F(BitmapFaceTest, DigitsAtEightPointsAreClean) {
  const struct {
    const char* digit;
    int holes;
  } cases[] = {{"0", 1}, {"1", 0}, {"8", 2}};
  for (const INT weight : {FW_NORMAL, FW_BOLD})
    for (const auto& c : cases) {
      use_font("Helv", -11, weight);
      const std::vector<std::string> rows = drawn(c.digit);
      const Topology topology = TopologyOf(rows);
      std::string picture;
      for (const std::string& row : rows) picture += row + "\n";
      EXPECT_EQ(topology.pieces, 1) << c.digit << " in one stroke, weight " << weight << ":\n" << picture;
      EXPECT_EQ(topology.holes, c.holes) << c.digit << ", weight " << weight << ":\n" << picture;
    }
}

TEST_F(BitmapFaceTest, AsterisksStandApart) {
  for (const INT weight : {FW_NORMAL, FW_BOLD}) {
    use_font("MS Sans Serif", -11, weight);
    EXPECT_EQ(TopologyOf(drawn("*****")).pieces, 5) << "weight " << weight;
  }
}

}  // namespace
