// A profile file "test.ini" in the test's Windows directory, and short ways to read it.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/test_environment.h"
#include "win16/kernel.h"

namespace testing_support {

class ProfileTest : public PlatformTest {
 protected:
  std::filesystem::path windows() const { return scratch() / "windows"; }
  std::filesystem::path ini() const { return windows() / "test.ini"; }
  void write_ini(const std::string& text) const {
    std::filesystem::create_directories(ini().parent_path());
    std::ofstream(ini(), std::ios::binary) << text;
  }
  std::string read(const char* section, const char* key, const char* fallback = "",
                   const char* file = "test.ini") const {
    char buffer[256];
    GetPrivateProfileString(section, key, fallback, buffer, sizeof(buffer), file);
    return buffer;
  }
  static mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
  }
  // The names in a directory, sorted, to see that nothing was left behind.
  static std::string ListDirectory(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
    return list;
  }
};

}  // namespace testing_support
