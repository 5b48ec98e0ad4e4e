// The rows of a DIB that a caller hands to a transfer, uncompressed or run-length encoded,
// read only as far as the caller's data reaches.
#pragma once

#include <memory>

#include "gdi/dib_format.h"
#include "gdi/transfer.h"

namespace platform::gdi {

// The source's rows; `first_scan` and `scan_count` name the stored rows that the bits hold
// (SetDIBitsToDevice may be handed a band of the picture). nullptr when the engine cannot
// decode the source within its limits.
std::unique_ptr<RowSource> MakeDibRows(const DibSource& source, uint64_t first_scan, uint64_t scan_count);

// The picture rectangle (row 0 at the top) of a rectangle in DIB coordinates, whose rows
// count from the first stored row.
TransferRect DibSourceRect(const DibFormat& format, int x, int y, int width, int height);

}  // namespace platform::gdi
