/*
 * Checks the Win16 text calls and the platform's conversions between Windows-1252 and UTF-8,
 * mostly by tables of inputs and expected bytes. Text on the Win16 side is one byte a character,
 * and what reaches the host is UTF-8; the message box test at the end follows a string across that
 * border. Accented characters are written as hex escapes, so the tests do not depend on the
 * encoding of the source. Several tables share the same ill-formed sequences, because converting,
 * testing and exact converting answer them differently.
 */
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/text_encoding.h"
#include "tests/support/test_environment.h"
#include "win16/user.h"

namespace {

using TextTest = testing_support::PlatformTest;

// The format works on the low 16 bits of the argument: -110 prints under %u as 65536 - 110 =
// 65426, and 65426 prints under %d as -110. The result is the length without the terminator.
TEST_F(TextTest, WsprintfFormatsSixteenBitIntegersAsWin16Does) {
  const struct {
    const char* format;
    int value;
    const char* expected;
  } cases[] = {
      {"%u", -110, "65426"},  {"%u", -1, "65535"},  {"%u", 0, "0"},        {"%u", 32767, "32767"},
      {"%d", 65426, "-110"},  {"%5d", 42, "   42"}, {"%-4d|", 7, "7   |"}, {"%04x", 255, "00ff"},
      {"%X", 0xBEEF, "BEEF"}, {"%%%d", 1, "%1"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    EXPECT_EQ(wsprintf(buffer, c.format, c.value), static_cast<INT>(std::strlen(c.expected))) << c.format;
    EXPECT_STREQ(buffer, c.expected) << c.format << " of " << c.value;
  }
  char buffer[64];
  // The l prefix takes the full long: cut to 16 bits, 70000 would print as 4464.
  wsprintf(buffer, "%s=%lu", "Size", 70000ul);
  EXPECT_STREQ(buffer, "Size=70000");
}

TEST_F(TextTest, ComparisonsWithAndWithoutCase) {
  EXPECT_EQ(lstrcmp("abc", "abc"), 0);
  EXPECT_LT(lstrcmp("abc", "abd"), 0);
  EXPECT_EQ(lstrcmpi("/S", "/s"), 0);
  EXPECT_EQ(lstrcmpi("\xC4rger", "\xE4RGER"), 0) << "Windows-1252 umlauts fold too";
  // A trailing blank counts as a character in the comparison.
  EXPECT_NE(lstrcmpi("/s ", "/s"), 0);
  // A null string compares equal to an empty one.
  EXPECT_EQ(lstrcmp("", nullptr), 0);
}

// Every byte of the code page against its capital and its small letter: the ASCII
// letters, the accented letters of 0xC0..0xFE (not the multiplication and division signs),
// the four letters of 0x80..0x9F; the sharp s and the micro sign have no capital.
TEST_F(TextTest, AnsiUpperAndAnsiLowerChangeTheLettersOfTheCodePage) {
  std::string capitals, smalls;
  // Starts at 1 because a zero byte would end the string for the calls under test.
  for (int ch = 1; ch < 256; ++ch) {
    int capital = ch, small = ch;
    // Capital and small letter lie 0x20 apart here: 0xE4 - 0x20 = 0xC4. The division sign 0xF7
    // lies inside the range and is left out, as is 0xD7 in the line below.
    if ((ch >= 'a' && ch <= 'z') || (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7)) capital = ch - 0x20;
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7)) small = ch + 0x20;
    // These three pairs are 0x10 apart, as 0x9A and 0x8A.
    if (ch == 0x9A || ch == 0x9C || ch == 0x9E) capital = ch - 0x10;
    if (ch == 0x8A || ch == 0x8C || ch == 0x8E) small = ch + 0x10;
    // This pair keeps neither distance, so it is set by hand in both directions.
    if (ch == 0xFF) capital = 0x9F;
    if (ch == 0x9F) small = 0xFF;
    capitals += static_cast<char>(capital);
    smalls += static_cast<char>(small);
  }
  std::string all;
  for (int ch = 1; ch < 256; ++ch) all += static_cast<char>(ch);
  // The calls change the string in place, so both get a copy of their own.
  std::string upper = all, lower = all;
  EXPECT_EQ(AnsiUpper(upper.data()), upper.data()) << "the string itself is given back";
  EXPECT_EQ(AnsiLower(lower.data()), lower.data());
  EXPECT_EQ(upper, capitals);
  EXPECT_EQ(lower, smalls);

  // The literal is split after \xDF because the "e" is a hex digit and would become part of the
  // escape. The sharp s must come through unchanged among the capitals.
  char word[] =
      "Stra\xDF"
      "e \xE0 la cr\xE8me, \x9Cuvre";
  AnsiUpper(word);
  EXPECT_STREQ(word,
               "STRA\xDF"
               "E \xC0 LA CR\xC8ME, \x8CUVRE");
}

TEST_F(TextTest, AnsiUpperAndAnsiLowerTakeOneCharacterInThePointersLowWord) {
  // Turns the returned pointer back into the number it carries; in this form of the call it is no
  // address and must not be read through.
  const auto character = [](LPSTR result) { return static_cast<int>(reinterpret_cast<uintptr_t>(result)); };
  EXPECT_EQ(character(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t{0xE4}))), 0xC4);
  EXPECT_EQ(character(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t{'1'}))), '1');
  EXPECT_EQ(character(AnsiLower(reinterpret_cast<LPSTR>(uintptr_t{0x9F}))), 0xFF);
  // Null is at the same time character zero, and it comes back as null.
  EXPECT_EQ(AnsiUpper(nullptr), nullptr);
}

TEST_F(TextTest, LstrlenCountsBytesUpToTheTerminator) {
  // Eight ASCII letters and one accented letter make nine, a byte for each.
  EXPECT_EQ(lstrlen("Kennwort\xE4"), 9);
  EXPECT_EQ(lstrlen(""), 0);
  EXPECT_EQ(lstrlen(nullptr), 0);
}

TEST_F(TextTest, Windows1252RoundTripsThroughUtf8) {
  // Byte 0x80 is the euro sign, which takes three bytes in UTF-8, so lengths differ between the
  // two forms.
  const std::string cp1252 =
      "\xD6"
      "ffnen \x80 \xE4\xFC\xDF \x93quoted\x94";
  const std::string utf8 = platform::Cp1252ToUtf8(cp1252);
  EXPECT_EQ(utf8,
            "\xC3\x96"
            "ffnen \xE2\x82\xAC \xC3\xA4\xC3\xBC\xC3\x9F \xE2\x80\x9Cquoted\xE2\x80\x9D");
  EXPECT_EQ(platform::Utf8ToCp1252(utf8), cp1252);
  // The three bytes are one character and give one question mark.
  EXPECT_EQ(platform::Utf8ToCp1252("\xE6\x97\xA5"), "?") << "what the code page cannot hold";
  EXPECT_EQ(platform::Utf8ToCp1252("\xFF"), "\xFF") << "a stray byte stays itself";
}

// A sequence that is not well formed is no character: its bytes stand for themselves as
// Latin-1, one by one, so that an overlong "/" or zero byte never comes out as one.
TEST_F(TextTest, IllFormedUtf8ConvertsByteByByte) {
  // Where a "?" is expected, the byte is 0x80: taken as Latin-1 it is the control U+0080, which
  // the code page cannot hold because its 0x80 is the euro sign. 0xAF, 0xA0 and 0x90 have a place
  // there and stay. The zero byte case gives its length, since its bytes must be the two written
  // and no more.
  const struct {
    std::string utf8;
    std::string cp1252;
  } cases[] = {
      {"\xC0\xAF", "\xC0\xAF"},  // an overlong "/"
      {"a\xE0\x80\xAF"
       "b",
       "a\xE0?\xAF"
       "b"},                                  // another, in three bytes
      {std::string("\xC0\x80", 2), "\xC0?"},  // an overlong zero byte
      {"\xED\xA0\x80", "\xED\xA0?"},          // a surrogate
      {"\xF4\x90\x80\x80", "\xF4\x90??"},     // beyond U+10FFFF
      {"\xC3\xA4\xC3", "\xE4\xC3"},           // a sequence cut short after a good one
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST_F(TextTest, Windows1252HoldsOnlyWhatComesBackUnchanged) {
  // The test is whether converting there and back gives the same bytes. A lone \xE9 would return
  // as the two bytes \xC3\xA9, so it fails although the code page has that letter. A real "?"
  // passes, while a character that would merely turn into one does not.
  const struct {
    const char* utf8;
    bool held;
  } cases[] = {
      {"plain.bmp", true},
      {"Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC.bmp",
       true},                       // umlauts, sharp s and the euro sign
      {"\xC2\x81", true},           // a control that the code page leaves undefined
      {"\xE6\x97\xA5.bmp", false},  // a character it lacks
      {"?", true},
      {"caf\xE9.bmp", false},  // Latin-1, not UTF-8
      {"\xC0\xAF", false},     // an overlong '/'
      {"\xC3", false},         // a sequence cut short
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Cp1252CanHold(c.utf8), c.held) << c.utf8;
}

TEST_F(TextTest, OnlyWellFormedUtf8CountsAsUtf8) {
  // The rows sit on the borders: \xF4\x8F\xBF\xBF is U+10FFFF, the last code point, and
  // \xF4\x90\x80\x80 is the first beyond it. Overlong forms, surrogates, a five-byte form and a
  // lone continuation byte fail as well.
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"\xC3\xA4", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xE4", false},
      {"\xC3", false},
      {"\xC3\x28", false},
      {"\xC0\xAF", false},
      {"\xE0\x80\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xF8\x88\x80\x80\x80", false},
      {"\x80", false},
  };
  // The message shows the text through PrintToString, as raw ill-formed bytes would be hard to
  // read.
  for (const auto& c : cases) EXPECT_EQ(platform::IsValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
  EXPECT_EQ(platform::Utf8ToCp1252Exactly("\xC3\xA4\xE2\x82\xAC"), "\xE4\x80");
  EXPECT_EQ(platform::Utf8ToCp1252Exactly("\xC2\x81"), "\x81") << "an undefined byte comes back from its control";
  // As byte 0x80 it would read back as U+20AC, so there is no exact answer and the result is
  // empty.
  EXPECT_EQ(platform::Utf8ToCp1252Exactly("\xC2\x80"), std::nullopt) << "U+0080 is not the euro sign";
  EXPECT_EQ(platform::Utf8ToCp1252Exactly("\xE6\x97\xA5"), std::nullopt);
  EXPECT_EQ(platform::Utf8ToCp1252Exactly("\xE4"), std::nullopt);
}

TEST_F(TextTest, MessageBoxesReachTheHostInUtf8) {
  EXPECT_EQ(MessageBox(0,
                       "Fehler beim \xD6"
                       "ffnen der Datei!",
                       "Lumidor: Warnung", 0x2030),
            IDOK);
  ASSERT_EQ(host_.message_boxes().size(), 1u);
  // The one byte \xD6 arrives as the two bytes \xC3\x96, while the style passes through unchanged.
  EXPECT_EQ(host_.message_boxes()[0].text,
            "Fehler beim \xC3\x96"
            "ffnen der Datei!");
  EXPECT_EQ(host_.message_boxes()[0].caption, "Lumidor: Warnung");
  EXPECT_EQ(host_.message_boxes()[0].style, 0x2030u);
}

}  // namespace
