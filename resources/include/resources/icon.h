// The module's icon: resource 100, an icon group with one 32 x 32 image of 16 colours.
#pragma once

#include "win16/windows.h"

constexpr WORD IDI_QUARLE = 100;
constexpr WORD IDI_QUARLE_IMAGE = 1;  // the RT_ICON resource that the group names

// The resources' data, built on first use; *lpdwSize receives its size.
LPCVOID GetIconGroupResource(LPDWORD lpdwSize);
LPCVOID GetIconImageResource(LPDWORD lpdwSize);
