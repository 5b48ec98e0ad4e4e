// dibtool as its users run it: output, warnings on standard error, exit status.
#include "quarle_version.h"
#include "tests/tools/dibtool_fixture.h"

namespace {

using testing_support::DibtoolTest;
using testing_support::RunTool;
using testing_support::ToolRun;

// Pins down what a caller of dibtool relies on: the JSON on standard output, the library's
// warnings ahead of dibtool's own line on standard error, and the exit status, which is 0 for
// success, 1 for a file that fails and 2 for wrong usage. Most runs go through the fixture; the
// test of relative names calls RunTool itself, because it has to set the directory and the
// environment first.
TEST_F(DibtoolTest, InfoPrintsTheStoredHeaderAsOneJsonObject) {
  const ToolRun run = dibtool("info " + corpus("g_pal8os2"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The OS/2 header is reported in the 40-byte form. biSizeImage counts padded rows: 127 pixels
  // take 128 bytes, times 64 rows is 8192.
  const std::string expected_start =
      "{\"isBMPFile\": 1, \"header\": {\"biSize\": 40, \"biWidth\": 127, \"biHeight\": 64, \"biPlanes\": 1, "
      "\"biBitCount\": 8, \"biCompression\": 0, \"biSizeImage\": 8192, \"biXPelsPerMeter\": 2953, "
      "\"biYPelsPerMeter\": 2953, \"biClrUsed\": 256, \"biClrImportant\": 0}, \"colors\": 256, \"colorTable\": [[0";
  EXPECT_TRUE(run.out.starts_with(expected_start)) << run.out.substr(0, 300);
  // The header, the table and the bits together: 40 + 256 x 4 + 8192 = 9256.
  EXPECT_NE(run.out.find("\"blockSize\": 9256"), std::string::npos) << run.out.substr(run.out.size() - 40);
}

TEST_F(DibtoolTest, ARefusedFileGivesItsWarningsInUtf8AndStatusOne) {
  // The raised limit lets the file past dibtool's own size check, so that the refusal and its
  // warnings come from the library.
  const ToolRun run = dibtool("info --max-pixels 10000000000000 " + corpus("b_reallybig"));
  EXPECT_EQ(run.status, 1);
  // Recognising the file and reading it are separate answers: it counts as a BMP file although no
  // header could be had.
  EXPECT_EQ(run.out, "{\"isBMPFile\": 1, \"header\": null}\n");
  EXPECT_EQ(run.err,
            "Lumidor: Warnung: Zu wenig Speicher!\nLumidor: Warnung: Fehler beim Lesen der BMP-Datei!\n"
            "dibtool: " +
                corpus("b_reallybig") + ": refused by the image library\n");
  const ToolRun missing = dibtool("check " + (scratch() / "none.bmp").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "{\"isBMPFile\": 0}\n");
  EXPECT_EQ(missing.err,
            "Lumidor: Warnung: Fehler beim \xC3\x96"
            "ffnen der Datei!\ndibtool: " +
                (scratch() / "none.bmp").string() + ": No such file or directory\n");
}

TEST_F(DibtoolTest, CheckAcceptsABmpHeader) {
  const ToolRun run = dibtool("check " + corpus("g_rgb24"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"isBMPFile\": 1}\n");
}

// A name on the command line means the current directory's file, never one that the
// library's search would find in the Windows directory.
TEST_F(DibtoolTest, RelativeNamesAreTheCurrentDirectorys) {
  std::filesystem::create_directories(scratch() / "here");
  // write_file has already put an empty pic.bmp there, so the copy must be allowed to overwrite
  // it. This is the bait that a search of the Windows directory would find.
  std::filesystem::copy_file(corpus("g_rgb24"), write_file("windows/pic.bmp", "").string(),
                             std::filesystem::copy_options::overwrite_existing);
  // The cd takes effect before the program starts and before standard error is redirected, so the
  // paths used after it have to be absolute.
  const std::string in_here = "cd " + (scratch() / "here").string() +
                              " && QUARLE_WINDIR=" + (scratch() / "windows").string() + " " + DIBTOOL_PATH;
  const ToolRun elsewhere = RunTool(in_here, "check pic.bmp", scratch() / "stderr.txt");
  EXPECT_EQ(elsewhere.status, 1);
  EXPECT_EQ(elsewhere.out, "{\"isBMPFile\": 0}\n");
  std::filesystem::copy_file(corpus("g_rgb24"), scratch() / "here/pic.bmp");
  // The same command now succeeds, which shows that the failure above came from the missing file
  // and not from the way the command was put together.
  EXPECT_EQ(RunTool(in_here, "check pic.bmp", scratch() / "stderr.txt").status, 0);
}

TEST_F(DibtoolTest, WrongUsageGivesStatusTwoAndHelpGivesZero) {
  EXPECT_EQ(dibtool("").status, 2);
  EXPECT_EQ(dibtool("frobnicate x").status, 2);
  const ToolRun no_file = dibtool("info");
  EXPECT_EQ(no_file.status, 2);
  EXPECT_NE(no_file.err.find("usage: dibtool info FILE"), std::string::npos);
  const ToolRun help = dibtool("--help");
  // Help that was asked for goes to standard output with status 0, while the usage text after a
  // mistake goes to standard error.
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("info"), std::string::npos);
  const ToolRun version = dibtool("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "dibtool " QUARLE_VERSION "\n");
}

}  // namespace
