// What every test of the program's modules starts from: a headless host that records
// message boxes, a Windows directory of the test's own, the module loaded, and a clean
// slate of global memory.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"

namespace testing_support {

// One recorded message box, with its texts back in Windows-1252 for comparison with the
// program's own strings.
struct Box {
  std::string caption;
  std::string text;
  uint32_t style;
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::vector<Box> boxes() const;
  std::vector<std::string> box_texts() const;
  const std::filesystem::path& scratch() const { return scratch_; }
  std::filesystem::path write_file(const std::string& name, const std::string& bytes) const;

  host::HeadlessHost host_;

 private:
  std::filesystem::path scratch_;
  std::size_t global_blocks_at_start_ = 0;
  std::array<std::size_t, 6> gdi_objects_at_start_{};
};

std::string ReadFileBytes(const std::filesystem::path& path);
// The names of the entries of `directory`, sorted.
std::vector<std::string> FileNamesIn(const std::filesystem::path& directory);
std::filesystem::path CorpusFile(const std::string& relative);
// The bitmap faces of the sans family that every test draws with (xfonts-100dpi, -75dpi).
std::vector<std::string> SansStrikeFiles();

}  // namespace testing_support
