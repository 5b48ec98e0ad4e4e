// GetDIBits' run-length output: a bitmap's rows as a BI_RLE8 or BI_RLE4 stream.
#pragma once

#include <vector>

#include "gdi/dib_format.h"

namespace platform::gdi {

// Encodes the first `numScans` rows of the DIB that `info` describes, read from `picture`
// through `table`, into `bits`, and stores the stream's length in biSizeImage. With `bits`
// null only the length is stored. Gives the rows encoded, or 0 when the stream does not fit
// the bits (biSizeImage bytes, or the global block that holds them) or the request cannot be
// encoded: a stream describes the picture from its bottom row, so `startScan` must be 0.
INT GetRunLengthBits(const Surface& picture, const DibFormat& format, const std::vector<RGBQUAD>& table, UINT startScan,
                     UINT numScans, void* bits, BITMAPINFO* info);

}  // namespace platform::gdi
