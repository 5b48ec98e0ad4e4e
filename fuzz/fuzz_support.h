// What the fuzz targets share: a host that answers every box without keeping it, and a
// scratch file for readers that take a file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzing {

// Installs the quiet host once; checks that no global block outlives an input.
void BeginInput();
void EndInput();

// Writes `data` to this process's scratch file and gives its name.
const std::string& WriteScratchFile(const uint8_t* data, size_t size);

}  // namespace fuzzing
