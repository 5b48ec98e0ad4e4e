#include "host/headless/snapshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace host {

std::optional<SnapshotFormat> SnapshotFormatOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".bmp") return SnapshotFormat::bmp;
  if (extension == ".png") return SnapshotFormat::png;
  return std::nullopt;
}

// With the system's calls rather than a file stream: a stream would bring the C++ library's
// locales into every program of the headless host, and set them up at each start.
int WriteFileInPlace(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size() && error == 0) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote > 0)
      done += static_cast<std::size_t>(wrote);
    else if (wrote < 0 && errno != EINTR)
      error = errno;
    else if (wrote == 0)
      error = EIO;
  }
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

int WriteSnapshot(const std::filesystem::path& file, const SurfaceView& screen, const FileWriter& write) {
  const auto format = SnapshotFormatOf(file);
  if (!format) return EINVAL;
  return write(file, *format == SnapshotFormat::bmp ? EncodeBmp(screen) : EncodePng(screen));
}

}  // namespace host
