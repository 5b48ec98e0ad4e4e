/*
 * Gives the calling process a tmpfs of limited size in its own mount namespace, and fills a file
 * until a write fails.
 */
#include "tests/support/small_disk.h"

#include <sched.h>
#include <sys/mount.h>

#include <fstream>
#include <string>

namespace testing_support {

bool MountSmallDisk(const std::filesystem::path& directory, std::size_t kilobytes) {
  const std::string options = "size=" + std::to_string(kilobytes) + "k";
  // The mounts turn private before the tmpfs is added; under shared propagation it would also
  // appear in the parent's namespace.
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

void FillDisk(const std::filesystem::path& file) {
  std::ofstream filler(file, std::ios::binary);
  const std::string block(1024, 'f');
  while (filler.write(block.data(), block.size()) && filler.flush()) {
  }
}

}  // namespace testing_support
