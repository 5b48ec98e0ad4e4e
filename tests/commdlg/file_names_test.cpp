// The open-file dialog's rules for names: filters, patterns matched regardless of case, the
// default extension, and the chosen path handed back within the caller's buffer.
#include <gtest/gtest.h>

#include <cstring>

#include "commdlg/chosen_path.h"
#include "commdlg/file_patterns.h"

namespace platform::commdlg {
namespace {

TEST(FilePatternsTest, FilterPairsEndAtTheEmptyString) {
  const char filter[] = "Bitmap Dateien (*.bmp)\0*.BMP\0Andere (*.*)\0*.*\0\0Ignored\0*.x\0";
  const std::vector<FileType> types = ReadFilter(filter);
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].description, "Bitmap Dateien (*.bmp)");
  EXPECT_EQ(types[0].patterns, "*.BMP");
  EXPECT_EQ(types[1].patterns, "*.*");
  EXPECT_TRUE(ReadFilter(nullptr).empty());
  EXPECT_TRUE(ReadFilter("Without patterns\0").empty());
}

TEST(FilePatternsTest, PatternsMatchWithoutRegardToCase) {
  const struct {
    const char* name;
    const char* patterns;
    bool matches;
  } cases[] = {
      {"ball.bmp", "*.BMP", true},
      {"BALL.BMP", "*.bmp", true},
      {"Gr\xDC\xDF"
       "e.bmp",
       "gr\xFC\xDF"
       "e.*",
       true},  // the letters of Windows-1252 too
      {"ball.bmp.txt", "*.BMP", false},
      {"bmp", "*.BMP", false},
      {".bmp", "*.BMP", true},
      {"notes", "*.*", true},  // every name, with or without an extension
      {"a.b.c", "*.*", true},
      {"pic1.dib", "*.bmp;*.dib", true},
      {"pic1.dib", "*.bmp; *.DIB", true},
      {"pic1.rle", "*.bmp;*.dib", false},
      {"pic12.bmp", "pic?.bmp", false},
      {"pic1.bmp", "pic?.bmp", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*c", false},
      {"anything", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesPatterns(c.name, c.patterns), c.matches) << c.name << " " << c.patterns;
  EXPECT_TRUE(IsPattern("*.txt"));
  EXPECT_TRUE(IsPattern("bild?"));
  EXPECT_FALSE(IsPattern("bild.bmp"));
}

TEST(ChosenPathTest, ANameWithoutExtensionGetsTheDefaultOne) {
  EXPECT_EQ(WithDefaultExtension("/home/a/bild", "PIX"), "/home/a/bild.PIX");
  EXPECT_EQ(WithDefaultExtension("/home/a/bild.bmp", "PIX"), "/home/a/bild.bmp");
  EXPECT_EQ(WithDefaultExtension("/home/a.b/bild", "PIX"), "/home/a.b/bild.PIX");  // the folder's dot is not the name's
  EXPECT_EQ(WithDefaultExtension("/home/a/bild", "JPEG"), "/home/a/bild.JPE");
  EXPECT_EQ(WithDefaultExtension("/home/a/bild", ""), "/home/a/bild");
  EXPECT_EQ(WithDefaultExtension("/home/a/bild", nullptr), "/home/a/bild");
}

TEST(ChosenPathTest, TypedNamesLieInTheFolderUnlessAbsolute) {
  EXPECT_EQ(ResolveTyped("bild.bmp", "/home/a"), "/home/a/bild.bmp");
  EXPECT_EQ(ResolveTyped("../b/bild.bmp", "/home/a"), "/home/b/bild.bmp");
  EXPECT_EQ(ResolveTyped("/tmp/x.bmp", "/home/a"), "/tmp/x.bmp");
  EXPECT_EQ(ResolveTyped("sub/", "/home/a"), "/home/a/sub");
}

TEST(ChosenPathTest, ThePathIsReturnedWholeOrNotAtAll) {
  char file[12] = "unchanged";
  char title[5] = "";
  OPENFILENAME ofn{};
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;

  EXPECT_FALSE(ReturnPath("/tmp/abc.bmp", ofn));  // 12 characters and the zero: one too many
  EXPECT_STREQ(file, "unchanged");

  EXPECT_TRUE(ReturnPath("/tmp/ab.bmp", ofn));  // 11: exactly what fits
  EXPECT_STREQ(file, "/tmp/ab.bmp");
  EXPECT_EQ(ofn.nFileOffset, 5);
  EXPECT_EQ(ofn.nFileExtension, 8);
  EXPECT_STREQ(title, "ab.b");  // the title is cut to its buffer

  EXPECT_TRUE(ReturnPath("/tmp/ab", ofn));
  EXPECT_EQ(ofn.nFileExtension, 7) << "no extension: its terminating zero";
}

}  // namespace
}  // namespace platform::commdlg
