#include "shell/password_scramble.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string Scrambled(std::string text) {
  ConvertString(text.data());
  return text;
}

TEST(PasswordScrambleTest, TwiddleStepsTakeOnlyAcceptedResults) {
  const struct {
    char ch;
    WORD n;
    char expected;
    BOOL changed;
  } cases[] = {
      {'A', 0x01, '@', TRUE},        {'A', 0x0101, '@', TRUE},  // only the low 8 bits take part
      {'A', 0x00, 'A', TRUE},                                   // with 0 the result is the character itself
      {'\x19', 0x00, '\x19', FALSE},                            // ... which stays outside the set
      {'A', 0x61, 'A', FALSE},                                  // 0x20, the blank
      {'A', 0x41, 'A', FALSE},                                  // 0x00
      {'A', 0x7C, 'A', FALSE},                                  // "="
      {'A', 0x1A, 'A', FALSE},                                  // "["
      {'A', 0x1C, 'A', FALSE},                                  // "]"
      {'A', 0x3E, 'A', FALSE},                                  // 0x7F
      {'A', 0xC1, 'A', FALSE},                                  // 0x80
      {'A', 0xD0, '\x91', TRUE},     {'A', 0xD3, '\x92', TRUE},    {'A', 0xD2, 'A', FALSE},  // 0x93
      {'A', 0xDE, 'A', FALSE},                                                               // 0x9F
      {'A', 0xE1, '\xA0', TRUE},     {'\xFF', 0x01, '\xFE', TRUE}, {'\xA1', 0x80, '!', TRUE},
  };
  for (const auto& c : cases) {
    char ch = c.ch;
    EXPECT_EQ(TwiddleBits(&ch, c.n), c.changed) << std::hex << int(BYTE(c.ch)) << " ^ " << c.n;
    EXPECT_EQ(ch, c.expected) << std::hex << int(BYTE(c.ch)) << " ^ " << c.n;
  }
}

// Worked by hand with the chain start 'f' (0x66):
//   "a" -> "A": 0x41 ^ 1 = "@", ^ 0x66 = "&".
//   "AB", forward:  0x41 ^ 2 = "C", ^ 0x66 = "%";  0x42 ^ 2 = "@", ^ 1 = "A", ^ "%" = "d".
//         backward: "d" ^ 2 = "f", ^ 0x66 = 0x00 refused, stays "f";
//                   "%" ^ 2 = "'", ^ 0 = "'", ^ "f" = "A".       -> "Af"
//   "\x19": ^ 1 = 0x18 and ^ 0x66 = 0x7F are both refused: the character stays.
TEST(PasswordScrambleTest, StoredFormsOfWorkedPasswords) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"", ""},
      {"a", "&"},
      {"A", "&"},
      {"AB", "Af"},
      {"\x19", "\x19"},
      {"  ", "#e"},  // typed blanks do not survive
      {"quarle", "w@$4@y"},
      {"Kennwort", "jG'X;\"Z}"},
      {"Bergstra\xDF"
       "e",
       "}Y2\"_|!\"N\xF0"},  // "\xDF" has no capital
      {"12345678901234567890", "q&WG&ei*C^123LaTbU|E"},
  };
  for (const auto& c : cases) EXPECT_EQ(Scrambled(c.typed), c.stored) << c.typed;
}

TEST(PasswordScrambleTest, EveryCaseOfAPasswordGivesTheSameStoredForm) {
  const char* spellings[][3] = {
      {"kennwort", "KENNWORT", "KeNnWoRt"},
      {"\xE4\xF6\xFC\xE9", "\xC4\xD6\xDC\xC9", "\xC4\xF6\xDC\xE9"},  // umlauts and accents
      {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F", "\x9A\x8C\x9E\x9F"},  // the letters of 0x80..0x9F
  };
  for (const auto& forms : spellings) {
    EXPECT_EQ(Scrambled(forms[0]), Scrambled(forms[1])) << forms[0];
    EXPECT_EQ(Scrambled(forms[0]), Scrambled(forms[2])) << forms[0];
  }
  EXPECT_NE(Scrambled("\xF7"), Scrambled("\xD7")) << "the division sign is no small multiplication sign";
}

// Whatever is typed, the stored form keeps its length, and a character that changed became
// one that a profile line can hold.
TEST(PasswordScrambleTest, StoredFormsKeepTheLengthAndStayInsideTheAcceptedSet) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> byte(1, 255);
  std::uniform_int_distribution<int> length(1, 20);
  for (int run = 0; run < 2000; ++run) {
    std::string typed(static_cast<std::size_t>(length(random)), ' ');
    for (char& ch : typed) ch = static_cast<char>(byte(random));
    std::string upper = typed;
    AnsiUpper(upper.data());
    const std::string stored = Scrambled(typed);
    ASSERT_EQ(stored.size(), typed.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
      if (stored[i] != upper[i]) {
        ASSERT_TRUE(IsAcceptedPWChar(static_cast<BYTE>(stored[i])))
            << "position " << i << " of a scramble gave 0x" << std::hex << int(BYTE(stored[i]));
      }
    }
  }
}

TEST(PasswordScrambleTest, TheAcceptedSetKeepsOutBlanksControlsAndIniPunctuation) {
  std::string accepted;
  for (int ch = 0; ch < 256; ++ch)
    if (IsAcceptedPWChar(static_cast<BYTE>(ch))) accepted += static_cast<char>(ch);
  std::string expected;
  for (int ch = 0x21; ch <= 0x7E; ++ch)
    if (ch != '=' && ch != '[' && ch != ']') expected += static_cast<char>(ch);
  expected += "\x91\x92";
  for (int ch = 0xA0; ch <= 0xFF; ++ch) expected += static_cast<char>(ch);
  EXPECT_EQ(accepted, expected);
}

}  // namespace
