#include "host/headless/snapshot_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>

namespace host {

std::optional<SnapshotFormat> SnapshotFormatOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".bmp") return SnapshotFormat::bmp;
  if (extension == ".png") return SnapshotFormat::png;
  return std::nullopt;
}

int WriteFileInPlace(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? 0 : (errno != 0 ? errno : EIO);
}

int WriteSnapshot(const std::filesystem::path& file, const SurfaceView& screen, const FileWriter& write) {
  const auto format = SnapshotFormatOf(file);
  if (!format) return EINVAL;
  return write(file, *format == SnapshotFormat::bmp ? EncodeBmp(screen) : EncodePng(screen));
}

}  // namespace host
