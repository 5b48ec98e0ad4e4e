/*
 * Runs the library's MedianCut over the full 32-level cube and collects its colours and boxes. The
 * library reports boxes through a plain function pointer, so RecordBox reaches the result through
 * a file-level pointer, and runs must not overlap.
 */
#include "tools/dibtool/median_cut_palette.h"

#include "dib/dib.h"

namespace dibtool {
namespace {

CutPalette* lpCutPalette;  // the run that the box procedure fills in

void RecordBox(WORD nIndex, WORD nRed1, WORD nRed2, WORD nGreen1, WORD nGreen2, WORD nBlue1, WORD nBlue2) {
  for (WORD nRed = nRed1; nRed <= nRed2; ++nRed)
    for (WORD nGreen = nGreen1; nGreen <= nGreen2; ++nGreen)
      for (WORD nBlue = nBlue1; nBlue <= nBlue2; ++nBlue)
        lpCutPalette->cell_color[(nRed << 10) | (nGreen << 5) | nBlue] = static_cast<int16_t>(nIndex);
}

}  // namespace

WORD ExpectedMedianCutCalls(WORD nColors) {
  // Four colours give 1 + 2 * 3 = 7 calls.
  return nColors >= 2 ? static_cast<WORD>(1 + 2 * ExpectedMedianCutCalls(nColors / 2)) : 1;
}

CutPalette CutColorSpace(const ColorHistogram& histogram, WORD nColors) {
  CutPalette cut;
  std::vector<RGBQUAD> table(nColors);
  nRecursion = 0;
  nCTIndex = 0;
  nMaxRecursion = ExpectedMedianCutCalls(nColors);
  lpCutPalette = &cut;
  lpfnMedianCutBox = RecordBox;
  MedianCut(histogram.cells.data(), table.data(), 0, 31, 0, 31, 0, 31, nColors, histogram.lPixels);
  // Both pointers are cleared before `cut` leaves this function, so no later box is written
  // through a stale address.
  lpfnMedianCutBox = nullptr;
  lpCutPalette = nullptr;
  for (WORD i = 0; i < nCTIndex; ++i) cut.colors.push_back({table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue});
  return cut;
}

}  // namespace dibtool
