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

// One line a failure: the file and the first reason, the library's (in UTF-8) or the
// system's where the file cannot be read at all; never the warnings one by one.
TEST_F(DibtoolTest, ARefusedFileIsOneLineWithTheFileAndTheReasonAndStatusOne) {
  const ToolRun run = dibtool("info --max-pixels 10000000000000 " + corpus("b_reallybig"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "{\"isBMPFile\": 1, \"header\": null}\n");
  EXPECT_EQ(run.err, "dibtool: " + corpus("b_reallybig") + ": Zu wenig Speicher!\n");
  const ToolRun missing = dibtool("check " + (scratch() / "none.bmp").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "{\"isBMPFile\": 0}\n");
  EXPECT_EQ(missing.err, "dibtool: " + (scratch() / "none.bmp").string() + ": No such file or directory\n");
  const ToolRun nosuch =
      RunTool("cd " + scratch().string() + " && " DIBTOOL_PATH, "info nosuch.bmp", scratch() / "stderr.txt");
  EXPECT_EQ(nosuch.status, 1);
  EXPECT_EQ(nosuch.err, "dibtool: nosuch.bmp: No such file or directory\n");
  const std::string not_bmp = write_file("text.bmp", "BA and then some text of no image at all").string();
  const ToolRun refused = dibtool("copy " + not_bmp + " " + (scratch() / "out.bmp").string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "dibtool: " + not_bmp + ": Keine g\xC3\xBCltige BMP-Datei!\n");
  EXPECT_EQ(dibtool("check " + not_bmp).err, "dibtool: " + not_bmp + ": not a BMP file that the library reads\n");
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

// Every usage error names the argument and what it may be, on its first line.
TEST_F(DibtoolTest, UsageErrorsNameTheArgumentAndWhatItMayBe) {
  const std::string in = corpus("g_pal8"), out = (scratch() / "out.bmp").string();
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"info", "dibtool info: FILE is missing"},
      {"copy " + in + " " + out + " extra", "dibtool copy: unexpected argument 'extra'"},
      {"frobnicate x",
       "dibtool: unknown command 'frobnicate'; the commands are info, check, copy, expand, crop, "
       "convert, render, quantize (dibtool --help tells more)"},
      {"render " + in + " " + out + " --stretch 0x0",
       "dibtool render: --stretch takes WxH, each side from 1 to 65535, not '0x0'"},
      {"render " + in + " " + out + " --stretch 99999x99999",
       "dibtool render: --stretch takes WxH, each side from 1 to 65535, not '99999x99999'"},
      {"render " + in + " " + out + " --stretch",
       "dibtool render: --stretch wants WxH: WxH, each side from 1 to 65535"},
      {"quantize " + in + " " + out + " --colors 300",
       "dibtool quantize: --colors takes a whole number from 2 to 256, not '300'"},
      {"quantize " + in + " " + out + " --plain=yes", "dibtool quantize: --plain takes no argument"},
      {"quantize " + in + " " + out + " --dither --dither", "dibtool quantize: --dither is given twice"},
      {"crop " + in + " " + out + " 1 2 3 x", "dibtool crop: H must be a whole number from 0 to 65535"},
  };
  for (const auto& c : cases) {
    const ToolRun run = dibtool(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message) << c.args;
  }
}

// -h and --help after any command, even among its other arguments: that command's usage
// and each of its options, on standard output. The overview keeps its columns: each
// command's usage on a line of its own, its summary indented below.
TEST_F(DibtoolTest, HelpWorksAfterAnyCommand) {
  const ToolRun overview = dibtool("--help");
  for (const char* command : {"info", "check", "copy", "expand", "crop", "convert", "render", "quantize"}) {
    for (const char* help : {" -h", " --help", " x.bmp --bpp 7 -h"}) {
      const ToolRun run = dibtool(std::string(command) + help);
      EXPECT_EQ(run.status, 0) << command << help;
      EXPECT_EQ(run.err, "") << command << help;
      const std::string usage = "usage: dibtool " + std::string(command) + " ";
      EXPECT_TRUE(run.out.starts_with(usage)) << run.out;
      const std::string usage_line = run.out.substr(7, run.out.find('\n') - 7);
      EXPECT_NE(overview.out.find("\n  " + usage_line + "\n      "), std::string::npos) << usage_line;
    }
  }
  const ToolRun convert = dibtool("convert --help");
  for (const char* option : {"--bpp N", "--rle8", "--rle4", "--dither", "--palette FILE", "--max-pixels N"})
    EXPECT_NE(convert.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
  EXPECT_NE(dibtool("quantize --help").out.find("default 256"), std::string::npos);
}

// The dynamic loader lists every library it loads (LD_DEBUG=files): a report loads no font
// machinery, a command with a progress dialog loads it when the dialog needs its text. No
// command without one loads the maths library either: what a start maps and relocates is
// most of what a command costs on a small image, and any call of the C library's
// mathematics left in dibtool brings it in.
TEST_F(DibtoolTest, OnlyACommandThatShowsADialogLoadsTheFontLibrariesAndNoneTheMathsLibrary) {
  const auto loaded = [this](const std::string& args) {
    const ToolRun run = RunTool("LD_DEBUG=files " DIBTOOL_PATH, args, scratch() / "stderr.txt");
    EXPECT_EQ(run.status, 0) << args;
    const auto loads = [&run](const char* name) {
      return run.err.find(std::string("file=") + name) != std::string::npos;
    };
    std::string libraries;
    for (const char* name : {"libfreetype", "libfontconfig", "libpng"})
      if (loads(name)) libraries += std::string(name) + " ";
    // A build with the shared C++ runtime (the sanitizer build) gets libm as the runtime's.
    if (loads("libm.so") && !loads("libstdc++")) libraries += "libm.so ";
    return libraries;
  };
  const std::string image = corpus("g_pal8");
  const std::string quantized_bmp = (scratch() / "q.bmp").string();
  for (const std::string& args : {std::string("--version"), "info " + image, "check " + image,
                                  "copy " + image + " " + (scratch() / "copy.bmp").string(),
                                  "quantize " + image + " " + quantized_bmp + " --colors 16"})
    EXPECT_EQ(loaded(args), "") << args;
  // MedianCut's run shows its progress dialog.
  const std::string quantized = loaded("quantize " + image + " " + quantized_bmp + " --plain");
  EXPECT_NE(quantized.find("libfreetype"), std::string::npos);
  EXPECT_NE(quantized.find("libfontconfig"), std::string::npos);
}

}  // namespace
