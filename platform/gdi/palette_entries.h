// The entries of a logical palette, for the calls that look colours up in it.
#pragma once

#include <vector>

#include "win16/gdi.h"

namespace platform::gdi {

// The palette's entries; none for a handle that is not a palette.
const std::vector<PALETTEENTRY>& PaletteEntriesOf(HPALETTE palette);

}  // namespace platform::gdi
