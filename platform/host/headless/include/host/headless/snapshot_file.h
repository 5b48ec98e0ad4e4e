// Pictures of the screen for headless runs: 24-bit BMP or RGB PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/headless/png_encoder.h"
#include "host/host.h"

namespace host {

enum class SnapshotFormat { bmp, png };

std::vector<uint8_t> EncodeBmp(const SurfaceView& screen);

// The format that the file's extension names (".bmp" or ".png", in any case), if any.
std::optional<SnapshotFormat> SnapshotFormatOf(const std::filesystem::path& file);

// Puts a file's bytes where its name says: 0, or the system's error.
using FileWriter = std::function<int(const std::filesystem::path& file, std::span<const uint8_t> bytes)>;
// Writes the bytes over whatever the file held, as they come.
int WriteFileInPlace(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// Writes the picture in the format of the file's extension with `write`: 0, the system's
// error, or EINVAL for a name of no format.
int WriteSnapshot(const std::filesystem::path& file, const SurfaceView& screen,
                  const FileWriter& write = WriteFileInPlace);

}  // namespace host
