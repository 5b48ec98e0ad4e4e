// A real full disk for tests of writes that must lose nothing: a small file system of its
// own, mounted in a mount namespace of the calling child's own, so nothing outlives it.
#pragma once

#include <cstddef>
#include <filesystem>

namespace testing_support {

// The exit status of a child that could not mount its disk: the test is skipped.
constexpr int kNoSmallDisk = 77;

// In a child process: mounts a tmpfs of `kilobytes` at `directory`. False where the
// machine lets no test mount a file system of its own.
bool MountSmallDisk(const std::filesystem::path& directory, std::size_t kilobytes);

// Writes `file` until the disk that holds it takes no more.
void FillDisk(const std::filesystem::path& file);

}  // namespace testing_support
