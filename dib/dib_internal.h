// What the library's operations share among themselves.
#pragma once

#include <cstdint>
#include <optional>

#include "win16/windows.h"

// Shows `lpszText` in the library's warning box.
void ReportDIBWarning(LPCSTR lpszText);

// Sizes of the packed DIB layout, computed wide enough that they never wrap.
uint64_t DIBRowLength(uint64_t width, uint64_t bitCount);
uint64_t DIBImageSize(uint64_t width, uint64_t height, uint64_t bitCount);
DWORD DIBBitsOffset(const BITMAPINFOHEADER* lpBI);
// 40 + 4 x colours + bits as a 32-bit block size, or nothing when it does not fit.
std::optional<DWORD> PackedDIBSize(WORD nColors, uint64_t dwSizeImage);
