// dibtool's outputs appear whole or not at all, and it takes on no image larger than
// --max-pixels: hostile files of a few bytes that claim billions of pixels are refused
// before anything is allocated for them.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/bmp_builder.h"
#include "tests/support/child_process.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_environment.h"
#include "tests/tools/dibtool_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BmpFile;
using testing_support::ReadFileBytes;
using testing_support::RunTool;
using testing_support::ToolRun;

class DibtoolOutputTest : public testing_support::DibtoolTest {
 protected:
  std::string at(const std::string& name) const { return (scratch() / name).string(); }
  // An 8-bit image whose file is about width x height bytes.
  static std::string LargeImage(int width, int height) {
    BmpFile bmp;
    bmp.info = {40, width, height, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    bmp.colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    bmp.bits.assign(static_cast<std::size_t>((width + 3) / 4 * 4 * height), '\1');
    return bmp.bytes();
  }
};

// On a disk that is full, every command that writes a BMP or PNG file fails, and leaves
// the file it would have replaced as it was, with nothing beside it.
TEST_F(DibtoolOutputTest, AFullDiskLeavesTheExistingOutputAsItWas) {
  const fs::path disk = scratch() / "disk";
  fs::create_directories(disk);
  const std::string input = write_file("in.bmp", LargeImage(200, 200)).string();
  const std::string old_output = ReadFileBytes(corpus("g_pal1"));
  const struct {
    const char* command;
    const char* output;
  } cases[] = {
      {"copy IN OUT", "out.bmp"},
      {"convert IN OUT --bpp 24", "out.bmp"},
      {"render IN OUT", "out.png"},
  };
  for (const auto& c : cases) {
    std::string command = c.command;
    command.replace(command.find("IN"), 2, input);
    command.replace(command.find("OUT"), 3, (disk / c.output).string());
    const int status = testing_support::RunInChild([&] {
      if (!testing_support::MountSmallDisk(disk, 64)) return testing_support::kNoSmallDisk;
      std::ofstream(disk / c.output, std::ios::binary) << old_output;
      testing_support::FillDisk(disk / "filler");
      const ToolRun run = RunTool(DIBTOOL_PATH, command, scratch() / "stderr.txt");
      const bool refused = run.status == 1 && run.err.ends_with(": No space left on device\n");
      const bool kept = ReadFileBytes(disk / c.output) == old_output;
      const bool clean = testing_support::FileNamesIn(disk) == std::vector<std::string>{"filler", c.output};
      return refused && kept && clean ? 0 : 1 + refused + 2 * kept + 4 * clean;
    });
    if (status == testing_support::kNoSmallDisk) GTEST_SKIP() << "this machine lets the test mount no file system";
    EXPECT_EQ(status, 0) << command << " (1 + 1 refused, 2 kept, 4 clean)";
  }
}

// The same when the write fails half-way because the file may grow no further.
TEST_F(DibtoolOutputTest, AWriteThatFailsHalfWayLeavesTheExistingOutputAsItWas) {
  const std::string input = write_file("in.bmp", LargeImage(100, 100)).string();
  const std::string old_output = ReadFileBytes(corpus("g_pal1"));
  write_file("out.bmp", old_output);
  const int status = testing_support::RunInChild([&] {
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
    const ToolRun run = RunTool(DIBTOOL_PATH, "copy " + input + " " + at("out.bmp"), scratch() / "stderr.txt");
    return run.status == 1 && run.err.ends_with(": File too large\n") ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << ReadFileBytes(scratch() / "stderr.txt");
  EXPECT_EQ(ReadFileBytes(at("out.bmp")), old_output);
  EXPECT_EQ(testing_support::FileNamesIn(scratch()), (std::vector<std::string>{"in.bmp", "out.bmp", "stderr.txt"}));
}

// A file written over keeps its mode, a new one gets what new files get, a symlink is
// followed to the file it names, and nothing else is left in the directory.
TEST_F(DibtoolOutputTest, ReplacementKeepsModeAndSymlinksAndLeavesNothingBeside) {
  const std::string input = corpus("g_pal8");
  write_file("private.bmp", "old");
  ASSERT_EQ(::chmod(at("private.bmp").c_str(), 0600), 0);
  fs::create_directories(scratch() / "real");
  fs::create_symlink(scratch() / "real" / "target.bmp", scratch() / "link.bmp");  // dangling

  const mode_t old_umask = ::umask(022);
  const ToolRun over = dibtool("copy " + input + " " + at("private.bmp"));
  const ToolRun fresh = dibtool("copy " + input + " " + at("new.bmp"));
  const ToolRun linked = dibtool("copy " + input + " " + at("link.bmp"));
  ::umask(old_umask);
  for (const ToolRun* run : {&over, &fresh, &linked}) EXPECT_EQ(run->status, 0) << run->err;

  struct stat status {};
  ASSERT_EQ(::stat(at("private.bmp").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(at("new.bmp").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
  EXPECT_TRUE(fs::is_symlink(scratch() / "link.bmp"));
  EXPECT_EQ(ReadFileBytes(scratch() / "real" / "target.bmp"), ReadFileBytes(input));
  EXPECT_EQ(ReadFileBytes(at("private.bmp")), ReadFileBytes(input));
  EXPECT_EQ(testing_support::FileNamesIn(scratch()),
            (std::vector<std::string>{"link.bmp", "new.bmp", "private.bmp", "real", "stderr.txt"}));
  EXPECT_EQ(testing_support::FileNamesIn(scratch() / "real"), std::vector<std::string>{"target.bmp"});
}

// Files that claim far more than they hold, as a hostile sender would make them. Each is
// refused by its size before the library reads it, so no block of gigabytes is allocated
// and no file of gigabytes written.
TEST_F(DibtoolOutputTest, ImagesOfMoreThanMaxPixelsAreRefusedBeforeAnythingIsAllocated) {
  BmpFile one_bit;  // 62 bytes that claim 134 MB of bits
  one_bit.info = {40, 32767, 32767, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
  one_bit.colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  ASSERT_EQ(one_bit.bytes().size(), 62u);
  BmpFile eight_bit = one_bit;  // 1 KB that claims 3.6 GB
  eight_bit.info.biWidth = eight_bit.info.biHeight = 60000;
  eight_bit.info.biBitCount = 8;
  eight_bit.bits.assign(1024 - eight_bit.bytes().size(), '\0');
  const std::string small = write_file("one_bit.bmp", one_bit.bytes()).string();
  const std::string kilobyte = write_file("eight_bit.bmp", eight_bit.bytes()).string();
  const struct {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"convert " + small + " " + at("out.bmp") + " --bpp 1", 1,
       "dibtool: " + small + ": 32767 x 32767 pixels are more than --max-pixels 256000000\n"},
      {"copy " + kilobyte + " " + at("out.bmp"), 1,
       "dibtool: " + kilobyte + ": 60000 x 60000 pixels are more than --max-pixels 256000000\n"},
      {"info --max-pixels 1000 " + small, 1,
       "dibtool: " + small + ": 32767 x 32767 pixels are more than --max-pixels 1000\n"},
      {"crop " + corpus("g_pal8") + " " + at("out.bmp") + " 0 0 20000 20000", 2,
       "dibtool: crop: 20000 x 20000 pixels are more than --max-pixels 256000000\n"},
      {"render " + corpus("g_pal8") + " " + at("out.bmp") + " --stretch 100x100 --max-pixels 8128", 2,
       "dibtool: render --stretch: 100 x 100 pixels are more than --max-pixels 8128\n"},
      {"--max-pixels 0 info " + small, 2, "dibtool: --max-pixels takes a whole number from 1 up, not '0'\n"},
      {"info " + small + " --max-pixels", 2, "dibtool: --max-pixels wants N: a whole number from 1 up\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = dibtool(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_TRUE(run.err.starts_with(c.err)) << c.args << ": " << run.err;
    EXPECT_FALSE(fs::exists(at("out.bmp"))) << c.args;
  }
  // g_pal8 is 127 x 64: exactly as many pixels as allowed.
  const ToolRun within =
      dibtool("render " + corpus("g_pal8") + " " + at("out.bmp") + " --stretch 64x127 --max-pixels 8128");
  EXPECT_EQ(within.status, 0) << within.err;
}

// A compressed image whose header claims 4 GB of bits is read with the bytes its file
// holds: its copy is as small as the file.
TEST_F(DibtoolOutputTest, ACompressedSizeTheFileCannotBackIsCutToWhatItHolds) {
  BmpFile bmp;
  bmp.info = {40, 16, 16, 1, 8, BI_RLE8, 0xFFFFFF00, 0, 0, 2, 0};
  bmp.colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  bmp.bits = std::string("\x10\x01\x00\x00\x00\x01", 6);
  const ToolRun run = dibtool("copy " + write_file("claim.bmp", bmp.bytes()).string() + " " + at("out.bmp"));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(at("out.bmp")).size(), 14u + 40 + 8 + 6);
  EXPECT_EQ(dibtool("expand " + at("out.bmp") + " " + at("expanded.bmp")).status, 0);
}

// A file of a header alone that claims 4000 x 4000 pixels at 8 bits: drawn, it takes the
// 16 MB of its pixels once and the 48 MB of the drawn image, within --max-bytes 66 MB, and
// is refused under 64 MB, saying why, with nothing written.
TEST_F(DibtoolOutputTest, MaxBytesBoundsTheImagesTogether) {
  BmpFile claim;
  claim.info = {40, 4000, 4000, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
  claim.colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  const std::string input = write_file("claim.bmp", claim.bytes()).string();
  for (const char* out : {"drawn.png", "drawn.bmp"}) {
    const ToolRun fits = dibtool("render " + input + " " + at(out) + " --max-bytes 66000000");
    EXPECT_EQ(fits.status, 0) << fits.err;
    const ToolRun refused = dibtool("--max-bytes 64000000 render " + input + " " + at(std::string("no") + out));
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.ends_with("dibtool: the images need more memory than --max-bytes 64000000 (a block of " +
                                      std::to_string(40 + 4000 * 12000) + " bytes was refused)\n"))
        << refused.err;
  }
  EXPECT_EQ(testing_support::FileNamesIn(scratch()),
            (std::vector<std::string>{"claim.bmp", "drawn.bmp", "drawn.png", "stderr.txt"}));
}

}  // namespace
