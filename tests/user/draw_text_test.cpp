// DrawText: measuring, breaking lines, aligning in the rectangle, mnemonics and clipping.
#include <string>

#include "tests/gdi/text_canvas.h"

namespace {

// Checks DrawText by the rectangle it measures, the height it returns and the pixels it leaves on
// a test canvas. Measuring goes through a helper that starts at (5, 5), so an expected right edge
// is 5 plus the text's extent, and heights are multiples of the font's line height. The drawing
// tests find ink or background by colour and clear the canvas before they draw again, as older ink
// would be counted too.
constexpr COLORREF kBlack = RGB(0, 0, 0);

class DrawTextTest : public testing_support::TextCanvasTest {
 protected:
  void SetUp() override {
    TextCanvasTest::SetUp();
    use_font("MS Sans Serif", -11);
    // The height belongs to the selected font, so it is read after the font has been set.
    line_ = metrics().tmHeight;
  }
  // The rectangle DT_CALCRECT gives for `text` in a rectangle of `width` at (5, 5).
  RECT measured(const std::string& text, UINT format, INT width = 100) {
    // Top and bottom start out equal, so the height found afterwards comes from the measuring
    // alone.
    RECT rect{5, 5, static_cast<int16_t>(5 + width), 5};
    const INT height = DrawText(dc_, text.c_str(), -1, &rect, format | DT_CALCRECT);
    EXPECT_EQ(height, rect.bottom - rect.top);
    return rect;
  }
  INT line_ = 0;
};

TEST_F(DrawTextTest, MeasuresLinesWithoutDrawing) {
  struct Case {
    const char* text;
    UINT format;
    int lines;
  };
  // A final line break opens no further line: "eins\r\n" counts as one and "eins\r\n\r\n" as two.
  // Empty text still takes one line, and DT_SINGLELINE overrides line breaks and word breaking
  // alike.
  const Case cases[] = {
      {"Kennwort", DT_SINGLELINE, 1},
      {"", DT_LEFT, 1},
      {"eins\r\nzwei\ndrei", DT_LEFT, 3},
      {"eins\r\nzwei\ndrei", DT_SINGLELINE, 1},
      {"eins\r\n", DT_LEFT, 1},
      {"eins\r\n\r\n", DT_LEFT, 2},
      {"Versuchen Sie es erneut.", DT_WORDBREAK, 2},  // about 125 pixels in 100
      {"Versuchen Sie es erneut.", DT_WORDBREAK | DT_SINGLELINE, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RECT rect = measured(c.text, c.format);
    EXPECT_EQ(rect.bottom - rect.top, c.lines * line_);
  }
  EXPECT_EQ(measured("Kennwort", DT_SINGLELINE).right, 5 + extent("Kennwort"));
  EXPECT_EQ(count_of(kBlack), 0);
}

TEST_F(DrawTextTest, WordBreakKeepsEveryLineInTheRoomUnlessAWordIsWider) {
  // The literal is split because "b" is a hexadecimal digit and would be read as part of the
  // escape \xFC.
  const std::string text =
      "Die Eintr\xE4ge f\xFCr Neues Kennwort stimmen nicht \xFC"
      "berein.";
  for (const INT width : {60, 90, 140}) {
    SCOPED_TRACE(width);
    const RECT rect = measured(text, DT_WORDBREAK, width);
    EXPECT_LE(rect.right - rect.left, width);
    EXPECT_GT(rect.bottom - rect.top, line_);
  }
  const RECT narrow = measured("Kennworteinstellungen ab", DT_WORDBREAK, 20);
  EXPECT_EQ(narrow.right - narrow.left, extent("Kennworteinstellungen")) << "a long word stays whole";
  EXPECT_EQ(narrow.bottom - narrow.top, 2 * line_);
  // If the three blanks stayed on the first line, the width would exceed that of either word.
  const RECT drawn_narrow = [&] {
    RECT rect{5, 5, 25, 35};
    DrawText(dc_, "aaa   bbb", -1, &rect, DT_WORDBREAK | DT_CALCRECT);
    return rect;
  }();
  EXPECT_EQ(drawn_narrow.right - drawn_narrow.left, std::max(extent("aaa"), extent("bbb")))
      << "blanks at a break are dropped";
}

TEST_F(DrawTextTest, PrefixesUnderlineTheNextCharacter) {
  EXPECT_EQ(measured("&Datei", DT_SINGLELINE).right, 5 + extent("Datei"));
  EXPECT_EQ(measured("Drag && Drop", DT_SINGLELINE).right, 5 + extent("Drag & Drop"));
  EXPECT_EQ(measured("&Datei", DT_SINGLELINE | DT_NOPREFIX).right, 5 + extent("&Datei"));

  RECT rect{10, 5, 150, 30};
  DrawText(dc_, "Kla&ng", -1, &rect, DT_SINGLELINE);
  // The underline is expected one row below the baseline, which lies tmAscent under the top at 5.
  // Across, it spans the "n": from the width of "Kla" to that of "Klan", both counted from 10.
  const INT underline = static_cast<INT>(5 + metrics().tmAscent + 1);
  const INT from = static_cast<INT>(10 + extent("Kla"));
  const INT to = static_cast<INT>(10 + extent("Klan"));
  EXPECT_EQ(picture({from, underline, to, static_cast<int16_t>(underline + 1)}), std::string(to - from, '#'));
  EXPECT_EQ(picture({10, underline, from, static_cast<int16_t>(underline + 1)}), std::string(from - 10, '.'))
      << "only the marked letter";

  clear(RGB(255, 255, 255));
  DrawText(dc_, "Kla&ng", -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
  // Letters may leave some ink in this row, so the test looks for an unbroken run of the marked
  // letter's width and not for an empty row.
  EXPECT_EQ(picture({from, underline, to, static_cast<int16_t>(underline + 1)}).find(std::string(to - from, '#')),
            std::string::npos);
}

TEST_F(DrawTextTest, AlignsInTheRectangle) {
  const RECT box{20, 4, 140, 36};
  struct Case {
    UINT format;
    int left;  // of the text's cell; -1 where not checked
    int top;
  };
  const INT width = extent("OK");
  const Case cases[] = {
      {DT_LEFT | DT_SINGLELINE, 20, 4},
      {DT_RIGHT | DT_SINGLELINE, 140 - width, 4},
      {DT_CENTER | DT_SINGLELINE, 20 + (120 - width) / 2, 4},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 20 + (120 - width) / 2, 4 + (32 - line_) / 2},
      {DT_BOTTOM | DT_SINGLELINE, 20, 36 - line_},
      {DT_VCENTER, 20, 4},  // centring needs a single line
  };
  SetBkColor(dc_, RGB(255, 0, 0));  // the cell shows in red
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    clear(RGB(255, 255, 255));
    RECT rect = box;
    const INT height = DrawText(dc_, "OK", 2, &rect, c.format);
    // The height runs from the top of the rectangle to the bottom of the text, not just over the
    // text. With DT_BOTTOM it is the whole 32 pixels of the box.
    EXPECT_EQ(height, c.top - 4 + line_);
    const RECT cell = bounds_of(RGB(255, 0, 0));
    EXPECT_EQ(cell.top, c.top);
    EXPECT_EQ(cell.right, c.left + width);
  }
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessAskedNotTo) {
  // At 6 pixels the rectangle is lower than a line and at 20 narrower than the text, so clipping
  // shows in both directions.
  RECT rect{10, 10, 30, 16};
  DrawText(dc_, "WWWWWWWWWW", -1, &rect, DT_SINGLELINE);
  const RECT ink = bounds_of(kBlack);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 30);
  EXPECT_LE(ink.bottom, 16);
  clear(RGB(255, 255, 255));
  DrawText(dc_, "WWWWWWWWWW", -1, &rect, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(bounds_of(kBlack).right, 30);
  EXPECT_GT(bounds_of(kBlack).bottom, 16);
}

TEST_F(DrawTextTest, TabsExpandToEightAverageCharacters) {
  const INT tab = static_cast<INT>(8 * metrics().tmAveCharWidth);
  // The tab moves on to the next stop and adds no fixed width: "a" ends before the first stop, so
  // "b" starts at that stop, and a second tab takes it one stop further.
  EXPECT_EQ(measured("a\tb", DT_SINGLELINE | DT_EXPANDTABS).right, 5 + tab + extent("b"));
  EXPECT_EQ(measured("a\t\tb", DT_SINGLELINE | DT_EXPANDTABS).right, 5 + 2 * tab + extent("b"));
  EXPECT_EQ(measured("a\tb", DT_SINGLELINE).right, 5 + extent("a\tb"));

  RECT rect{0, 0, 160, 20};
  DrawText(dc_, "\tl", -1, &rect, DT_SINGLELINE | DT_EXPANDTABS);
  EXPECT_GE(bounds_of(kBlack).left, tab);
}

TEST_F(DrawTextTest, RefusesWhatItCannotDraw) {
  RECT rect{0, 0, 10, 10};
  EXPECT_EQ(DrawText(dc_, nullptr, -1, &rect, 0), 0);
  EXPECT_EQ(DrawText(dc_, "x", -1, nullptr, 0), 0);
  EXPECT_EQ(DrawText(0, "x", -1, &rect, 0), 0);
}

}  // namespace
