#include "tests/screen/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

namespace screen_test {

std::filesystem::path FreshScratchFolder(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // A parameterised test's name holds a slash ("Test/openbox"): as a folder of a folder, the
  // outer one would stay behind once the test removes its own.
  std::string name = info->name();
  std::replace(name.begin(), name.end(), '/', '-');
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace screen_test
