// The program module as the loader sees it: identity, strings and resources.
#pragma once

#include "platform/module_image.h"

const platform::ModuleImage& QuarleModuleImage();
