// The pictures and the trace that a headless run of quarle writes: whole or not at all, and
// a file that could not be written is named and fails the run.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_environment.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::RunInChild;
using testing_support::ToolRun;

constexpr int kOutputFailed = 74;

class QuarleOutputsTest : public testing_support::PlatformTest {
 protected:
  ToolRun quarle(const std::string& args) const {
    return testing_support::RunTool(
        QUARLE_PATH, "--headless --until 300 --windir " + (scratch() / "windows").string() + " " + args + " /s",
        scratch() / "stderr.txt");
  }
  std::string at(const std::string& name) const { return (scratch() / name).string(); }
};

TEST_F(QuarleOutputsTest, AnOutputThatCannotBeWrittenIsNamedAndFailsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  fs::create_symlink("/dev/full", scratch() / "full.bmp");
  fs::create_symlink("/dev/full", scratch() / "full.png");
  const struct {
    std::string args;
    std::string err;
  } cases[] = {
      {"--snapshot 0:" + at("full.bmp"), "quarle: cannot write the snapshot " + at("full.bmp")},
      {"--snapshot 0:" + at("full.png"), "quarle: cannot write the snapshot " + at("full.png")},
      {"--trace /dev/full", "quarle: cannot write the trace /dev/full"},
      {"--snapshot 0:" + at("good.png") + " --trace /dev/full", "quarle: cannot write the trace /dev/full"},
  };
  for (const auto& c : cases) {
    const ToolRun run = quarle(c.args);
    EXPECT_EQ(run.status, kOutputFailed) << c.args;
    EXPECT_EQ(run.err, c.err + ": No space left on device\n") << c.args;
  }
  EXPECT_TRUE(ReadFileBytes(at("good.png")).starts_with("\x89PNG")) << "the outputs that could be written are";
  // Without any trouble the run ends as it would.
  const ToolRun good = quarle("--snapshot 0:" + at("good.bmp") + " --trace " + at("good.jsonl"));
  EXPECT_EQ(good.status, 125) << good.err;
  EXPECT_EQ(good.err, "");
}

// Past a file size limit the write fails as a write (the signal that would end quarle is
// ignored): the old picture stays, nothing is left beside it.
TEST_F(QuarleOutputsTest, AFileSizeLimitFailsTheWriteAndLeavesTheOldFile) {
  std::ofstream(at("shot.bmp"), std::ios::binary) << "the old picture";
  const int status = RunInChild([&] {
    const rlimit limit{16384, 16384};  // a 640 x 480 BMP takes 900 KiB
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
    const ToolRun run = quarle("--snapshot 0:" + at("shot.bmp") + " --trace " + at("run.jsonl"));
    const bool named = run.err == "quarle: cannot write the snapshot " + at("shot.bmp") + ": File too large\n";
    return run.status == kOutputFailed && named ? 0 : run.status == 0 ? 1 : run.status;
  });
  EXPECT_EQ(status, 0) << ReadFileBytes(scratch() / "stderr.txt");
  EXPECT_EQ(ReadFileBytes(at("shot.bmp")), "the old picture");
  EXPECT_NE(ReadFileBytes(at("run.jsonl")).find("\"ev\": \"exit\""), std::string::npos) << "the trace is whole";
  EXPECT_EQ(testing_support::FileNamesIn(scratch()), (std::vector<std::string>{"run.jsonl", "shot.bmp", "stderr.txt"}));
}

// On a real full disk every output fails and is named; an old picture stays whole. (The
// trace is written as the run goes, so that it can be followed: it starts a new file.)
TEST_F(QuarleOutputsTest, AFullDiskLeavesEveryOldOutputAsItWas) {
  const fs::path disk = scratch() / "disk";
  fs::create_directories(disk);
  const std::string old_bytes(70000, 'o');  // more than a small picture: no room is freed by truncating it
  const int status = RunInChild([&] {
    if (!testing_support::MountSmallDisk(disk, 256)) return testing_support::kNoSmallDisk;
    for (const char* name : {"a.bmp", "b.png"}) std::ofstream(disk / name, std::ios::binary) << old_bytes;
    testing_support::FillDisk(disk / "filler");
    const std::string d = disk.string() + "/";
    const ToolRun run = quarle("--snapshot 0:" + d + "a.bmp --snapshot 0:" + d + "b.png --trace " + d + "t.jsonl");
    const std::string full = ": No space left on device\n";
    const bool named = run.err == "quarle: cannot write the snapshot " + d + "a.bmp" + full +
                                      "quarle: cannot write the snapshot " + d + "b.png" + full +
                                      "quarle: cannot write the trace " + d + "t.jsonl" + full;
    bool kept = true;
    for (const char* name : {"a.bmp", "b.png"}) kept = kept && ReadFileBytes(disk / name) == old_bytes;
    const bool clean =
        testing_support::FileNamesIn(disk) == std::vector<std::string>{"a.bmp", "b.png", "filler", "t.jsonl"};
    return run.status == kOutputFailed && named && kept && clean ? 0 : 1 + named + 2 * kept + 4 * clean;
  });
  if (status == testing_support::kNoSmallDisk) GTEST_SKIP() << "this machine lets the test mount no file system";
  EXPECT_EQ(status, 0) << "1 + 1 named, 2 kept, 4 clean; " << ReadFileBytes(scratch() / "stderr.txt");
}

}  // namespace
