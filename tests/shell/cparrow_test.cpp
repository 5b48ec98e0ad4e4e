// The spin-arrow control "cpArrow" in a test window on the headless host: scripted presses,
// moves and releases, the reports at their virtual times, the arrows and their inversion on
// the screen; and its value routine and odd-width helper.
#include <string>
#include <vector>

#include "platform/screen.h"
#include "shell/cparrow.h"
#include "tests/support/png_reader.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

struct Report {
  uint64_t at_ms;
  WPARAM code;
  bool operator==(const Report&) const = default;
};
void PrintTo(const Report& r, std::ostream* out) { *out << "{" << r.at_ms << " ms, code " << r.code << "}"; }

constexpr WORD kArrowId = 77;
constexpr uint32_t kFace = 0xC0C0C0, kText = 0x000000;
constexpr uint32_t kInvertedFace = 0x3F3F3F, kInvertedText = 0xFFFFFF;

// The parent at (40, 40) with no frame; the control 15 x 31 at (10, 10) in it, so on the
// screen it covers x 50..64, y 50..80: the up arrow's half is y 50..64, the middle row 65,
// the down arrow's half 66..80.
constexpr int kUpY = 55, kMiddleY = 65, kDownY = 72, kArrowX = 57;

class ArrowControlTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_TRUE(RegisterArrowClass(hMainInstance));
    parent_ = Create(WS_POPUP | WS_VISIBLE, 40, 40, 120, 100);
    control_ = Open(10, 10, kArrowId);
    answer = [this](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (hWnd != parent_ || message != WM_VSCROLL) return std::nullopt;
      reports_.push_back({host_.now_ms(), wParam});
      lparams_.push_back(static_cast<DWORD>(lParam));
      return 0;
    };
    Pump();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    UnregisterClass("cpArrow", hMainInstance);
    UserTest::TearDown();
  }
  HWND Open(int x, int y, WORD id, int width = 15, int height = 31) {
    return CreateWindow("cpArrow", "", WS_CHILD | WS_VISIBLE, static_cast<INT>(x), static_cast<INT>(y),
                        static_cast<INT>(width), static_cast<INT>(height), parent_, id, hMainInstance, nullptr);
  }
  void Press(uint64_t at, host::Button button, int x, int y) {
    Input(at, MoveTo(x, y));
    Input(at, Button(button, true));
  }
  std::vector<Report> TakeReports() { return std::exchange(reports_, {}); }
  static uint32_t Pixel(int x, int y) { return platform::ScreenPixels()[y * platform::ScreenWidth() + x] & 0xFFFFFF; }
  // The pixel at the centre of each arrow, and one of the face beside it.
  static std::vector<uint32_t> UpArrow() { return {Pixel(kArrowX, 58), Pixel(51, 52)}; }
  static std::vector<uint32_t> DownArrow() { return {Pixel(kArrowX, 72), Pixel(51, 78)}; }

  HWND parent_ = 0;
  HWND control_ = 0;
  std::vector<Report> reports_;
  std::vector<DWORD> lparams_;
};

TEST_F(ArrowControlTest, AHeldPressReportsAtOnceAfter200MsAndEvery50MsUntilTheRelease) {
  const struct {
    host::Button button;
    int y;
    WPARAM code;
  } cases[] = {
      {host::Button::left, kUpY, SB_LINEUP},
      {host::Button::left, kDownY, SB_LINEDOWN},
      {host::Button::right, kUpY, SB_PAGEUP},
      {host::Button::right, kDownY, SB_PAGEDOWN},
  };
  uint64_t t = 1000;
  for (const auto& c : cases) {
    Press(t, c.button, kArrowX, c.y);
    Input(t + 420, Button(c.button, false));
    RunUntil(t + 800);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{t, c.code},
                                                  {t + 200, c.code},
                                                  {t + 250, c.code},
                                                  {t + 300, c.code},
                                                  {t + 350, c.code},
                                                  {t + 400, c.code},
                                                  {t + 420, SB_ENDSCROLL}}))
        << "code " << c.code << ": nothing after the release";
    t += 1000;
  }
  for (const DWORD lParam : lparams_) {
    EXPECT_EQ(LOWORD(lParam), kArrowId);
    EXPECT_EQ(HIWORD(lParam), control_);
  }
}

TEST_F(ArrowControlTest, AShiftPressReportsTheEndsOnceAndNothingAtTheRelease) {
  const struct {
    host::Button button;
    int y;
    WPARAM code;
  } cases[] = {
      {host::Button::left, kUpY, SB_TOP},
      {host::Button::left, kDownY, SB_BOTTOM},
      {host::Button::right, kUpY, SB_THUMBPOSITION},
      {host::Button::right, kDownY, SB_THUMBTRACK},
  };
  uint64_t t = 1000;
  for (const auto& c : cases) {
    Input(t - 10, Key(VK_SHIFT, true));
    Press(t, c.button, kArrowX, c.y);
    Input(t + 400, Button(c.button, false));
    Input(t + 410, Key(VK_SHIFT, false));
    RunUntil(t + 800);
    EXPECT_EQ(TakeReports(), (std::vector<Report>{{t, c.code}, {t, SB_ENDSCROLL}})) << "code " << c.code;
    t += 1000;
  }
}

// The inversion follows the held cursor, and so do the repeats: onto the other arrow they
// change direction, off the control they stop while the timer runs on.
TEST_F(ArrowControlTest, TheRepeatsAndTheInversionFollowTheCursor) {
  EXPECT_EQ(UpArrow(), (std::vector<uint32_t>{kText, kFace}));
  Press(1000, host::Button::left, kArrowX, kUpY);
  RunUntil(1010);
  EXPECT_EQ(UpArrow(), (std::vector<uint32_t>{kInvertedText, kInvertedFace})) << "the pressed arrow is inverted";
  EXPECT_EQ(DownArrow(), (std::vector<uint32_t>{kText, kFace}));
  Input(1220, MoveTo(kArrowX, kDownY));
  RunUntil(1230);
  EXPECT_EQ(UpArrow(), (std::vector<uint32_t>{kText, kFace}));
  EXPECT_EQ(DownArrow(), (std::vector<uint32_t>{kInvertedText, kInvertedFace}));
  Input(1320, MoveTo(20, 20));
  RunUntil(1330);
  EXPECT_EQ(UpArrow(), (std::vector<uint32_t>{kText, kFace}));
  EXPECT_EQ(DownArrow(), (std::vector<uint32_t>{kText, kFace})) << "off the control, nothing is inverted";
  Input(1420, MoveTo(kArrowX, kUpY));
  Input(1470, Button(host::Button::left, false));
  RunUntil(1600);
  EXPECT_EQ(TakeReports(), (std::vector<Report>{{1000, SB_LINEUP},
                                                {1200, SB_LINEUP},
                                                {1250, SB_LINEDOWN},
                                                {1300, SB_LINEDOWN},
                                                {1450, SB_LINEUP},
                                                {1470, SB_ENDSCROLL}}));
  EXPECT_EQ(UpArrow(), (std::vector<uint32_t>{kText, kFace})) << "the release takes the inversion away";
}

// One press is tracked in the whole program: the other button, and a press on another
// control of the class, change nothing until the tracked button comes up.
TEST_F(ArrowControlTest, OnePressIsTrackedAtATime) {
  const HWND other = Open(60, 10, 78);
  Press(1000, host::Button::left, kArrowX, kUpY);
  Input(1100, Button(host::Button::right, true));
  Input(1150, Button(host::Button::right, false));
  RunUntil(1260);
  EXPECT_EQ(TakeReports(), (std::vector<Report>{{1000, SB_LINEUP}, {1200, SB_LINEUP}, {1250, SB_LINEUP}}));
  Input(1270, Button(host::Button::left, false));
  // Now a press on the other control, with a press on the first one while it is held.
  Press(2000, host::Button::left, 107, kDownY);
  Press(2030, host::Button::right, kArrowX, kUpY);
  Input(2060, Button(host::Button::right, false));
  Input(2100, MoveTo(107, kDownY));
  Input(2100, Button(host::Button::left, false));
  RunUntil(2400);
  EXPECT_EQ(TakeReports(), (std::vector<Report>{{1270, SB_ENDSCROLL}, {2000, SB_LINEDOWN}, {2100, SB_ENDSCROLL}}));
  EXPECT_EQ(HIWORD(lparams_.back()), other);
  EXPECT_EQ(LOWORD(lparams_.back()), 78);
}

// The middle row belongs to neither arrow: a press there reports and inverts nothing, as
// a held press off both arrows does, until the cursor moves onto one.
TEST_F(ArrowControlTest, APressOnTheMiddleRowHitsNoArrow) {
  Press(1000, host::Button::left, kArrowX, kMiddleY);
  RunUntil(1010);
  EXPECT_EQ(UpArrow(), (std::vector<uint32_t>{kText, kFace}));
  EXPECT_EQ(DownArrow(), (std::vector<uint32_t>{kText, kFace}));
  Input(1230, MoveTo(kArrowX, kDownY));
  Input(1260, Button(host::Button::left, false));
  Input(2000, Key(VK_SHIFT, true));
  Press(2010, host::Button::left, kArrowX, kMiddleY);
  Input(2020, Button(host::Button::left, false));
  RunUntil(2500);
  EXPECT_EQ(TakeReports(), (std::vector<Report>{{1250, SB_LINEDOWN}, {1260, SB_ENDSCROLL}}));
}

TEST_F(ArrowControlTest, ADestroyedPressedControlLetsTheNextPressThrough) {
  const HWND other = Open(60, 10, 78);
  Press(1000, host::Button::left, kArrowX, kUpY);
  RunUntil(1010);
  DestroyWindow(control_);
  Input(1020, Button(host::Button::left, false));
  Press(1100, host::Button::left, 107, kUpY);
  Input(1150, Button(host::Button::left, false));
  RunUntil(1500);
  EXPECT_EQ(TakeReports(), (std::vector<Report>{{1000, SB_LINEUP}, {1100, SB_LINEUP}, {1150, SB_ENDSCROLL}}));
  EXPECT_EQ(HIWORD(lparams_.back()), other);
}

// The arrows, the separator and the inversion in a picture of the screen.
TEST_F(ArrowControlTest, ASnapshotShowsTheArrowsAndTheInversion) {
  const auto shot = scratch() / "arrows.png";
  Press(1000, host::Button::left, kArrowX, kDownY);
  host_.queue_snapshot(1100, shot);
  Input(1150, Button(host::Button::left, false));
  RunUntil(1200);
  const std::string png = ReadFileBytes(shot);
  const Picture picture = ReadRgbPng(std::vector<uint8_t>(png.begin(), png.end()));
  const auto at = [&](int x, int y) {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * picture.width + x);
    return (uint32_t{uint8_t(picture.rgb[i])} << 16) | (uint32_t{uint8_t(picture.rgb[i + 1])} << 8) |
           uint8_t(picture.rgb[i + 2]);
  };
  // Column 57, the arrows' middle, from top to bottom: face, the up arrow from its apex to
  // its base, face, the separator, the middle row; then the inverted lower half: face, the
  // down arrow, face.
  std::string column;
  for (int y = 50; y < 81; ++y) {
    const uint32_t c = at(kArrowX, y);
    column += c == kFace ? '.' : c == kText ? '#' : c == kInvertedFace ? ':' : c == kInvertedText ? 'o' : '?';
  }
  EXPECT_EQ(column, "..#########...#.:::ooooooooo:::") << "y 50 to 80";
  // The up arrow is a triangle: one pixel wide at its apex, wider at its base.
  std::string apex, base;
  for (int x = 50; x < 65; ++x) {
    apex += at(x, 52) == kText ? '#' : '.';
    base += at(x, 60) == kText ? '#' : '.';
  }
  EXPECT_EQ(apex, ".......#.......");
  EXPECT_EQ(base, "...#########...");
}

// The control's square at 15 x 15 as drawn, and the arrows' rows at 31 x 31: solid shapes
// with a one-pixel apex, each row one run of ink.
TEST_F(ArrowControlTest, TheArrowsAreSolidWithAOnePixelApexAtEachSize) {
  const auto rows = [](int left, int top, int side) {
    std::vector<std::string> picture;
    for (int y = top; y < top + side; ++y) {
      std::string row;
      for (int x = left; x < left + side; ++x) row += Pixel(x, y) == kText ? '#' : Pixel(x, y) == kFace ? '.' : '?';
      picture.push_back(row);
    }
    return picture;
  };
  Open(40, 10, 90, 15, 15);  // on the screen at 80, 50
  Open(70, 10, 91, 31, 31);  // at 110, 50
  Pump();
  EXPECT_EQ(rows(80, 50, 15), (std::vector<std::string>{
                                  "...............",
                                  ".......#.......",
                                  "......###......",
                                  ".....#####.....",
                                  "....#######....",
                                  "...#########...",
                                  "...............",
                                  "###############",
                                  "...............",
                                  "...#########...",
                                  "....#######....",
                                  ".....#####.....",
                                  "......###......",
                                  ".......#.......",
                                  "...............",
                              }));
  // At 31 x 31 the logical square maps the apexes to rows 2 and 27, the bases to 10 and 19
  // and the separator to 14.
  const std::vector<std::string> large = rows(110, 50, 31);
  const auto run = [](const std::string& row) {
    const auto first = row.find('#'), last = row.rfind('#');
    const bool solid = first != std::string::npos && row.substr(first, last - first + 1).find('.') == std::string::npos;
    return solid ? static_cast<int>(last - first + 1) : -1;
  };
  for (const auto& [apex, base] : {std::pair{2, 10}, std::pair{27, 19}}) {
    EXPECT_EQ(run(large[apex]), 1) << "apex row " << apex << ": " << large[apex];
    const int step = apex < base ? 1 : -1;
    int previous = 1;
    for (int y = apex + step; y != base + step; y += step) {
      const int width = run(large[y]);
      EXPECT_GE(width, previous) << "row " << y << " is one run no narrower than the one before: " << large[y];
      previous = width;
    }
    EXPECT_EQ(run(large[apex - step]), -1) << "nothing beyond the apex";
    EXPECT_EQ(run(large[base + step]), -1) << "nothing beyond the base";
  }
  EXPECT_EQ(large[14], std::string(31, '#'));
}

TEST(ArrowValueTest, StepsWithinTheLimitsAndClampsBeyondThem) {
  const struct {
    WPARAM code;
    INT value;
    INT expected;
    BYTE range;
  } cases[] = {
      {SB_LINEUP, 99, 100, ARROW_INRANGE},      {SB_LINEUP, 100, 100, ARROW_ABOVEMAX},
      {SB_LINEDOWN, 1, 0, ARROW_INRANGE},       {SB_PAGEDOWN, 5, 0, ARROW_BELOWMIN},
      {SB_PAGEUP, 50, 60, ARROW_INRANGE},       {SB_TOP, 7, 100, ARROW_INRANGE},
      {SB_BOTTOM, 7, 0, ARROW_INRANGE},         {SB_THUMBTRACK, 7, 50, ARROW_INRANGE},
      {SB_THUMBPOSITION, 7, 50, ARROW_INRANGE}, {SB_ENDSCROLL, 120, 100, ARROW_ABOVEMAX},
      {SB_ENDSCROLL, -3, 0, ARROW_BELOWMIN},    {42, 30, 30, ARROW_INRANGE},
  };
  for (const auto& c : cases) {
    ARROWSTEPS steps = {1, -1, 10, -10, 100, 0, 50, 50, 0xFF};
    EXPECT_EQ(ARROWVSCROLLPROC(c.code, c.value, &steps), c.expected) << "code " << c.code << " at " << c.value;
    EXPECT_EQ(steps.bRangeResult, c.range) << "code " << c.code << " at " << c.value;
  }
  // The sum wraps in 16 bits, and with the limits crossed the upper one is tested first.
  ARROWSTEPS wrap = {1, -1, 10, -10, 32767, -32768, 0, 0, 0};
  EXPECT_EQ(ARROWVSCROLLPROC(SB_LINEUP, 32767, &wrap), -32768);
  ARROWSTEPS crossed = {1, -1, 10, -10, 0, 100, 0, 0, 0};
  EXPECT_EQ(ARROWVSCROLLPROC(SB_LINEUP, 5, &crossed), 0);
  EXPECT_EQ(crossed.bRangeResult, ARROW_ABOVEMAX);
}

TEST_F(ArrowControlTest, OddArrowWindowWidensAnEvenControlByOnePixel) {
  const HWND even = Open(40, 20, 80, 16, 31);
  const HWND odd = Open(70, 20, 81, 17, 31);
  EXPECT_EQ(ODDARROWWINDOW(even), 0);
  EXPECT_EQ(ODDARROWWINDOW(odd), 1);
  for (const HWND hWnd : {even, odd}) {
    RECT rect;
    GetWindowRect(hWnd, &rect);
    EXPECT_EQ(rect.right - rect.left, 17);
    EXPECT_EQ(rect.bottom - rect.top, 31);
    EXPECT_EQ(rect.top, 60) << "the same place in the parent";
  }
  RECT rect;
  GetWindowRect(even, &rect);
  EXPECT_EQ(rect.left, 80);
}

}  // namespace
}  // namespace testing_support
