// Pictures of the screen for headless runs: 24-bit BMP or RGB PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/png_encoder.h"
#include "host/host.h"

namespace host {

enum class SnapshotFormat { bmp, png };

std::vector<uint8_t> EncodeBmp(const SurfaceView& screen);

// The format that the file's extension names (".bmp" or ".png", in any case), if any.
std::optional<SnapshotFormat> SnapshotFormatOf(const std::filesystem::path& file);

// Writes the picture in the format of the file's extension; false if it could not be written.
bool WriteSnapshot(const std::filesystem::path& file, const SurfaceView& screen);

}  // namespace host
