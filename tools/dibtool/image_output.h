// The file formats dibtool writes an image in, chosen by the output's name: BMP, or PNG for
// a name that asks for one.
#pragma once

#include <optional>

#include "tools/dibtool/command_files.h"
#include "win16/windows.h"

namespace dibtool {

enum class ImageFormat { bmp, png };

// The format OUT's name asks for, by its extension in any case: ".png" PNG, ".bmp" BMP.
// With `bmp_by_default` (the commands that write the library's own packed DIBs) ".dib",
// ".rle" and a name without an extension are BMP too. Standard output takes BMP. Nothing,
// after a line that names OUT, for any other name.
std::optional<ImageFormat> OutputFormat(const OutputFile& output, bool bmp_by_default);

// Writes the packed DIB to OUT: BMP through WriteDIB, PNG as the library draws the image,
// row by row. False after saying why.
bool WriteImage(const OutputFile& output, HGLOBAL hDIB, ImageFormat format);

}  // namespace dibtool
