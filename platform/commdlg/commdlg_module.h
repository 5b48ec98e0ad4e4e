// The common dialog library as a module of its own: the instance whose resources hold the
// library's dialog templates.
#pragma once

#include "win16/types.h"

namespace platform::commdlg {

HINSTANCE CommdlgInstance();

}  // namespace platform::commdlg
