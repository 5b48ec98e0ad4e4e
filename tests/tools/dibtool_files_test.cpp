// dibtool and the files it is given: names in Windows-1252, "-" for standard input and
// output, the lines that name a file it could not read or write, render's two formats,
// and the bits that a short file lacks.
#include <filesystem>

#include "tests/support/bmp_builder.h"
#include "tests/support/png_reader.h"
#include "tests/support/reference_picture.h"
#include "tests/tools/dibtool_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BmpFile;
using testing_support::ReadFileBytes;
using testing_support::RunTool;
using testing_support::ToolRun;

class DibtoolFilesTest : public testing_support::DibtoolTest {
 protected:
  std::string at(const std::string& name) const { return (scratch() / name).string(); }
  // The files in the scratch directory besides the standard error that every run leaves.
  std::vector<std::string> made_files() const {
    // The names come in the directory's own order, so a comparison with a list of more than one
    // name would need a sort.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch()))
      if (entry.path().filename() != "stderr.txt") names.push_back(entry.path().filename().string());
    return names;
  }
  ToolRun piped(const std::string& input_file, const std::string& args) const {
    // RunTool puts the arguments and the redirection of standard error behind this text, so both
    // belong to dibtool, not to cat. The shell reports the status of a pipeline's last command,
    // which is dibtool's as well.
    return RunTool("cat '" + input_file + "' | " DIBTOOL_PATH, args, scratch() / "stderr.txt");
  }
};

TEST_F(DibtoolFilesTest, NamesThatWindows1252CannotHoldAreRefusedNotReplaced) {
  // "??.bmp" is what the library would make of the refused names.
  fs::copy_file(corpus("g_pal8"), at("??.bmp"));
  // Two characters of three UTF-8 bytes each, neither of which Windows-1252 has.
  const std::string unheld = at("\xE6\x97\xA5\xE6\x9C\xAC.bmp");
  const struct {
    std::string args;
    std::string refused;
  } cases[] = {
      {"info '" + unheld + "'", unheld},
      {"copy " + corpus("g_pal8") + " '" + unheld + "'", unheld},
      {"render " + corpus("g_pal8") + " '" + at("\xE6\x97\xA5.png") + "'", at("\xE6\x97\xA5.png")},
      {"check '" + at("caf\xE9.bmp") + "'", at("caf\xE9.bmp")},  // Latin-1, not UTF-8
  };
  for (const auto& c : cases) {
    const ToolRun run = dibtool(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_EQ(run.err, "dibtool: Windows-1252 cannot hold the file name '" + c.refused + "'\n");
    EXPECT_EQ(made_files(), std::vector<std::string>{"??.bmp"}) << c.args;
  }

  // The literal is split after \x9F because a hex escape takes in all hex digits that follow, and
  // the "e" of the name is one. Its three characters beyond ASCII all exist in Windows-1252.
  const std::string held =
      at("Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC.bmp");
  const ToolRun copied = dibtool("copy " + corpus("g_pal8") + " '" + held + "'");
  EXPECT_EQ(copied.status, 0) << copied.err;
  // Read back under the UTF-8 name, which shows that the conversion for the library did not change
  // the name on the disk.
  EXPECT_EQ(ReadFileBytes(held), ReadFileBytes(corpus("g_pal8"))) << "written under the name given";
  EXPECT_EQ(dibtool("check '" + held + "'").status, 0);
}

TEST_F(DibtoolFilesTest, DashIsStandardInputAndStandardOutput) {
  // The shell opens the file as standard input here, so this input can seek, unlike the pipes
  // below.
  const ToolRun copy = dibtool("copy - - < " + corpus("g_pal8"));
  EXPECT_EQ(copy.status, 0) << copy.err;
  EXPECT_EQ(copy.out, ReadFileBytes(corpus("g_pal8")));

  // Through a pipe, which cannot seek: the OS/2 header, a bits offset, run-length bits.
  for (const char* name : {"g_pal8os2", "q_pal8offs", "g_pal4rle", "g_rgb24"}) {
    const ToolRun info = piped(corpus(name), "info -");
    EXPECT_EQ(info.status, 0) << name << ": " << info.err;
    EXPECT_EQ(info.out, dibtool("info " + corpus(name)).out) << name;
    ASSERT_EQ(dibtool("copy " + corpus(name) + " " + at("copy.bmp")).status, 0) << name;
    // Compared with a copy made from the named file, not with the source, so the check holds
    // whether or not a copy keeps the source's layout.
    EXPECT_EQ(piped(corpus(name), "copy - -").out, ReadFileBytes(at("copy.bmp"))) << name;
  }
  EXPECT_EQ(piped(corpus("g_rgb24"), "check -").out, "{\"isBMPFile\": 1}\n");

  ASSERT_EQ(dibtool("render " + corpus("g_pal8rle") + " " + at("rendered.bmp")).status, 0);
  const ToolRun render = piped(corpus("g_pal8rle"), "render - -");
  EXPECT_EQ(render.status, 0) << render.err;
  EXPECT_EQ(render.out, ReadFileBytes(at("rendered.bmp"))) << "standard output takes BMP";

  // Input that ends before the first byte is an error of the file, status 1, and "standard input"
  // stands where the file name would.
  const ToolRun empty = dibtool("info - < /dev/null");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "dibtool: standard input: Fehler beim Lesen des BMP-Dateikopfs!\n");
}

TEST_F(DibtoolFilesTest, FailuresAreOneLineThatNamesTheFileAndTheReason) {
  fs::create_directories(scratch() / "dir");
  const std::string good = corpus("g_pal8");
  // Three ways for a path to fail: no such file, a directory in place of a file, and a file in a
  // directory that does not exist.
  const std::string missing = at("missing.bmp"), dir = at("dir"), nowhere = at("nowhere/out.bmp");
  const struct {
    std::string args;
    std::string err;
  } cases[] = {
      {"info " + missing, "dibtool: " + missing + ": No such file or directory\n"},
      {"check " + dir, "dibtool: " + dir + ": Is a directory\n"},
      {"copy " + dir + " " + at("out.bmp"), "dibtool: " + dir + ": Is a directory\n"},
      // The temporary file beside the output is made before the library writes.
      {"copy " + good + " " + nowhere, "dibtool: " + nowhere + ": No such file or directory\n"},
      {"crop " + good + " " + dir + " 0 0 1 1", "dibtool: " + dir + ": Is a directory\n"},
      {"copy " + good + " /dev/full", "dibtool: /dev/full: No space left on device\n"},
      {"render " + good + " " + at("nowhere/out.png"),
       "dibtool: " + at("nowhere/out.png") + ": No such file or directory\n"},
      {"info --max-pixels 10000000000000 " + corpus("b_reallybig"),
       "dibtool: " + corpus("b_reallybig") + ": Zu wenig Speicher!\n"},
  };
  for (const auto& c : cases) {
    // /dev/full opens like a file and fails each write for lack of space. A system without it
    // skips this one case.
    if (c.args.find("/dev/full") != std::string::npos && !fs::exists("/dev/full")) continue;
    const ToolRun run = dibtool(c.args);
    EXPECT_EQ(run.status, 1) << c.args;
    // The whole of standard error is compared, newline included, so a second line would fail as
    // well.
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  // The copy whose input is a directory names this output.
  EXPECT_FALSE(fs::exists(at("out.bmp"))) << "nothing written when the input fails";
}

TEST_F(DibtoolFilesTest, RenderWritesPngOrBmpAsTheExtensionSays) {
  const testing_support::Picture reference = testing_support::ReadPpm(testing_support::CorpusFile("ref/g_pal8rle.ppm"));
  // The capitals are deliberate: the extension counts in any case, here as PNG and below as "Bmp".
  const ToolRun png = dibtool("render " + corpus("g_pal8rle") + " " + at("out.PNG"));
  EXPECT_EQ(png.status, 0) << png.err;
  const std::string bytes = ReadFileBytes(at("out.PNG"));
  const testing_support::Picture picture =
      testing_support::ReadRgbPng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(picture.width, reference.width);
  EXPECT_EQ(picture.height, reference.height);
  EXPECT_EQ(picture.rgb, reference.rgb);

  EXPECT_EQ(dibtool("render " + corpus("g_pal8rle") + " " + at("out.Bmp")).status, 0);
  EXPECT_TRUE(ReadFileBytes(at("out.Bmp")).starts_with("BM"));

  // The extension must be the very end of the name and have its dot: "out.png.txt" only contains
  // one, and "png" is a bare name.
  for (const char* name : {"out.gif", "out", "out.png.txt", "png", "out.bmp~"}) {
    const ToolRun run = dibtool("render " + corpus("g_pal8rle") + " " + at(name));
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_TRUE(run.err.starts_with("dibtool render: OUT must end in .bmp or .png, not '" + at(name) + "'\n"))
        << run.err;
    // The refusal has to come before the output is opened, or an empty file would be left behind.
    EXPECT_FALSE(fs::exists(at(name))) << name;
  }
}

// Every command that writes an image writes what its output's name asks for: the pixels of
// a PNG file are those the library draws, whatever depth or compression the command made.
TEST_F(DibtoolFilesTest, EveryCommandWritesPngOrBmpAsTheExtensionSays) {
  // One reference serves all the commands, since the run-length coded source shows the same
  // picture as the plain one.
  const testing_support::Picture reference = testing_support::ReadPpm(testing_support::CorpusFile("ref/g_pal8.ppm"));
  const std::string source = corpus("g_pal8"), compressed = corpus("g_pal8rle");
  // The crop takes the full width and height, so it too must leave each pixel as it was.
  const std::string size = std::to_string(reference.width) + " " + std::to_string(reference.height);
  const std::string commands[] = {"copy " + source,    "expand " + compressed, "crop " + source,
                                  "convert " + source, "convert " + source,    "quantize " + source};
  // Belongs to `commands` by index, because the output's name stands between the two: "crop
  // SOURCE", then the name, then " 0 0 W H". An entry added to one array needs its partner in the
  // other.
  const std::string tails[] = {"", "", " 0 0 " + size, " --bpp 8 --rle8", " --bpp 24", ""};
  for (std::size_t i = 0; i < std::size(commands); ++i) {
    // ".png" is a name that is all extension; std::filesystem would call it a name without one,
    // yet PNG is expected.
    for (const char* name : {"out.png", "OUT.PNG", ".png"}) {
      const ToolRun run = dibtool(commands[i] + " " + at(name) + tails[i]);
      // An ASSERT, since without a successful run there is no PNG to read below.
      ASSERT_EQ(run.status, 0) << commands[i] << tails[i] << ": " << run.err;
      const std::string bytes = ReadFileBytes(at(name));
      const testing_support::Picture picture =
          testing_support::ReadRgbPng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
      EXPECT_EQ(picture.width, reference.width) << commands[i];
      EXPECT_EQ(picture.height, reference.height) << commands[i];
      // EXPECT_TRUE on the comparison instead of EXPECT_EQ, which would print both pictures byte
      // by byte when they differ.
      EXPECT_TRUE(picture.rgb == reference.rgb) << commands[i] << tails[i] << " into " << name;
      // Removed so that the next command cannot pass on the file this one left.
      fs::remove(at(name));
    }
    // A name without an extension means BMP for these commands, while render refuses it.
    for (const char* name : {"out.bmp", "out.DIB", "out"}) {
      const ToolRun run = dibtool(commands[i] + " " + at(name) + tails[i]);
      EXPECT_EQ(run.status, 0) << commands[i] << tails[i] << ": " << run.err;
      EXPECT_TRUE(ReadFileBytes(at(name)).starts_with("BM")) << commands[i] << " into " << name;
      fs::remove(at(name));
    }
  }
  for (const char* name : {"out.gif", "out.png.txt", "out.bmp~"}) {
    const ToolRun run = dibtool("expand " + compressed + " " + at(name));
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_TRUE(run.err.starts_with("dibtool: " + at(name) + ": an image is written as .bmp or .png")) << run.err;
    // No file at all may remain, which covers a temporary one beside the output too.
    EXPECT_TRUE(made_files().empty()) << name;
  }
}

// The "bytesMissing" field of dibtool info's report, or what stands there instead.
std::string MissingField(const std::string& report) {
  const std::size_t at = report.find("\"bytesMissing\"");
  // Takes the text from the field's name up to the next comma, or to the end if none follows.
  // Without the field it returns the report's first 80 characters, so that a failed comparison
  // shows what was printed.
  return at == std::string::npos ? report.substr(0, 80) : report.substr(at, report.find(',', at) - at);
}

TEST_F(DibtoolFilesTest, InfoCountsTheBytesOfTheBitsThatTheFileLacks) {
  // 5 x 2 pixels at 8 bits: rows of 8 bytes, 16 bytes of bits, behind a table of 2 colours.
  BmpFile image;
  image.info.biWidth = 5;
  image.info.biHeight = 2;
  image.info.biClrUsed = 2;
  image.colors = testing_support::CountingColors(2);
  // File header, info header and two table entries of 4 bytes: the bits begin at byte 62.
  constexpr DWORD kBitsAt = 14 + 40 + 8;
  // What is missing is counted from the offset to the file's end. With 16 bytes stored the file
  // has 78; an offset of 66 leaves 12 of the 16 needed, so 4 are missing. An offset of 162 lies
  // behind the end and all 16 are missing, but no more than that. Surplus bytes count as 0, not as
  // a negative number.
  const struct {
    const char* what;
    DWORD offset;  // bfOffBits, 0 for right behind the table
    std::size_t stored;
    std::size_t expected;
  } cases[] = {
      {"complete", 0, 16, 0},
      {"five bytes short", 0, 11, 5},
      {"no bits at all", 0, 0, 16},
      {"more than its bits", 0, 20, 0},
      {"an offset into the bits", kBitsAt + 4, 16, 4},
      {"an offset past the end", kBitsAt + 100, 16, 16},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that no offset or bits carry over from the one before.
    BmpFile file = image;
    file.file.bfOffBits = c.offset;
    file.bits = std::string(c.stored, '\1');
    const ToolRun run = dibtool("info " + write_file("short.bmp", file.bytes()).string());
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    EXPECT_EQ(MissingField(run.out), "\"bytesMissing\": " + std::to_string(c.expected)) << c.what;
  }

  // The OS/2 form: its colour table of three bytes an entry ends where the bits begin.
  testing_support::CoreBmpFile core;
  core.core.bcWidth = 5;
  core.core.bcHeight = 2;
  core.colors.resize(256);
  // Two rows of 8 bytes need 16, so 13 leave 3 missing. Counted at 4 bytes an entry, the table
  // would reach 256 bytes further, past the file's end, and all 16 would seem to be missing.
  core.bits = std::string(13, '\1');
  const ToolRun os2 = dibtool("info " + write_file("core.bmp", core.bytes()).string());
  EXPECT_EQ(os2.status, 0) << os2.err;
  EXPECT_EQ(MissingField(os2.out), "\"bytesMissing\": 3");
}

}  // namespace
