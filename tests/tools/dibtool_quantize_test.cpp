// dibtool quantize: any image the library reads, as an 8-bit image of at most N colours.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>

#include "dib/dib.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/packed_dib.h"
#include "tests/tools/dibtool_fixture.h"

namespace {

using testing_support::LoadedDib;
using testing_support::ToolRun;

// Levels are held as int, so bytes above 127 stay positive. The defaulted comparison orders by
// red, then green, then blue, which lets std::set<Color> sort colours and drop repeats.
struct Color {
  int red, green, blue;
  auto operator<=>(const Color&) const = default;
};

// A 24-bit image of 16 x 8 pixels in four flat colours, none a multiple of 8.
std::string FourColourBmp() {
  // Each colour sits between two multiples of 8 in at least two channels, so rounding levels to
  // multiples of 8 visibly changes it.
  const Color colours[4] = {{13, 77, 201}, {250, 3, 99}, {60, 61, 62}, {141, 222, 5}};
  testing_support::BmpFile bmp;
  bmp.info = {40, 16, 8, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // Blocks four pixels wide, moved on by one colour in each row. Every row holds each colour
      // four times, so each covers 32 of the 128 pixels and weighs the same in a mean over the
      // image.
      const Color& c = colours[(x / 4 + y) % 4];
      // Pixels are stored blue first. A row is 16 x 3 = 48 bytes, already a multiple of 4, so no
      // padding is needed.
      bmp.bits += {static_cast<char>(c.blue), static_cast<char>(c.green), static_cast<char>(c.red)};
    }
  return bmp.bytes();
}

class DibtoolQuantizeTest : public testing_support::DibtoolTest {
 protected:
  std::string output() const { return (scratch() / "out.bmp").string(); }
  std::string four_colours() const { return write_file("four.bmp", FourColourBmp()).string(); }
  // The colour table as a set, so its order does not matter. A set drops repeats: fewer members
  // than biClrUsed means that some colour is in the table twice.
  static std::set<Color> Table(const LoadedDib& dib) {
    std::set<Color> table;
    for (DWORD i = 0; i < dib.header.biClrUsed; ++i)
      table.insert({dib.colors()[i].rgbRed, dib.colors()[i].rgbGreen, dib.colors()[i].rgbBlue});
    return table;
  }
};

TEST_F(DibtoolQuantizeTest, TheDefaultFindsFlatColoursExactlyAndPlainKeepsMedianCutsLevels) {
  const ToolRun run = dibtool("quantize " + four_colours() + " " + output());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "mean squared error: red 0.000, green 0.000, blue 0.000\n");
  EXPECT_EQ(run.err, "") << "no progress line where standard error is no terminal";
  {
    // The block ends the life of this dib before the second run writes the same out.bmp and a
    // second dib is read from it.
    const LoadedDib dib(ReadDIB(output().c_str()));
    ASSERT_NE(dib.handle, 0);
    EXPECT_EQ(dib.header.biBitCount, 8);
    EXPECT_EQ(dib.header.biClrUsed, 4u) << "the number of colours";
    EXPECT_EQ(Table(dib), (std::set<Color>{{13, 77, 201}, {250, 3, 99}, {60, 61, 62}, {141, 222, 5}}));
  }

  const ToolRun plain = dibtool("quantize " + four_colours() + " " + output() + " --plain");
  ASSERT_EQ(plain.status, 0) << plain.err;
  const LoadedDib dib(ReadDIB(output().c_str()));
  // Levels are cut to 5 bits and scaled back: 77 / 8 = 9 gives 72, 201 / 8 = 25 gives 200, and 60,
  // 61 and 62 all give 56.
  EXPECT_EQ(Table(dib), (std::set<Color>{{8, 72, 200}, {248, 0, 96}, {56, 56, 56}, {136, 216, 0}}))
      << "each level times 8";
  // Each channel's error, red for one: (5^2 + 2^2 + 4^2 + 5^2) / 4.
  EXPECT_EQ(plain.out, "mean squared error: red 17.500, green 23.750, blue 17.750\n");
}

// g_pal8 shows 151 colours, many of them in one cell of the 5-bit histogram: 256 keep them
// all; 100 are all used, though MedianCut's boxes empty early.
TEST_F(DibtoolQuantizeTest, AFewColouredImageKeepsItsColoursAndAFullTableIsFilled) {
  const ToolRun all = dibtool("quantize " + corpus("g_pal8") + " " + output());
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "mean squared error: red 0.000, green 0.000, blue 0.000\n");
  // The table is as long as the number of colours found, not padded to the 256 that are allowed.
  EXPECT_EQ(LoadedDib(ReadDIB(output().c_str())).header.biClrUsed, 151u);

  const ToolRun hundred = dibtool("quantize " + corpus("g_pal8") + " " + output() + " --colors 100");
  ASSERT_EQ(hundred.status, 0) << hundred.err;
  const LoadedDib dib(ReadDIB(output().c_str()));
  EXPECT_EQ(dib.header.biClrUsed, 100u);
  EXPECT_EQ(Table(dib).size(), 100u) << "no colour twice";
}

TEST_F(DibtoolQuantizeTest, ReducesEveryKindOfImageTheLibraryReads) {
  const struct {
    const char* name;
    const char* args;
    DWORD most_colours;
  } cases[] = {
      {"g_rgb24", "", 256},      {"g_rgb24", "--colors 2", 2},  {"g_pal8", "--colors 16 --dither", 16},
      {"g_pal4rle", "", 16},     {"g_pal8os2", "--plain", 256}, {"g_pal8rle", "--colors 100", 100},
      {"g_pal1", "--dither", 2},
  };
  // All cases write the same out.bmp. The ASSERT on the status ends the test at a failed run,
  // before the file left by the case before could be taken for its result.
  for (const auto& c : cases) {
    const ToolRun run = dibtool("quantize " + corpus(c.name) + " " + output() + " " + c.args);
    ASSERT_EQ(run.status, 0) << c.name << " " << c.args << ": " << run.err;
    // rfind with position 0 looks at the start of the text alone, so this is a test of the prefix.
    // The numbers behind it differ from image to image.
    EXPECT_EQ(run.out.rfind("mean squared error: red ", 0), 0u) << run.out;
    const LoadedDib dib(ReadDIB(output().c_str()));
    ASSERT_NE(dib.handle, 0) << c.name;
    EXPECT_EQ(dib.header.biBitCount, 8);
    EXPECT_GE(dib.header.biClrUsed, 2u) << c.name;
    EXPECT_LE(dib.header.biClrUsed, c.most_colours) << c.name << " " << c.args;
    EXPECT_EQ(Table(dib).size(), dib.header.biClrUsed) << "no colour twice";
    const LoadedDib source(ReadDIB(corpus(c.name).c_str()));
    EXPECT_EQ(dib.header.biWidth, source.header.biWidth);
    EXPECT_EQ(dib.header.biHeight, source.header.biHeight);
    const std::string bits = dib.bits();
    // At 8 bits a pixel is one byte, so the first biWidth bytes are one row without its padding.
    // Read as unsigned char, an index above 127 stays positive in the comparison with biClrUsed.
    for (unsigned char index : bits.substr(0, dib.header.biWidth)) EXPECT_LT(index, dib.header.biClrUsed);
  }
}

// A 24-bit image may carry a colour table that its pixels do not use: its rows start past
// the table. With and without one, the same pixels give the same result.
TEST_F(DibtoolQuantizeTest, ATwentyFourBitImageWithAColourTableIsReadPastTheTable) {
  std::set<Color> colours;
  // Both calls add the same 16 colours to the set, so the second leaves it unchanged. A row is 8 x
  // 3 = 24 bytes and needs no padding.
  const auto image = [&](int table_entries) {
    testing_support::BmpFile bmp;
    bmp.info = {40, 8, 2, 1, 24, BI_RGB, 0, 0, 0, static_cast<DWORD>(table_entries), 0};
    bmp.colors = testing_support::CountingColors(table_entries);
    for (int i = 0; i < 16; ++i) {
      // Red alone makes the 16 colours distinct, running from 3 to 16 * 15 + 3 = 243. Green falls
      // from 255 to 120, so no level leaves the range of a byte.
      const Color c = {16 * i + 3, 255 - 9 * i, (i * 71) % 256};
      colours.insert(c);
      bmp.bits += {static_cast<char>(c.blue), static_cast<char>(c.green), static_cast<char>(c.red)};
    }
    return bmp.bytes();
  };
  // Three entries take 12 bytes, the size of four pixels: rows read from right behind the header
  // would be shifted by that much and bring in table bytes as colours.
  const std::string with_table = write_file("table.bmp", image(3)).string();
  const std::string without = write_file("plain.bmp", image(0)).string();
  const ToolRun all = dibtool("quantize " + with_table + " " + output());
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "mean squared error: red 0.000, green 0.000, blue 0.000\n");
  EXPECT_EQ(Table(LoadedDib(ReadDIB(output().c_str()))), colours);
  const ToolRun reduced = dibtool("quantize " + with_table + " " + output() + " --colors 8");
  ASSERT_EQ(reduced.status, 0) << reduced.err;
  // Loaded before the next run, which writes its own result to the same out.bmp.
  const LoadedDib from_table(ReadDIB(output().c_str()));
  const ToolRun reduced_plain = dibtool("quantize " + without + " " + output() + " --colors 8");
  EXPECT_EQ(reduced.out, reduced_plain.out);
  const LoadedDib from_plain(ReadDIB(output().c_str()));
  EXPECT_EQ(Table(from_table), Table(from_plain));
  EXPECT_EQ(from_table.bits(), from_plain.bits());
}

TEST_F(DibtoolQuantizeTest, WrongUsageNamesTheRule) {
  // 1 and 257 lie just outside the range on either side; the others are no number, no value at
  // all, and an unknown option.
  for (const char* args : {"--colors 1", "--colors 257", "--colors x", "--colors", "--fast"}) {
    const ToolRun run = dibtool("quantize " + four_colours() + " " + output() + " " + args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("usage: dibtool quantize IN OUT [--colors N] [--plain] [--dither]"), std::string::npos)
        << run.err;
  }
  EXPECT_NE(dibtool("quantize " + four_colours() + " " + output() + " --colors 0").err.find("from 2 to 256"),
            std::string::npos);
  // Checked once after all the runs: none of them may have created the output.
  EXPECT_FALSE(std::filesystem::exists(output()));
}

TEST_F(DibtoolQuantizeTest, TheImageOnStandardOutputLeavesTheErrorToStandardError) {
  // The shell that runs the command opens the input file. The image takes standard output, so the
  // line with the error has to go elsewhere or it would end up among the image's bytes.
  const ToolRun run = dibtool("quantize - - < " + four_colours());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "mean squared error: red 0.000, green 0.000, blue 0.000\n");
  EXPECT_EQ(run.out.substr(0, 2), "BM");
}

// What a user sees on a terminal: MedianCut's percentage, rewritten in place, up to 100;
// the default runs no MedianCut and shows none.
TEST_F(DibtoolQuantizeTest, OnATerminalTheProgressIsOneLineUpdatedInPlace) {
  // Runs quantize with a pseudo-terminal as its standard error and returns all that arrives there.
  // The mode is its last argument.
  const auto on_a_terminal = [this](const char* mode) {
    const std::string out = output(), in = four_colours();
    // The test keeps the terminal open as well: when the last holder closes it, output not
    // yet passed on to the reading side can be dropped, and a busy machine makes that likely.
    int master = -1, terminal_side = -1;
    EXPECT_EQ(openpty(&master, &terminal_side, nullptr, nullptr, nullptr), 0);
    const pid_t pid = fork();
    EXPECT_GE(pid, 0);
    // An ASSERT cannot be used in a function that returns a value, so a failed fork is reported
    // above and left here by hand.
    if (pid < 0) return std::string();
    if (pid == 0) {
      close(master);
      // login_tty makes the terminal side standard input, output and error. Standard output then
      // goes to /dev/null, which keeps the result line out of the text. _exit keeps a failed child
      // from running on as a second copy of the test.
      if (login_tty(terminal_side) != 0 || std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
      execl(DIBTOOL_PATH, "dibtool", "quantize", in.c_str(), out.c_str(), "--colors", "4", mode, nullptr);
      _exit(127);
    }
    std::string terminal;
    int status = 0;
    bool ended = false;
    // Read until the program has ended and nothing more has come for 300 ms.
    for (int quiet = 0; quiet < 300;) {
      pollfd readable = {master, POLLIN, 0};
      if (poll(&readable, 1, 50) > 0) {
        char chunk[256];
        const ssize_t n = read(master, chunk, sizeof(chunk));
        // Ends the loop even if the program has not been waited for yet; the waitpid below the
        // loop then does it.
        if (n <= 0) break;
        terminal.append(chunk, static_cast<size_t>(n));
        quiet = 0;
      } else if (!ended) {
        // Looks without blocking, and no more once it has succeeded, since a process can be waited
        // for only once. Quiet time counts only from then on, in steps of 50 ms, so a slow program
        // is not cut off.
        ended = waitpid(pid, &status, WNOHANG) == pid;
      } else {
        quiet += 50;
      }
    }
    if (!ended) waitpid(pid, &status, 0);
    close(terminal_side);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << mode << ": " << terminal;
    // The terminal turns a newline written to it into "\r\n", which is why the expected text ends
    // that way.
    return terminal;
  };
  // Seven calls of MedianCut for 4 colours, each 100 / 7 more, then the end.
  EXPECT_EQ(on_a_terminal("--plain"),
            "\rdibtool quantize: 14%\rdibtool quantize: 28%\rdibtool quantize: 42%\rdibtool quantize: 57%"
            "\rdibtool quantize: 71%\rdibtool quantize: 85%\rdibtool quantize: 100%\r\n");
  EXPECT_EQ(on_a_terminal("--dither"), "");
}

}  // namespace
