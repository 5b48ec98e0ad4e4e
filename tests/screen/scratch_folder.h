// Each screen test keeps its files (logs, images, control.ini, the runs' output) in a folder
// of its own; its TearDown removes the folder unless the test failed, so the logs stay for a
// look.
#pragma once

#include <filesystem>
#include <string>

namespace screen_test {

// An empty folder for the running test: `prefix`, the process and the test's name, under the
// system's temporary folder.
std::filesystem::path FreshScratchFolder(const std::string& prefix);

}  // namespace screen_test
