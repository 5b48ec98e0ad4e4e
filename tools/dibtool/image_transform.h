// What the commands that turn one BMP file into another share.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "win16/windows.h"

namespace dibtool {

// Reads IN with ReadDIB, makes a new packed DIB of it with `transform` (0 when the library
// refused), and writes that to OUT with WriteDIB; "-" is standard input or output. Gives
// the exit status.
int TransformFile(const std::string& in, const std::string& out, const std::function<HGLOBAL(HGLOBAL)>& transform);

// A decimal number from 0 to 65535, or nothing.
std::optional<WORD> ParseWord(const std::string& text);

}  // namespace dibtool
