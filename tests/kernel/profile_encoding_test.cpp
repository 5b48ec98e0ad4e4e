// Profile files as Linux users write them: UTF-8 with or without a byte order mark, any
// line ends; and Windows-1252 files as they come from old systems.
#include <string>

#include "tests/kernel/profile_fixture.h"

namespace {

using testing_support::ProfileTest;
using testing_support::ReadFileBytes;

TEST_F(ProfileTest, ByteOrderMarksAndEveryKindOfLineEndRead) {
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"byte order mark", "\xEF\xBB\xBF[ScreenSaver.Quarle]\nSpeed=70\nGravity=4\n"},
      {"CR only", "[ScreenSaver.Quarle]\rSpeed=70\rGravity=4\r"},
      {"mixed", "[ScreenSaver.Quarle]\r\nSpeed=70\rGravity=4\n"},
      {"blank lines of each kind", "\r\n\r[ScreenSaver.Quarle]\n\r\rSpeed=70\r\n\nGravity=4"},
  };
  for (const auto& c : cases) {
    write_ini(c.text);
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Quarle", "Speed", 50, "test.ini"), 70u) << c.why;
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Quarle", "Gravity", 3, "test.ini"), 4u) << c.why;
  }
}

TEST_F(ProfileTest, WritesKeepTheByteOrderMarkAndEachLinesEnding) {
  const struct {
    std::string before;
    std::string after;
  } cases[] = {
      {"\xEF\xBB\xBF[ScreenSaver.Quarle]\nSpeed=70\n", "\xEF\xBB\xBF[ScreenSaver.Quarle]\nSpeed=80\nSound=0\n"},
      {"[ScreenSaver.Quarle]\rSpeed=70\r", "[ScreenSaver.Quarle]\rSpeed=80\rSound=0\r"},
      {"[a]\r\nx=1\r[ScreenSaver.Quarle]\nSpeed=70\n\r\n[b]\ry=2",
       "[a]\r\nx=1\r[ScreenSaver.Quarle]\nSpeed=80\nSound=0\n\r\n[b]\ry=2"},
      {"[a]\rx=1\r\n\n", "[a]\rx=1\r\n\n[ScreenSaver.Quarle]\nSpeed=80\nSound=0\n"},
      {"[a]\r\nx=1\r", "[a]\r\nx=1\r\r[ScreenSaver.Quarle]\rSpeed=80\rSound=0\r"},
      {"[a]\rx=1", "[a]\rx=1\r\r[ScreenSaver.Quarle]\rSpeed=80\rSound=0\r"},
  };
  for (const auto& c : cases) {
    write_ini(c.before);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Quarle", "Speed", "80", "test.ini"));
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Quarle", "Sound", "0", "test.ini"));
    EXPECT_EQ(ReadFileBytes(ini()), c.after);
  }
}

// A UTF-8 file reads in the program's Windows-1252 and is written in UTF-8; a Windows-1252
// file stays one. Names match without regard to case in either.
TEST_F(ProfileTest, UtfEightFilesReadAndWriteAsUtfEightAndOthersAsWindows1252) {
  const struct {
    const char* why;
    std::string before;
    std::string after;
  } cases[] = {
      {"UTF-8", "[\xC3\x84nderung]\nFileName=/home/j\xC3\xB6rg/a.bmp\n",
       "[\xC3\x84nderung]\nFileName=/home/j\xC3\xB6rg/a.bmp\nTitel=\xC3\xBC\xE2\x82\xAC\n"},
      {"Windows-1252", "[\xC4nderung]\nFileName=/home/j\xF6rg/a.bmp\n",
       "[\xC4nderung]\nFileName=/home/j\xF6rg/a.bmp\nTitel=\xFC\x80\n"},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[\xC3\x84nderung]\nFileName=/home/j\xC3\xB6rg/a.bmp\n",
       "\xEF\xBB\xBF[\xC3\x84nderung]\nFileName=/home/j\xC3\xB6rg/a.bmp\nTitel=\xC3\xBC\xE2\x82\xAC\n"},
  };
  for (const auto& c : cases) {
    write_ini(c.before);
    EXPECT_EQ(read("\xE4NDERUNG", "filename"), "/home/j\xF6rg/a.bmp") << c.why;
    ASSERT_TRUE(WritePrivateProfileString("\xC4nderung", "Titel", "\xFC\x80", "test.ini")) << c.why;
    EXPECT_EQ(ReadFileBytes(ini()), c.after) << c.why;
    EXPECT_EQ(read("\xC4nderung", "Titel"), "\xFC\x80") << c.why;
  }
  ASSERT_TRUE(WritePrivateProfileString("Neu",
                                        "Stra\xDF"
                                        "e",
                                        "\xE4", "new.ini"));
  EXPECT_EQ(ReadFileBytes(windows() / "new.ini"),
            "[Neu]\nStra\xC3\x9F"
            "e=\xC3\xA4\n")
      << "a new file is UTF-8";
}

// Windows-1252 cannot hold every character of a UTF-8 file: each such character reads as
// "?", and writing back what was read keeps the line as it was, so the dialog's OK loses
// nothing. A name that Windows-1252 cannot hold is never taken for one that reads the same.
TEST_F(ProfileTest, CharactersThatWindows1252CannotHoldReadAsQuestionMarksAndAreKept) {
  const std::string before = "[s]\nFileName=/bilder/\xE6\x97\xA5\xE6\x9C\xAC.bmp\n\xE6\x97\xA5=1\n";
  write_ini(before);
  EXPECT_EQ(read("s", "FileName"), "/bilder/??.bmp");
  EXPECT_EQ(read("s", "?", "missing"), "missing");
  ASSERT_TRUE(WritePrivateProfileString("s", "FileName", "/bilder/??.bmp", "test.ini"));
  EXPECT_EQ(ReadFileBytes(ini()), before);
  ASSERT_TRUE(WritePrivateProfileString("s", "?", "2", "test.ini"));
  EXPECT_EQ(ReadFileBytes(ini()), before + "?=2\n");
  ASSERT_TRUE(WritePrivateProfileString("s", "FileName", "/bilder/x.bmp", "test.ini"));
  EXPECT_EQ(read("s", "FileName"), "/bilder/x.bmp");
}

// A Windows-1252 file whose last stray byte a write removes would read as UTF-8 from then
// on, so it becomes UTF-8 as a whole and every value reads back as it was.
TEST_F(ProfileTest, AFileThatAWriteTurnsIntoUtfEightBecomesUtfEightAsAWhole) {
  write_ini("[s]\nk=\xE4\n");
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "\xC3\xA4", "test.ini"));
  EXPECT_EQ(read("s", "k"), "\xC3\xA4");
  EXPECT_EQ(ReadFileBytes(ini()), "[s]\nk=\xC3\x83\xC2\xA4\n");

  write_ini("[s]\na=\xC3\xA4\nk=\xE4\nb=plain\n");
  ASSERT_EQ(read("s", "a"), "\xC3\xA4");
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "x", "test.ini"));
  EXPECT_EQ(read("s", "a"), "\xC3\xA4");
  EXPECT_EQ(ReadFileBytes(ini()), "[s]\na=\xC3\x83\xC2\xA4\nk=x\nb=plain\n");
}

// The program names its files in Windows-1252; on disk the name is UTF-8, or the very
// bytes where only such a file exists, as one copied from an old system may be named.
TEST_F(ProfileTest, FileNamesWithWindows1252CharactersWorkInEitherEncoding) {
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "1", "k\xE4se.ini"));
  EXPECT_EQ(ReadFileBytes(windows() / "k\xC3\xA4se.ini"), "[s]\nk=1\n");
  EXPECT_EQ(read("s", "k", "", "k\xE4se.ini"), "1");

  std::ofstream(windows() / "\xD6l.ini", std::ios::binary) << "[s]\nk=2\n";
  EXPECT_EQ(read("s", "k", "", "\xD6l.ini"), "2");
  ASSERT_TRUE(WritePrivateProfileString("s", "j", "3", "\xD6l.ini"));
  EXPECT_EQ(ReadFileBytes(windows() / "\xD6l.ini"), "[s]\nk=2\nj=3\n");
  EXPECT_FALSE(std::filesystem::exists(windows() / "\xC3\x96l.ini"));
}

}  // namespace
