// A write that an end signal interrupts leaves the file it would have replaced as it was,
// with nothing beside it, and the program still ends by that signal.
#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/open_mode_guard.h"
#include "tests/support/test_environment.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

TEST(ReplacementFileTest, AnEndSignalMidWriteRemovesTheTemporaryFile) {
  const fs::path directory = fs::temp_directory_path() / ("quarle-replacement-" + std::to_string(::getpid()));
  fs::remove_all(directory);
  fs::create_directories(directory);
  const fs::path target = directory / "out.bmp";
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    std::ofstream(target, std::ios::binary) << "old";
    const int status = testing_support::RunInChild([&] {
      platform::RemoveTemporariesOnEndSignals();
      auto file = platform::ReplacementFile::Create(target, std::nullopt, nullptr);
      if (!file || ::write(file->descriptor(), "new", 3) != 3) return 3;
      std::raise(signal_number);
      return 4;  // the signal should have ended the process
    });
    EXPECT_EQ(status, ChildProcess::kKilled) << "signal " << signal_number;
    EXPECT_EQ(testing_support::FileNamesIn(directory), std::vector<std::string>{"out.bmp"})
        << "signal " << signal_number;
    EXPECT_EQ(testing_support::ReadFileBytes(target), "old");
  }
  fs::remove_all(directory);
}

// The open call asks for the mode the file ends with (a new file's 0666, which the umask
// narrows as for any new file, or the one given), except for a file to be given to another
// owner: that is its writer's alone until it is the owner's.
TEST(ReplacementFileTest, TheTemporaryFileIsOpenedWithItsFinalMode) {
  const fs::path directory = fs::temp_directory_path() / ("quarle-replacement-mode-" + std::to_string(::getpid()));
  fs::remove_all(directory);
  fs::create_directories(directory);
  const fs::path target = directory / "out.bmp";
  const bool root = ::geteuid() == 0;
  struct stat nobody {};
  nobody.st_uid = testing_support::NobodyUid();
  nobody.st_gid = testing_support::NobodyGid();
  const struct {
    const char* why;
    std::optional<mode_t> mode;
    const struct stat* owner;
    mode_t opened_with;
    mode_t final_mode;  // under the umask 022
  } cases[] = {
      {"a new file", std::nullopt, nullptr, 0666, 0644},
      {"a file replaced", 0640, nullptr, 0640, 0640},
      {"a file that the umask would narrow", 0666, nullptr, 0666, 0666},
      {"a file given to another owner", 0644, root ? &nobody : nullptr, root ? 0600u : 0644u, 0644},
  };
  for (const auto& c : cases) {
    for (const bool only_that_mode : {true, false}) {
      const mode_t allowed = only_that_mode ? c.opened_with : c.opened_with ^ 0004;
      const int made = testing_support::RunInChild([&] {
        ::umask(022);
        if (!testing_support::AllowExclusiveCreationOnlyWithMode(allowed)) return 2;
        auto file = platform::ReplacementFile::Create(target, c.mode, c.owner);
        if (!file) return 0;
        struct stat status {};
        if (::fstat(file->descriptor(), &status) != 0 || (status.st_mode & 07777) != c.final_mode) return 3;
        if (c.owner != nullptr && status.st_uid != c.owner->st_uid) return 4;
        return file->commit() == 0 ? 1 : 5;
      });
      if (made == 2) GTEST_SKIP() << "this system lets a test install no system call filter";
      EXPECT_EQ(made, only_that_mode ? 1 : 0) << c.why << (only_that_mode ? "" : ", another mode");
    }
  }
  fs::remove_all(directory);
}

}  // namespace
