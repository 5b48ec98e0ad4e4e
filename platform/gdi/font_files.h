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
};

FontFile FindFontFile(const LOGFONT& logfont);
// Changes whenever a pin changes, so that fonts found before are found again.
unsigned FontMapperGeneration();

}  // namespace platform::gdi
