// A write that an end signal interrupts leaves the file it would have replaced as it was,
// with nothing beside it, and the program still ends by that signal.
#include "platform/replacement_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_environment.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;

std::vector<std::string> FilesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  return names;
}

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
    EXPECT_EQ(FilesIn(directory), std::vector<std::string>{"out.bmp"}) << "signal " << signal_number;
    EXPECT_EQ(testing_support::ReadFileBytes(target), "old");
  }
  fs::remove_all(directory);
}

}  // namespace
