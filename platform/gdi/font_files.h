// Which file on this machine draws a logical font: the font mapper.
#pragma once

#include <string>

#include "win16/gdi.h"

namespace platform::gdi {

struct FontFile {
  std::string path;     // empty when no file was found
  int index = 0;        // the face within the file
  bool bold = false;    // the face is bold itself; otherwise boldness is made by emboldening
  bool italic = false;  // likewise for slant
  bool strike = false;  // a bitmap face of one pixel size, the size asked for
};

// A bitmap face where one has the very pixel size asked for, else an outline face.
FontFile FindFontFile(const LOGFONT& logfont);
// The outline face alone, which draws every size.
FontFile FindScalableFontFile(const LOGFONT& logfont);
// The em in pixels that a logical font asks for outright (lfHeight 0 or below), else 0.
int RequestedEm(const LOGFONT& logfont);
// Changes whenever a pin changes, so that fonts found before are found again.
unsigned FontMapperGeneration();

}  // namespace platform::gdi
