#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "dib/dib.h"
#include "tests/support/dib_messages.h"
#include "tests/user/user_test_support.h"

namespace {

constexpr BYTE kUntouched = 0xAB;  // what the table holds before a run

struct Color {
  int red, green, blue;
  bool operator==(const Color&) const = default;
};
void PrintTo(const Color& c, std::ostream* out) { *out << "(" << c.red << ", " << c.green << ", " << c.blue << ")"; }

struct Cell {
  WORD red, green, blue, count;
};

struct Box {
  WORD red1, red2, green1, green2, blue1, blue2;
};
constexpr Box kColorSpace = {0, 31, 0, 31, 0, 31};

class MedianCutTest : public testing_support::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    Reset();
  }
  // A fresh start for the next case of a table: no run so far, an empty histogram.
  void Reset() {
    ResetGlobals();
    histogram_.assign(32768, 0);
    table_.assign(300, RGBQUAD{kUntouched, kUntouched, kUntouched, kUntouched});
  }
  void TearDown() override {
    if (dialog_ != 0) DestroyWindow(dialog_);
    ResetGlobals();
    UserTest::TearDown();
  }
  static void ResetGlobals() {
    nRecursion = 0;
    nMaxRecursion = 0;
    nCTIndex = 0;
    hDlg = 0;
  }

  void Put(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) histogram_[(c.red << 10) | (c.green << 5) | c.blue] = c.count;
  }

  // The entries that one run writes; the entries behind them and every reserved byte stay.
  std::vector<Color> Run(const Box& box, WORD nColors, LONG lPixels) {
    const WORD first = nCTIndex;
    MedianCut(histogram_.data(), table_.data(), box.red1, box.red2, box.green1, box.green2, box.blue1, box.blue2,
              nColors, lPixels);
    EXPECT_LE(nCTIndex - first, nColors) << "a run never writes more than nColors entries";
    std::vector<Color> written;
    for (std::size_t i = 0; i < table_.size(); ++i) {
      const RGBQUAD& entry = table_[i];
      EXPECT_EQ(entry.rgbReserved, kUntouched) << "entry " << i;
      if (i >= first && i < nCTIndex) {
        written.push_back({entry.rgbRed, entry.rgbGreen, entry.rgbBlue});
      } else if (i >= nCTIndex) {
        EXPECT_EQ(std::tie(entry.rgbRed, entry.rgbGreen, entry.rgbBlue), std::tie(kUntouched, kUntouched, kUntouched))
            << "entry " << i << " lies outside the run's part of the table";
      }
    }
    return written;
  }

  // A dialog with a control 102 whose every new text is recorded, as hDlg.
  std::vector<std::string>& ShowProgressIn() {
    dialog_ = hDlg = Create(WS_POPUP, 0, 0, 120, 40);
    const HWND control = Create(WS_CHILD, 4, 4, 60, 16, hDlg, 0, 102);
    answer = [this, control](HWND hWnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (hWnd == control && message == WM_SETTEXT) shown_.push_back(reinterpret_cast<const char*>(lParam));
      return std::nullopt;
    };
    return shown_;
  }

  std::vector<WORD> histogram_;
  std::vector<RGBQUAD> table_;
  std::vector<std::string> shown_;
  HWND dialog_ = 0;
};

TEST_F(MedianCutTest, WorkedBoxesGiveTheirColoursInDepthFirstOrderLowerHalvesFirst) {
  const struct {
    const char* name;
    std::vector<Cell> cells;
    Box box;
    WORD nColors;
    LONG lPixels;
    std::vector<Color> expected;
  } cases[] = {
      {"single cell", {{3, 0, 31, 7}}, {3, 3, 0, 0, 31, 31}, 256, 7, {{24, 0, 248}}},
      {"truncated mean", {{1, 0, 0, 1}, {2, 0, 0, 2}}, {0, 2, 0, 0, 0, 0}, 1, 3, {{8, 0, 0}}},
      {"line box, one pixel per level",
       {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}},
       {0, 3, 0, 0, 0, 0},
       2,
       4,
       {{0, 0, 0}, {16, 0, 0}}},
      {"odd nColors loses one colour at the split",
       {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}},
       {0, 3, 0, 0, 0, 0},
       3,
       4,
       {{0, 0, 0}, {16, 0, 0}}},
      {"five colours give four",
       {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 1}, {5, 0, 0, 1}, {6, 0, 0, 1}, {7, 0, 0, 1}},
       {0, 7, 0, 0, 0, 0},
       5,
       8,
       {{0, 0, 0}, {16, 0, 0}, {32, 0, 0}, {48, 0, 0}}},
      {"median on the last level: the lower half is empty", {{2, 0, 0, 4}}, {0, 2, 0, 0, 0, 0}, 2, 4, {{16, 0, 0}}},
      // The upper half (red 2) is a leaf at depth 1, the lower half splits once more:
      // depth first writes it last.
      {"depth first",
       {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 2}},
       {0, 2, 0, 0, 0, 0},
       4,
       4,
       {{0, 0, 0}, {8, 0, 0}, {16, 0, 0}}},
      {"an empty box yields nothing", {}, kColorSpace, 256, 0, {}},
  };
  for (const auto& c : cases) {
    Reset();
    Put(c.cells);
    EXPECT_EQ(Run(c.box, c.nColors, c.lPixels), c.expected) << c.name;
  }
  EXPECT_TRUE(box_texts().empty());
}

// Four pixels at corners of the box, placed so that each axis pairs them differently: the
// two colours written show which axis was split.
TEST_F(MedianCutTest, TheLongestSideIsSplitAndTiesGoToRedThenGreen) {
  const struct {
    Box box;
    const char* axis;
    std::vector<Color> expected;
  } cases[] = {
      {{0, 3, 0, 3, 0, 3}, "red", {{0, 8, 8}, {24, 8, 8}}},
      {{0, 1, 0, 3, 0, 3}, "green", {{0, 0, 8}, {0, 24, 8}}},
      {{0, 3, 0, 1, 0, 3}, "red", {{0, 0, 8}, {24, 0, 8}}},
      {{0, 1, 0, 1, 0, 3}, "blue", {{0, 0, 0}, {0, 0, 24}}},
  };
  for (const auto& c : cases) {
    Reset();
    const Box& b = c.box;
    Put({{b.red1, b.green1, b.blue2, 1},
         {b.red1, b.green2, b.blue1, 1},
         {b.red2, b.green1, b.blue1, 1},
         {b.red2, b.green2, b.blue2, 1}});
    EXPECT_EQ(Run(b, 2, 4), c.expected) << "red " << b.red2 << ", green " << b.green2 << ", blue " << b.blue2
                                        << " splits " << c.axis;
  }
}

// Half of one pixel is 0, so no level is examined: the lower half is empty and the upper
// half the whole box with half the colours, down to one colour, the pixel's own. A lower
// bound of 0 gives what any other lower bound gives, the same calls included.
TEST_F(MedianCutTest, AOnePixelBoxGivesItsColourAtEveryLowerBound) {
  const struct {
    Box box;
    Cell pixel;
    WORD nColors;
    WORD calls;
  } cases[] = {
      {{1, 3, 0, 0, 0, 0}, {2, 0, 0, 1}, 4, 5}, {{0, 3, 0, 0, 0, 0}, {2, 0, 0, 1}, 4, 5},
      {{0, 0, 0, 3, 0, 0}, {0, 3, 0, 1}, 4, 5}, {{0, 0, 0, 0, 5, 9}, {0, 0, 5, 1}, 4, 5},
      {{0, 0, 0, 0, 0, 9}, {0, 0, 0, 1}, 4, 5}, {kColorSpace, {0, 0, 0, 1}, 256, 17},
      {kColorSpace, {31, 31, 31, 1}, 256, 17},
  };
  for (const auto& c : cases) {
    Reset();
    Put({c.pixel});
    const Color colour = {c.pixel.red * 8, c.pixel.green * 8, c.pixel.blue * 8};
    EXPECT_EQ(Run(c.box, c.nColors, 1), std::vector<Color>{colour});
    EXPECT_EQ(nRecursion, c.calls);
  }
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(MedianCutTest, ACellThatContradictsTheCountIsReportedAndYieldsNothing) {
  EXPECT_EQ(Run({3, 3, 0, 0, 31, 31}, 2, 3), std::vector<Color>{});
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, testing_support::dib_text::kCaption);
  EXPECT_EQ(boxes()[0].text, testing_support::dib_text::kMedianCutCell);

  // A count one too high sends the surplus to the upper half, a cell that is empty: the
  // lower half's colour stays written.
  Put({{0, 0, 0, 2}});
  EXPECT_EQ(Run({0, 1, 0, 0, 0, 0}, 2, 3), (std::vector<Color>{{0, 0, 0}}));
  EXPECT_EQ(box_texts(), std::vector<std::string>(2, testing_support::dib_text::kMedianCutCell));
}

// What callers get wrong ends the call without reading outside the histogram or hanging.
TEST_F(MedianCutTest, CallsOutsideTheContractEndWithoutReadingPastTheHistogram) {
  // 4 pixels claimed as 100 at the top corner of the space: the search stops at level 31.
  Put({{28, 31, 31, 1}, {29, 31, 31, 1}, {30, 31, 31, 1}, {31, 31, 31, 1}});
  EXPECT_EQ(Run({28, 31, 31, 31, 31, 31}, 2, 100), (std::vector<Color>{{232, 248, 248}, {248, 248, 248}}));
  EXPECT_EQ(Run({0, 32, 0, 0, 0, 0}, 2, 4), std::vector<Color>{}) << "a level past 31";
  EXPECT_EQ(Run({40, 40, 0, 0, 0, 0}, 2, 4), std::vector<Color>{}) << "a level past 31";
  EXPECT_EQ(Run({31, 31, 31, 31, 0, 31}, 0, 1), std::vector<Color>{})
      << "no colours asked: nothing, no endless halving";
  EXPECT_TRUE(box_texts().empty());
}

// Every cell at its 32767 limit: the weighted sums reach 1.7 x 10^10 and the mean must
// still be the mean, level 15 (15.5 truncated).
TEST_F(MedianCutTest, TheMeanOfASaturatedHistogramIsNotWrapped) {
  std::fill(histogram_.begin(), histogram_.end(), 32767);
  EXPECT_EQ(Run(kColorSpace, 1, 32768L * 32767), (std::vector<Color>{{120, 120, 120}}));
}

TEST_F(MedianCutTest, AFullRunOf511CallsShowsZeroFirstAndOneHundredLast) {
  std::vector<std::string>& shown = ShowProgressIn();
  std::fill(histogram_.begin(), histogram_.end(), 1);
  nMaxRecursion = 511;
  const std::vector<Color> colours = Run(kColorSpace, 256, 32768);
  EXPECT_EQ(colours.size(), 256u);
  std::set<std::tuple<int, int, int>> distinct;
  for (const Color& c : colours) distinct.insert({c.red, c.green, c.blue});
  EXPECT_EQ(distinct.size(), 256u);
  EXPECT_EQ(nRecursion, 511);
  ASSERT_EQ(shown.size(), 511u) << "every call updates the display";
  EXPECT_EQ(shown.front(), "0");
  EXPECT_EQ(shown.back(), "100");
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(),
                             [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); }));
}

// The percentage is nRecursion x 100 / nMaxRecursion in unsigned 16-bit arithmetic, after
// the call's own count; an empty call shows it too.
TEST_F(MedianCutTest, TheProgressIsSixteenBitArithmeticShownUnsigned) {
  const struct {
    WORD before;
    WORD max;
    const char* shown;
  } cases[] = {
      {0, 511, "0"},     {510, 511, "100"}, {0, 4, "25"},
      {654, 1000, "65"}, {655, 1000, "0"},  // 656 x 100 = 65600 wraps to 64
      {700, 1000, "4"},                     // 70100 wraps to 4564
      {400, 1, "40100"}, {65535, 10, "0"},  // the count itself wraps to 0
  };
  std::vector<std::string>& shown = ShowProgressIn();
  for (const auto& c : cases) {
    shown.clear();
    nRecursion = c.before;
    nMaxRecursion = c.max;
    EXPECT_EQ(Run(kColorSpace, 256, 0), std::vector<Color>{});
    EXPECT_EQ(nRecursion, static_cast<WORD>(c.before + 1));
    EXPECT_EQ(shown, std::vector<std::string>{c.shown}) << c.before + 1 << " of " << c.max;
  }
}

TEST_F(MedianCutTest, WithoutADialogOrATotalNothingIsShownAndTheCallsStillCount) {
  std::vector<std::string>& shown = ShowProgressIn();
  const HWND dialog = hDlg;
  Put({{5, 6, 7, 3}});
  nMaxRecursion = 0;
  EXPECT_EQ(Run(kColorSpace, 2, 3), (std::vector<Color>{{40, 48, 56}}));
  hDlg = 0;
  nMaxRecursion = 511;
  EXPECT_EQ(Run(kColorSpace, 2, 3), (std::vector<Color>{{40, 48, 56}}));
  EXPECT_EQ(nRecursion, 6);
  EXPECT_TRUE(shown.empty());
  hDlg = dialog;
  EXPECT_EQ(Run(kColorSpace, 2, 3), (std::vector<Color>{{40, 48, 56}}));
  EXPECT_EQ(shown.size(), 3u) << "the same run with a dialog and a total shows each call";
}

struct ReportedBox {
  WORD nIndex;
  Box box;
};
std::vector<ReportedBox> reported_boxes;
void RecordBox(WORD nIndex, WORD nRed1, WORD nRed2, WORD nGreen1, WORD nGreen2, WORD nBlue1, WORD nBlue2) {
  reported_boxes.push_back({nIndex, {nRed1, nRed2, nGreen1, nGreen2, nBlue1, nBlue2}});
}

// The boxes reported for a run partition the occupied cells: each occupied cell lies in
// exactly one, each written colour lies inside its own box, and the index is the entry's.
TEST_F(MedianCutTest, TheBoxOfEachColourIsReportedBeforeItIsWritten) {
  uint32_t state = 12345;
  LONG lPixels = 0;
  for (int i = 0; i < 3000; ++i) {
    state = state * 1103515245u + 12345u;
    WORD& cell = histogram_[(state >> 8) % 32768];
    cell = static_cast<WORD>(cell + 1 + (state >> 28));
  }
  for (WORD cell : histogram_) lPixels += cell;
  reported_boxes.clear();
  nCTIndex = 5;
  lpfnMedianCutBox = RecordBox;
  const std::vector<Color> colours = Run(kColorSpace, 64, lPixels);
  lpfnMedianCutBox = nullptr;
  ASSERT_EQ(reported_boxes.size(), colours.size());
  std::vector<int> owners(32768, 0);
  for (std::size_t i = 0; i < reported_boxes.size(); ++i) {
    const auto& [nIndex, b] = reported_boxes[i];
    EXPECT_EQ(nIndex, 5 + i);
    const Color& c = colours[i];
    EXPECT_TRUE(c.red / 8 >= b.red1 && c.red / 8 <= b.red2 && c.green / 8 >= b.green1 && c.green / 8 <= b.green2 &&
                c.blue / 8 >= b.blue1 && c.blue / 8 <= b.blue2)
        << "colour " << i << " outside its box";
    for (int r = b.red1; r <= b.red2; ++r)
      for (int g = b.green1; g <= b.green2; ++g)
        for (int bl = b.blue1; bl <= b.blue2; ++bl) ++owners[(r << 10) | (g << 5) | bl];
  }
  for (int cell = 0; cell < 32768; ++cell) {
    if (histogram_[cell] != 0) {
      EXPECT_EQ(owners[cell], 1) << "cell " << cell;
    }
    EXPECT_LE(owners[cell], 1) << "boxes overlap at cell " << cell;
  }
}

TEST(ColorErrorTest, IsTheSumOfTheSquaredChannelDifferences) {
  const struct {
    INT red, green, blue;
    LONG expected;
  } cases[] = {
      {3, -4, 0, 25},
      {255, 255, 255, 195075},
      {-255, 0, 0, 65025},
      {0, 0, 0, 0},
      {-32768, 0, 0, 1073741824},  // each square is taken 32 bits wide
      {0, 300, -300, 180000},
      {-32768, -32768, -32768, -1073741824},  // 3 x 2^30 wraps in 32 bits
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetColorError(c.red, c.green, c.blue), c.expected) << c.red << ", " << c.green << ", " << c.blue;
}

TEST(DlgConversionTest, AcceptsTheInitialFocusAndNothingElse) {
  const struct {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    BOOL expected;
  } cases[] = {
      {WM_INITDIALOG, 0, 0, TRUE},
      {WM_INITDIALOG, 102, 7, TRUE},
      {WM_COMMAND, IDOK, 0, FALSE},
      {WM_COMMAND, IDCANCEL, 0, FALSE},
      {WM_PAINT, 0, 0, FALSE},
      {WM_SETTEXT, 0, 0, FALSE},
      {0, 0, 0, FALSE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DlgConversion(1, c.message, c.wParam, c.lParam), c.expected) << "message 0x" << std::hex << c.message;
}

}  // namespace
