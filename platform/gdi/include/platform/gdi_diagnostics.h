// What GDI tells tests about its objects: how many of each kind are alive, and what a
// device context holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "win16/gdi.h"

namespace platform {

enum class GdiKind { dc, palette, brush, pen, bitmap, font };

// Objects alive now, stock objects not counted.
std::size_t LiveGdiObjects(GdiKind kind);

// The palette, brush or font selected into `hdc` now; 0 for a bad DC.
HPALETTE SelectedPalette(HDC hdc);
HBRUSH SelectedBrush(HDC hdc);
HFONT SelectedFont(HDC hdc);

// The three kinds of face that logical fonts map to.
enum class FontFamily { sans, serif, mono };
// Makes the family's fonts come from these files instead of whatever fontconfig finds, so
// that pictures of text do not depend on the fonts installed; empty paths undo the pin.
void PinFontFiles(FontFamily family, const std::string& regular, const std::string& bold);
// Makes the family's bitmap faces (one pixel size each) come from these files alone; an
// empty list leaves the family without any. Unpinning looks for the installed ones again.
void PinBitmapFontFiles(FontFamily family, const std::vector<std::string>& files);
void UnpinBitmapFontFiles(FontFamily family);
// The file a logical font is drawn with, as the font mapper resolves it now ("" for none).
std::string FontFileFor(const LOGFONT& logfont);

}  // namespace platform
