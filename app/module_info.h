// `quarle --module-info`: the module's identity and its exports, as the loader sees them.
#pragma once

#include <ostream>

#include "platform/module_image.h"

namespace app {

void PrintModuleInfo(const platform::ModuleImage& image, std::ostream& out);

}  // namespace app
