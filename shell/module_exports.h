// The entry points that the module exports, by name and ordinal.
#pragma once

#include <span>

#include "platform/module_image.h"

std::span<const platform::ExportEntry> QuarleExports();
