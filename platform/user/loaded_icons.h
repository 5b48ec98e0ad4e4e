// Where a loaded icon comes from, for drawing it, and the shape a loaded cursor shows.
#pragma once

#include <optional>
#include <string>

#include "host/host.h"
#include "win16/user.h"

namespace platform::user {

struct IconSource {
  HINSTANCE instance;  // 0 for the system's stock icons
  std::string name;    // "#id" for a number
};
std::optional<IconSource> SourceOfIcon(HICON icon);
// The stock shape of a cursor from LoadCursor(0, IDC_...); the arrow for a module's own.
host::StockCursor ShapeOfCursor(HCURSOR cursor);

}  // namespace platform::user
