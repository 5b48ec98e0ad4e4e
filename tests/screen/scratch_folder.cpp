#include "tests/screen/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace screen_test {

std::filesystem::path FreshScratchFolder(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + info->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace screen_test
