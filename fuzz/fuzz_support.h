// What the fuzz targets share: a host that answers every box without keeping it, and a
// scratch file for readers that take a file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "win16/windows.h"

namespace fuzzing {

// Installs the quiet host once; checks that no global block outlives an input.
void BeginInput();
void EndInput();

// A global block holding exactly `data`, so that any read past it is seen.
HGLOBAL MakeBlock(const uint8_t* data, size_t size);

// Aborts unless `hDIB` is an uncompressed packed DIB of the size given whose block holds its
// header, colour table and bits, and which is left unlocked.
void CheckUncompressedDIB(HGLOBAL hDIB, WORD nWidth, WORD nHeight);

// Writes `data` to this process's scratch file and gives its name.
const std::string& WriteScratchFile(const uint8_t* data, size_t size);

}  // namespace fuzzing
