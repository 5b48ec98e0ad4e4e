// The module's dialog templates, made at build time from dialogs.rc.
#pragma once

#include <span>

#include "platform/module_image.h"

std::span<const platform::ResourceEntry> QuarleDialogResources();
