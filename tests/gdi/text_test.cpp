// Fonts and text: the font mapper's choices, font objects, metrics, and what TextOut and
// ExtTextOut put on each kind of DC.
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi_diagnostics.h"
#include "platform/screen.h"
#include "tests/gdi/dib_builder.h"
#include "tests/gdi/text_canvas.h"

namespace {

using testing_support::TextCanvasTest;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// A COLORREF keeps red in its lowest byte, so this is 0x0000FF. ScreenPixel() and DibPixel() give
// red in the highest of the three, which is why their results are compared with values such as
// 0xC80000.
constexpr COLORREF kRed = RGB(255, 0, 0);

// The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name ends
// in a zero however long `face` is.
LOGFONT LookOf(const char* face, INT height, INT weight = FW_NORMAL, BYTE pitch_and_family = 0) {
  LOGFONT look{};
  look.lfHeight = height;
  look.lfWeight = weight;
  look.lfPitchAndFamily = pitch_and_family;
  std::strncpy(look.lfFaceName, face, LF_FACESIZE - 1);
  return look;
}

// The size is checked first because the subtraction is unsigned and would wrap if the tail were
// longer than the text.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(TextCanvasTest, DialogFacesAtEightPointsGiveSixByThirteenCells) {
  // 8 points at 96 dpi: an em of 11 pixels.
  for (const char* face : {"Helv", "MS Sans Serif"}) {
    SCOPED_TRACE(face);
    use_font(face, -11);
    const TEXTMETRIC tm = metrics();
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    // The internal leading is the part of the cell beyond the em: 13 - 11 leaves 2 pixels.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
    EXPECT_EQ(tm.tmFirstChar, 0x20);
    EXPECT_EQ(tm.tmLastChar, 0xFF);
    // Despite its name, this bit is set for a face of variable pitch and clear for a fixed one.
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "a proportional face";
  }
}

TEST_F(TextCanvasTest, SystemFontIsBoldSansForCaptions) {
  SelectObject(dc_, GetStockObject(SYSTEM_FONT));
  const TEXTMETRIC bold = metrics();
  EXPECT_EQ(bold.tmWeight, FW_BOLD);
  EXPECT_GE(bold.tmHeight, 13);
  EXPECT_LE(bold.tmHeight, 16);
  // Measured before use_font() replaces the selected font, since extent() uses whatever font the
  // DC holds at that moment.
  const INT bold_width = extent("Lumidor: Quarle");
  use_font("System", -12);  // the same face, regular
  EXPECT_GT(bold_width, extent("Lumidor: Quarle"));
  const HDC fresh = CreateCompatibleDC(0);
  EXPECT_EQ(platform::SelectedFont(fresh), GetStockObject(SYSTEM_FONT)) << "a new DC draws in the system font";
  DeleteDC(fresh);
}

// At sizes that no bitmap face has (13 pixels here), the outline faces.
TEST_F(TextCanvasTest, FaceNamesMapToTheThreeFamilies) {
  const std::string sans = QUARLE_SANS_FONT;
  const std::string sans_bold = QUARLE_SANS_BOLD_FONT;
  struct Case {
    LOGFONT look;
    std::string file_tail;
  };
  // Known names decide regardless of case. An empty or unknown name falls back to the sans face,
  // unless the family or pitch bits ask for roman or fixed pitch, as the "Nonesuch" rows show.
  const std::vector<Case> cases = {
      {LookOf("Helv", -13), sans},
      {LookOf("ms sans serif", -13), sans},
      {LookOf("System", -13, FW_BOLD), sans_bold},
      {LookOf("", -13), sans},
      {LookOf("Nonesuch", -13), sans},
      {LookOf("Tms Rmn", -13), "LiberationSerif-Regular.ttf"},
      {LookOf("Nonesuch", -13, FW_NORMAL, FF_ROMAN), "LiberationSerif-Regular.ttf"},
      {LookOf("Courier", -13, FW_BOLD), "LiberationMono-Bold.ttf"},
      {LookOf("Nonesuch", -13, FW_NORMAL, FIXED_PITCH), "LiberationMono-Regular.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look.lfFaceName);
    EXPECT_TRUE(EndsWith(platform::FontFileFor(c.look), c.file_tail)) << platform::FontFileFor(c.look);
  }
}

TEST_F(TextCanvasTest, FontconfigFindsTheSansFilesWhenNothingIsPinned) {
  // Empty paths remove the pins and leave the search to fontconfig. The pins outlast this test's
  // DC and fonts, so they are set again as soon as both paths have been looked up.
  platform::PinFontFiles(platform::FontFamily::sans, "", "");
  const std::string regular = platform::FontFileFor(LookOf("Helv", -13));
  const std::string bold = platform::FontFileFor(LookOf("Helv", -13, FW_BOLD));
  platform::PinFontFiles(platform::FontFamily::sans, QUARLE_SANS_FONT, QUARLE_SANS_BOLD_FONT);
  EXPECT_TRUE(EndsWith(regular, "LiberationSans-Regular.ttf")) << regular;
  EXPECT_TRUE(EndsWith(bold, "LiberationSans-Bold.ttf")) << bold;
}

TEST_F(TextCanvasTest, AMissingFontFileDrawsNothingButStillMeasures) {
  platform::PinFontFiles(platform::FontFamily::sans, (scratch() / "absent.ttf").string(), "");
  // The bitmap files are pinned to an absent one as well. Otherwise a strike could still supply
  // the glyphs at this size.
  platform::PinBitmapFontFiles(platform::FontFamily::sans, {(scratch() / "absent.pcf.gz").string()});
  use_font("Helv", -11);
  // The metrics are taken while the files are missing and checked only after the pins are back.
  // The canvas likewise keeps what TextOut() left on it, so the ink can be counted at the end.
  const TEXTMETRIC tm = metrics();
  EXPECT_TRUE(TextOut(dc_, 0, 0, "Quarle", 6));
  platform::PinFontFiles(platform::FontFamily::sans, QUARLE_SANS_FONT, QUARLE_SANS_BOLD_FONT);
  platform::PinBitmapFontFiles(platform::FontFamily::sans, testing_support::SansStrikeFiles());
  EXPECT_GT(tm.tmHeight, 0);
  EXPECT_GT(tm.tmAveCharWidth, 0);
  EXPECT_EQ(count_of(kBlack), 0);
}

// A negative height asks for the em, which is met exactly. A positive one asks for the whole cell,
// which may come out one pixel short but never taller: for 16, both 15 and 16 pass.
TEST_F(TextCanvasTest, HeightsAskForTheEmOrTheCell) {
  for (const INT em : {8, 11, 13, 20, 40}) {
    SCOPED_TRACE(em);
    use_font("Helv", static_cast<INT>(-em));
    EXPECT_EQ(metrics().tmHeight - metrics().tmInternalLeading, em);
  }
  for (const INT cell : {10, 13, 16, 24, 40}) {
    SCOPED_TRACE(cell);
    use_font("Helv", cell);
    EXPECT_LE(metrics().tmHeight, cell);
    EXPECT_GE(metrics().tmHeight, cell - 1);
  }
  use_font("Helv", 0);  // the default size: that of the dialogs
  EXPECT_EQ(metrics().tmHeight, 13);
}

TEST_F(TextCanvasTest, ExtremeHeightsAreHeldToASize) {
  // These are the two ends of a 16-bit INT. The lower one has no positive counterpart in 16 bits,
  // so taking its absolute value needs a wider type.
  for (const INT height : {INT{32767}, INT{-32768}}) {
    use_font("Helv", height);
    EXPECT_GT(metrics().tmHeight, 100);
    EXPECT_LT(metrics().tmHeight, 1000);
    EXPECT_TRUE(TextOut(dc_, 0, 0, "W", 1));
  }
}

TEST_F(TextCanvasTest, AWidthAskedForScalesTheFace) {
  LOGFONT look = LookOf("Helv", -11);
  // Twice the average width of 6 that this face has at -11. Only the width may change, so the cell
  // height stays 13.
  look.lfWidth = 12;
  const HFONT wide = CreateFontIndirect(&look);
  // Handing the font to the fixture has it deleted in TearDown(), after the canvas has selected
  // the system font in its place.
  fonts_.push_back(wide);
  SelectObject(dc_, wide);
  EXPECT_NEAR(metrics().tmAveCharWidth, 12, 1);
  EXPECT_EQ(metrics().tmHeight, 13);
}

TEST_F(TextCanvasTest, FontObjectsLiveInTheObjectTable) {
  // Counts are compared with this starting value because other fonts may already be live.
  const std::size_t before = platform::LiveGdiObjects(platform::GdiKind::font);
  LOGFONT look = LookOf("", -11, FW_BOLD);
  std::memset(look.lfFaceName, 'x', LF_FACESIZE);  // no terminating zero
  const HFONT font = CreateFontIndirect(&look);
  EXPECT_EQ(platform::LiveGdiObjects(platform::GdiKind::font), before + 1);
  LOGFONT back{};
  EXPECT_EQ(GetObject(font, sizeof back, &back), static_cast<INT>(sizeof back));
  EXPECT_EQ(back.lfHeight, -11);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  // The name given filled its whole field without a zero, so the stored copy must give up its last
  // character for the terminator.
  EXPECT_EQ(std::strlen(back.lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
  EXPECT_EQ(SelectObject(dc_, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(platform::SelectedFont(dc_), font);
  char face[LF_FACESIZE];
  EXPECT_EQ(GetTextFace(dc_, sizeof face, face), LF_FACESIZE - 1);
  // Deletion is refused while the DC holds the font, and the handle stays valid. It succeeds
  // below, once another font has been selected.
  EXPECT_FALSE(DeleteObject(font)) << "a selected font stays";
  EXPECT_EQ(SelectObject(dc_, GetStockObject(ANSI_VAR_FONT)), font);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(platform::LiveGdiObjects(platform::GdiKind::font), before);
  EXPECT_EQ(CreateFontIndirect(nullptr), 0);
}

TEST_F(TextCanvasTest, StockFontsAreDistinctAndOutliveDeleteObject) {
  const HGDIOBJ system = GetStockObject(SYSTEM_FONT);
  const HGDIOBJ variable = GetStockObject(ANSI_VAR_FONT);
  ASSERT_NE(system, 0);
  ASSERT_NE(variable, 0);
  EXPECT_NE(system, variable);
  // Deleting a stock object reports success but has no effect, so the handle can still be selected
  // on the next line.
  EXPECT_TRUE(DeleteObject(variable));
  SelectObject(dc_, variable);
  EXPECT_EQ(metrics().tmHeight, 13) << "ANSI_VAR_FONT is the dialog face";
  EXPECT_EQ(metrics().tmWeight, FW_NORMAL);
}

TEST_F(TextCanvasTest, TextIsCrispMonochromeInTheTextColour) {
  use_font("Helv", -11);
  SetTextColor(dc_, kRed);
  // The literal is split because a hex escape takes in every hex digit that follows: "\xDF"
  // directly before the "e" would be read as one number too large for a char.
  const std::string text =
      "Gr\xFC\xDF"
      "e aus K\xF6"
      "ln, Spa\xDF!";
  TextOut(dc_, 4, 4, text.data(), static_cast<INT>(text.size()));
  EXPECT_GT(count_of(kRed), 60);
  // Ink and paper together must make up all 160 * 40 = 6400 pixels; a single blended pixel would
  // make the sum fall short.
  EXPECT_EQ(count_of(kRed) + count_of(kWhite), kWidth * kHeight) << "no shades between ink and paper";
}

TEST_F(TextCanvasTest, TheCellIsFilledOnlyWhenOpaque) {
  use_font("Helv", -11);
  // The canvas is red and the background colour white, so any white pixel must come from the
  // filling of the text cell.
  clear(kRed);
  SetBkColor(dc_, kWhite);
  SetBkMode(dc_, TRANSPARENT);
  TextOut(dc_, 10, 5, "Abbrechen", 9);
  EXPECT_EQ(count_of(kWhite), 0);
  const RECT ink = bounds_of(kBlack);
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 5);
  // The bounds have exclusive right and bottom edges, so ink in the cell's last column still gives
  // exactly 10 plus the extent.
  EXPECT_LE(ink.right, 10 + extent("Abbrechen"));
  EXPECT_LE(ink.bottom, 5 + metrics().tmHeight);

  clear(kRed);
  SetBkMode(dc_, OPAQUE);
  TextOut(dc_, 10, 5, "Abbrechen", 9);
  const RECT paper = bounds_of(kWhite);
  EXPECT_EQ(paper.left, 10);
  EXPECT_EQ(paper.top, 5);
  EXPECT_EQ(paper.right, 10 + extent("Abbrechen"));
  EXPECT_EQ(paper.bottom, 5 + metrics().tmHeight);
}

TEST_F(TextCanvasTest, Windows1252LettersHaveTheirOwnGlyphs) {
  use_font("Helv", -16);
  // Returns the picture as a string of its own and leaves the glyph on the canvas, where
  // bounds_of() can measure it until the next call clears it.
  const auto drawn = [&](const char* text) {
    clear(kWhite);
    TextOut(dc_, 2, 2, text, 1);
    return picture({0, 0, 24, 24});
  };
  const std::string capital_a = drawn("A");
  const INT top_of_a = bounds_of(kBlack).top;
  const std::string a_umlaut = drawn("\xC4");
  EXPECT_NE(a_umlaut, capital_a);
  EXPECT_LT(bounds_of(kBlack).top, top_of_a) << "the dots sit above the A";
  // The picture for an undefined code is the reference for "no glyph": a letter that looks like
  // it, or like the question mark, was not really mapped.
  const std::string missing = drawn("\x81");  // undefined in the code page
  for (const char* letter : {"\xDF", "\xE4", "\xF6", "\xFC", "\x80", "\x84"}) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(letter[0])));
    const std::string glyph = drawn(letter);
    EXPECT_NE(glyph, missing);
    EXPECT_NE(glyph, drawn("?"));
    EXPECT_NE(glyph.find('#'), std::string::npos);
  }
}

TEST_F(TextCanvasTest, ExtentsPackWidthAndHeight) {
  use_font("Helv", -11);
  const DWORD packed = GetTextExtent(dc_, "Kennwort", 8);
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint(dc_, "Kennwort", 8, &size));
  EXPECT_EQ(LOWORD(packed), static_cast<WORD>(size.cx));
  EXPECT_EQ(HIWORD(packed), static_cast<WORD>(size.cy));
  EXPECT_EQ(size.cy, 13);
  // The width of a text is the plain sum of its characters' widths, so the measure has neither
  // kerning nor rounding across the whole string.
  int sum = 0;
  for (const char c : std::string("Kennwort")) sum += extent(std::string(1, c));
  EXPECT_EQ(size.cx, sum);
  EXPECT_EQ(LOWORD(GetTextExtent(dc_, "", 0)), 0);
  // An empty text still has the height of the line. A negative length or a null DC gives 0 for
  // both halves instead.
  EXPECT_EQ(HIWORD(GetTextExtent(dc_, "", 0)), 13);
  EXPECT_EQ(GetTextExtent(dc_, "x", -1), 0u);
  EXPECT_EQ(GetTextExtent(0, "x", 1), 0u);
}

TEST_F(TextCanvasTest, AlignmentPlacesTheCellAroundThePoint) {
  use_font("Helv", -11);
  SetBkColor(dc_, kRed);  // the cell shows in red
  const INT width = extent("Info");
  const INT height = metrics().tmHeight;
  const INT ascent = metrics().tmAscent;
  struct Case {
    UINT align;
    RECT cell;
  };
  // Each cell is the one expected for the point (80, 20). The centred one subtracts width / 2 and
  // then adds the full width, so that an odd width loses nothing: 21 would give 70 to 91.
  const Case cases[] = {
      {TA_LEFT | TA_TOP, {80, 20, static_cast<int16_t>(80 + width), static_cast<int16_t>(20 + height)}},
      {TA_RIGHT | TA_TOP, {static_cast<int16_t>(80 - width), 20, 80, static_cast<int16_t>(20 + height)}},
      {TA_CENTER | TA_BOTTOM,
       {static_cast<int16_t>(80 - width / 2), static_cast<int16_t>(20 - height),
        static_cast<int16_t>(80 - width / 2 + width), 20}},
      {TA_LEFT | TA_BASELINE,
       {80, static_cast<int16_t>(20 - ascent), static_cast<int16_t>(80 + width),
        static_cast<int16_t>(20 - ascent + height)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    clear(kWhite);
    SetTextAlign(dc_, c.align);
    EXPECT_EQ(GetTextAlign(dc_), c.align);
    TextOut(dc_, 80, 20, "Info", 4);
    const RECT cell = bounds_of(kRed);
    const RECT ink = bounds_of(kBlack);
    EXPECT_EQ(cell.left, std::min(ink.left, c.cell.left));
    EXPECT_EQ(cell.right, c.cell.right);
    EXPECT_EQ(cell.top, c.cell.top);
    EXPECT_EQ(cell.bottom, c.cell.bottom);
  }
}

TEST_F(TextCanvasTest, UpdatingTheCurrentPositionWritesOnFromIt) {
  use_font("Helv", -11);
  SetTextAlign(dc_, TA_UPDATECP);
  MoveTo(dc_, 5, 3);
  TextOut(dc_, 100, 100, "Ab", 2);  // the point given is not used
  // Starts where the first text ended, as TextOut() moved the current position on by its extent.
  TextOut(dc_, 100, 100, "cd", 2);
  // MoveTo() returns the position it replaces, x in the low word and y in the high one. Only x has
  // advanced; y is still the 3 set above.
  const DWORD position = MoveTo(dc_, 0, 0);
  EXPECT_EQ(LOWORD(position), 5 + extent("Abcd"));
  EXPECT_EQ(HIWORD(position), 3);
  EXPECT_LT(bounds_of(kBlack).right, 5 + extent("Abcd") + 1);
}

TEST_F(TextCanvasTest, ExtTextOutClipsAndFillsItsRectangle) {
  use_font("Helv", -11);
  SetBkColor(dc_, kRed);
  SetBkMode(dc_, TRANSPARENT);
  // The text starts at (10, 2), above and to the left of this box, and its 13-pixel cell would
  // reach down to 15, past the bottom at 12. The clipping therefore has ink to cut away.
  const RECT box{20, 4, 50, 12};
  EXPECT_TRUE(ExtTextOut(dc_, 10, 2, ETO_CLIPPED | ETO_OPAQUE, &box, "WWWWWWWWW", 9, nullptr));
  EXPECT_EQ(bounds_of(kRed).left, 20);
  EXPECT_EQ(bounds_of(kRed).right, 50);
  const RECT ink = bounds_of(kBlack);
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 50);
  EXPECT_LE(ink.bottom, 12);
  // The box is 30 by 8, so 240 pixels are red or black. The red comes from ETO_OPAQUE, which fills
  // the rectangle even though the background mode is TRANSPARENT.
  EXPECT_EQ(count_of(kRed) + count_of(kBlack), 30 * 8) << "nothing outside the rectangle";

  clear(kWhite);
  ExtTextOut(dc_, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);  // a fill alone
  EXPECT_EQ(count_of(kRed), 30 * 8);

  clear(kWhite);
  // The characters start at 0, 20 and 40, so the ink from the first to the last spans at least 40
  // pixels, far more than three narrow letters take by themselves.
  const INT spacing[] = {20, 20, 20};
  ExtTextOut(dc_, 0, 0, 0, nullptr, "lll", 3, spacing);
  EXPECT_GE(bounds_of(kBlack).right - bounds_of(kBlack).left, 40) << "the spacing places each character";
}

TEST_F(TextCanvasTest, BadCallsFailWithoutDrawing) {
  EXPECT_FALSE(TextOut(0, 0, 0, "x", 1));
  EXPECT_FALSE(TextOut(dc_, 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOut(dc_, 0, 0, "x", -1));
  // A length of zero is a valid call that draws nothing, unlike the negative length above.
  EXPECT_TRUE(TextOut(dc_, 0, 0, "x", 0));
  TEXTMETRIC tm;
  EXPECT_FALSE(GetTextMetrics(0, &tm));
  EXPECT_EQ(count_of(kBlack), 0);
}

class TextDevicesTest : public testing_support::PlatformTest {};

TEST_F(TextDevicesTest, ScreenTextKeepsToTheVisibleRegionAndIsPresented) {
  platform::CreateScreen(64, 32);
  platform::TakeScreenDamage();
  // Visible: the left half only, with the DC's origin at (4, 2).
  const HDC dc = platform::CreateScreenDC(4, 2, {{0, 0, 32, 32}});
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kWhite);
  TextOut(dc, 0, 0, "MMMMMMMMMM", 10);
  DeleteDC(dc);
  int left = 0, right = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      if (testing_support::ScreenPixel(x, y) == 0xFFFFFF) ++(x < 32 ? left : right);
  EXPECT_GT(left, 30);
  EXPECT_EQ(right, 0);
  // The damage belongs to the screen, so it is still there after the DC has been deleted.
  EXPECT_FALSE(platform::TakeScreenDamage().empty());
}

TEST_F(TextDevicesTest, DibDriverTextUsesTheNearestIndex) {
  using testing_support::DibShape;
  // An RGBQUAD lists blue, green, red, so the second entry is red 200, which DibPixel() gives as
  // 0xC80000.
  const std::vector<RGBQUAD> colors = {{255, 255, 255, 0}, {0, 0, 200, 0}, {0, 0, 0, 0}};
  // The negative height makes the DIB top-down, and index 0 everywhere makes it white.
  std::vector<uint8_t> packed = testing_support::PackedDib({40, -16, 8, colors}, [](int, int) { return 0u; });
  const HDC dc = CreateDC("DIB", nullptr, nullptr, packed.data());
  ASSERT_NE(dc, 0);
  // The table has no red of 210. The entry with 200 differs by only 10, so the text must come out
  // in that colour.
  SetTextColor(dc, RGB(210, 0, 0));  // nearest: the red entry
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 1, 1, "HH", 2);
  DeleteDC(dc);
  int red = 0, other = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint32_t pixel = testing_support::DibPixel(packed.data(), x, y);
      red += pixel == 0xC80000 ? 1 : 0;
      // Counts pixels that are neither paper nor the chosen entry, so text drawn with the black
      // entry would show up here.
      other += pixel != 0xC80000 && pixel != 0xFFFFFF ? 1 : 0;
    }
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);
}

}  // namespace
