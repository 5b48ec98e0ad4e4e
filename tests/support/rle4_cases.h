// BI_RLE4 streams with the images they decode to, for both decoders of the format: the
// library's own and GDI's, so that the two cannot drift apart. The codes, nibble placement
// at even and odd positions, and streams that leave the image or end early.
#pragma once

#include <cstdint>
#include <span>

namespace testing_support {

struct Rle4Case {
  const char* what;
  uint16_t width;
  uint16_t height;
  const char* stream;  // hex bytes
  const char* bits;    // the whole 4-bit image in hex, bottom row first, rows padded to 4 bytes
};

inline constexpr Rle4Case kRle4Cases[] = {
    {"the worked example: encoded, absolute, end of line, delta", 6, 2,
     "03 12 00 03 34 50 00 00 00 02 01 00 02 77 00 01", "12 13 45 00 07 70 00 00"},
    {"an encoded run at an odd position starts with its high nibble", 4, 1, "00 02 01 00 02 5A 00 01", "05 A0 00 00"},
    {"an absolute run of 5 at an even position takes 6 bytes", 8, 1, "00 05 12 34 50 00 01 60 00 01", "12 34 56 00"},
    {"an absolute run of 4 at an odd position", 5, 1, "01 F0 00 04 12 34 00 01", "F1 23 40 00"},
    {"an absolute run of 3 at an odd position", 5, 1, "01 F0 00 03 12 30 00 01", "F1 23 00 00"},
    {"a delta moves right and up; what it passes over stays 0", 4, 2, "00 02 03 01 01 90 00 01",
     "00 00 00 00 00 09 00 00"},
    {"pixels past the end of a row are dropped and decoding goes on", 3, 2, "06 12 00 00 00 05 12 34 50 00 00 01",
     "12 10 00 00 12 30 00 00"},
    {"a delta past the row's end drops the rest of that row", 4, 2, "00 02 09 00 02 77 00 00 01 50 00 01",
     "00 00 00 00 50 00 00 00"},
    {"an end of line past the top row ends the expansion", 2, 1, "02 12 00 00 02 34 00 00 02 56", "12 00 00 00"},
    {"a delta past the top row ends the expansion", 2, 2, "02 12 00 02 00 05 02 34", "12 00 00 00 00 00 00 00"},
    {"a stream without its end-of-bitmap code ends where it runs out", 4, 2, "04 12 00 00 02 34",
     "12 12 00 00 34 00 00 00"},
    {"an absolute run cut off by the stream's end keeps what is there", 8, 1, "03 12 00 05 34 56", "12 13 45 60"},
    {"a delta cut off by the stream's end", 4, 1, "02 12 00 02 01", "12 00 00 00"},
    {"a run count without its colour byte", 4, 1, "02 12 03", "12 00 00 00"},
    {"nothing is read behind the end-of-bitmap code", 4, 1, "02 12 00 01 02 34", "12 00 00 00"},
    {"an empty image takes no pixel", 0, 0, "05 12 00 00 00 03 12 30 00 01", ""},
    {"an absolute run longer than the row", 2, 1, "00 FF 12 34 56", "12 00 00 00"},
};

}  // namespace testing_support
