// What the commands that turn one BMP file into another share.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "win16/windows.h"

namespace dibtool {

// What a transform made of an image: a new packed DIB, or 0 with the exit status and the
// reason (empty: the one the library gave). A usage error is told by the transform itself.
struct Transformed {
  HGLOBAL hDIB = 0;
  int status = 0;
  std::string reason;
};
Transformed Refused(std::string reason = {});

using Transform = std::function<Transformed(HGLOBAL hDIB)>;
// An operation of the library as a transform: its 0 is a refusal for the library's reason.
Transform LibraryTransform(HGLOBAL (*operation)(HGLOBAL));

// Reads IN with ReadDIB, makes a new packed DIB of it with `transform`, and writes that to
// OUT in the format its name asks for (image_output.h); "-" is standard input or output. A
// refusal is told on one line that names IN. Gives the exit status.
int TransformFile(const std::string& in, const std::string& out, const Transform& transform);

// A decimal number from 0 to 65535, or nothing.
std::optional<WORD> ParseWord(const std::string& text);

}  // namespace dibtool
