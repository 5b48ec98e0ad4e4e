// The module's string table, in Windows-1252.
#pragma once

#include <span>

#include "platform/module_image.h"

std::span<const platform::StringEntry> QuarleStringTable();
