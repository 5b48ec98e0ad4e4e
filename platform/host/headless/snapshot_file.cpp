/*
 * Saves a screen as an image file, choosing between the BMP and PNG encoders by the file name's
 * extension in either case.
 */
#include "host/headless/snapshot_file.h"

#include <algorithm>
#include <cctype>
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

bool WriteSnapshot(const std::filesystem::path& file, const SurfaceView& screen) {
  const auto format = SnapshotFormatOf(file);
  // The format is settled before the file is opened, because opening truncates: an unknown
  // extension leaves an existing file as it was.
  if (!format) return false;
  const std::vector<uint8_t> bytes = *format == SnapshotFormat::bmp ? EncodeBmp(screen) : EncodePng(screen);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing first lets a failed open or write show in the result.
  return static_cast<bool>(out.flush());
}

}  // namespace host
