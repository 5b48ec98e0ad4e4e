// Where a loaded icon comes from, for drawing it.
#pragma once

#include <optional>
#include <string>

#include "win16/user.h"

namespace platform::user {

struct IconSource {
  HINSTANCE instance;  // 0 for the system's stock icons
  std::string name;    // "#id" for a number
};
std::optional<IconSource> SourceOfIcon(HICON icon);

}  // namespace platform::user
