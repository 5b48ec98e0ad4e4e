// The entry of a colour table nearest to each colour of an image (the least squared
// distance, the lowest index among equals, as NearestByColorError gives it), sought a group
// at a time: a colour lies within its group's radius of the group's mean, so only the
// entries no farther from the mean than the nearest one plus twice that radius can be
// nearest to any colour of the group, and each colour is compared with those alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/dibtool/color_groups.h"
#include "tools/dibtool/image_color_set.h"

namespace dibtool {

// `groups` are those of `set`; `palette` has 1 to 256 entries.
std::vector<uint8_t> NearestEntries(const ImageColorSet& set, const ColorGroups& groups, std::span<const Rgb> palette);

}  // namespace dibtool
