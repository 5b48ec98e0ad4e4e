// Median-cut colour reduction: the colour box is split at the pixel median of its longest
// side until each box may yield one colour, the truncated mean of its pixels.
#include <cstdint>

#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "dib/dib_messages.h"

WORD nRecursion;
WORD nMaxRecursion;
WORD nCTIndex;
HWND hDlg;
MEDIANCUTBOXPROC lpfnMedianCutBox;

namespace {

constexpr INT IDC_PERCENT = 102;  // the progress dialog's percentage
constexpr WORD kTopLevel = 31;    // levels of a channel run from 0 to 31

enum Axis { AXIS_RED, AXIS_GREEN, AXIS_BLUE };

// Inclusive level ranges, indexed by Axis.
struct ColorBox {
  WORD nLow[3];
  WORD nHigh[3];
};

WORD CellIndex(WORD nRed, WORD nGreen, WORD nBlue) { return static_cast<WORD>((nRed << 10) | (nGreen << 5) | nBlue); }

// The percentage is computed in 16 bits, as the display has always shown it: 701 of 1000
// shows 4, since 70100 wraps to 4564. Without a total there is no share to show.
void ShowProgress() {
  ++nRecursion;
  if (nMaxRecursion == 0) {
    return;
  }
  const WORD wPercent = static_cast<WORD>(static_cast<WORD>(nRecursion * 100u) / nMaxRecursion);
  SetDlgItemInt(hDlg, IDC_PERCENT, wPercent, FALSE);
}

// A box that reaches past level 31 lies outside the histogram.
BOOL IsInColorSpace(const ColorBox& box) {
  for (int axis = AXIS_RED; axis <= AXIS_BLUE; ++axis) {
    if (box.nLow[axis] > kTopLevel || box.nHigh[axis] > kTopLevel) {
      return FALSE;
    }
  }
  return TRUE;
}

// Levels are written times 8; the reserved byte keeps what it held. The caller that asked
// learns the box the colour stands for first.
void WriteColor(RGBQUAD* lpColorTable, const ColorBox& box, WORD nRed, WORD nGreen, WORD nBlue) {
  if (lpfnMedianCutBox != nullptr) {
    lpfnMedianCutBox(nCTIndex, box.nLow[AXIS_RED], box.nHigh[AXIS_RED], box.nLow[AXIS_GREEN], box.nHigh[AXIS_GREEN],
                     box.nLow[AXIS_BLUE], box.nHigh[AXIS_BLUE]);
  }
  RGBQUAD& entry = lpColorTable[nCTIndex];
  entry.rgbRed = static_cast<BYTE>(nRed * 8);
  entry.rgbGreen = static_cast<BYTE>(nGreen * 8);
  entry.rgbBlue = static_cast<BYTE>(nBlue * 8);
  ++nCTIndex;
}

// The truncated mean of the box's pixels, divided by the caller's count. The weighted sums
// are 64-bit: a box of many saturated cells passes 2^31 (32768 cells of 32767 pixels at
// level 31 weigh 3.3 x 10^10), where 32-bit sums would give a wrong or negative mean.
void WriteMeanColor(const WORD* lpColor, RGBQUAD* lpColorTable, const ColorBox& box, LONG lPixels) {
  int64_t lRed = 0;
  int64_t lGreen = 0;
  int64_t lBlue = 0;
  for (WORD nRed = box.nLow[AXIS_RED]; nRed <= box.nHigh[AXIS_RED]; ++nRed) {
    for (WORD nGreen = box.nLow[AXIS_GREEN]; nGreen <= box.nHigh[AXIS_GREEN]; ++nGreen) {
      for (WORD nBlue = box.nLow[AXIS_BLUE]; nBlue <= box.nHigh[AXIS_BLUE]; ++nBlue) {
        const WORD nPixels = lpColor[CellIndex(nRed, nGreen, nBlue)];
        if (nPixels != 0) {
          lRed += static_cast<int64_t>(nPixels) * nRed;
          lGreen += static_cast<int64_t>(nPixels) * nGreen;
          lBlue += static_cast<int64_t>(nPixels) * nBlue;
        }
      }
    }
  }
  WriteColor(lpColorTable, box, static_cast<WORD>(lRed / lPixels), static_cast<WORD>(lGreen / lPixels),
             static_cast<WORD>(lBlue / lPixels));
}

// Ties go to red over green and blue, and to green over blue.
Axis SplitAxis(INT nRedLength, INT nGreenLength, INT nBlueLength) {
  if (nBlueLength > nGreenLength && nBlueLength > nRedLength) {
    return AXIS_BLUE;
  }
  if (nGreenLength > nRedLength) {
    return AXIS_GREEN;
  }
  return AXIS_RED;
}

// The pixels of the box's slab at `nLevel` of `axis`, its cells read as signed 16-bit.
LONG SlabPixels(const WORD* lpColor, const ColorBox& box, Axis axis, WORD nLevel) {
  ColorBox slab = box;
  slab.nLow[axis] = nLevel;
  slab.nHigh[axis] = nLevel;
  LONG lSlab = 0;
  for (WORD nRed = slab.nLow[AXIS_RED]; nRed <= slab.nHigh[AXIS_RED]; ++nRed) {
    for (WORD nGreen = slab.nLow[AXIS_GREEN]; nGreen <= slab.nHigh[AXIS_GREEN]; ++nGreen) {
      for (WORD nBlue = slab.nLow[AXIS_BLUE]; nBlue <= slab.nHigh[AXIS_BLUE]; ++nBlue) {
        lSlab += static_cast<int16_t>(lpColor[CellIndex(nRed, nGreen, nBlue)]);
      }
    }
  }
  return lSlab;
}

void MedianCutBox(const WORD* lpColor, RGBQUAD* lpColorTable, const ColorBox& box, WORD nColors, LONG lPixels) {
  MedianCut(lpColor, lpColorTable, box.nLow[AXIS_RED], box.nHigh[AXIS_RED], box.nLow[AXIS_GREEN], box.nHigh[AXIS_GREEN],
            box.nLow[AXIS_BLUE], box.nHigh[AXIS_BLUE], nColors, lPixels);
}

// Searches the first level at which the running total reaches half the box's pixels, cuts
// there and reduces the lower half, then the upper one, each to nColors / 2 colours.
void CutBox(const WORD* lpColor, RGBQUAD* lpColorTable, const ColorBox& box, WORD nColors, LONG lPixels) {
  const Axis axis = SplitAxis(static_cast<INT>(box.nHigh[AXIS_RED] - box.nLow[AXIS_RED]),
                              static_cast<INT>(box.nHigh[AXIS_GREEN] - box.nLow[AXIS_GREEN]),
                              static_cast<INT>(box.nHigh[AXIS_BLUE] - box.nLow[AXIS_BLUE]));
  const WORD nLow = box.nLow[axis];
  const WORD nHigh = box.nHigh[axis];
  LONG lPixelsNew = 0;
  LONG lPixelsOld = 0;
  WORD nLevel = nLow;
  BOOL bSearched = FALSE;
  while (lPixelsNew < lPixels / 2) {
    if (bSearched) {
      if (nLevel == nHigh) {
        break;  // a count larger than the box holds: the search stays inside the box
      }
      ++nLevel;
    }
    bSearched = TRUE;
    lPixelsOld = lPixelsNew;
    lPixelsNew += SlabPixels(lpColor, box, axis, nLevel);
  }

  ColorBox lower = box;
  ColorBox upper = box;
  LONG lLowerPixels;
  if (!bSearched) {
    // One pixel: half of it is 0 and no level is examined, so the cut lies just below the
    // box. At every lower bound, 0 included, the lower half is empty (its range runs
    // backwards and it holds no pixel) and the upper half is the whole box.
    lower.nLow[axis] = nLow == 0 ? 1 : nLow;
    lower.nHigh[axis] = static_cast<WORD>(lower.nLow[axis] - 1);
    lLowerPixels = 0;
  } else if (nLevel < nHigh) {
    lower.nHigh[axis] = nLevel;
    upper.nLow[axis] = static_cast<WORD>(nLevel + 1);
    lLowerPixels = lPixelsNew;
  } else {
    // The median falls on the box's last level, which goes to the upper half.
    lower.nHigh[axis] = static_cast<WORD>(nLevel - 1);
    upper.nLow[axis] = nLevel;
    lLowerPixels = lPixelsOld;
  }
  const auto nHalfColors = static_cast<WORD>(nColors / 2);
  MedianCutBox(lpColor, lpColorTable, lower, nHalfColors, lLowerPixels);
  MedianCutBox(lpColor, lpColorTable, upper, nHalfColors, lPixels - lLowerPixels);
}

}  // namespace

void MedianCut(const WORD* lpColor, RGBQUAD* lpColorTable, WORD nRed1, WORD nRed2, WORD nGreen1, WORD nGreen2,
               WORD nBlue1, WORD nBlue2, WORD nColors, LONG lPixels) {
  ShowProgress();
  if (lPixels == 0 || nColors == 0) {
    return;
  }
  const ColorBox box = {{nRed1, nGreen1, nBlue1}, {nRed2, nGreen2, nBlue2}};
  if (!IsInColorSpace(box)) {
    return;
  }
  if (nRed1 == nRed2 && nGreen1 == nGreen2 && nBlue1 == nBlue2) {
    if (lpColor[CellIndex(nRed1, nGreen1, nBlue1)] != 0) {
      WriteColor(lpColorTable, box, nRed1, nGreen1, nBlue1);
    } else {
      ReportDIBWarning(kMedianCutCellText);  // the caller's count contradicts the histogram
    }
    return;
  }
  if (nColors == 1) {
    WriteMeanColor(lpColor, lpColorTable, box, lPixels);
    return;
  }
  CutBox(lpColor, lpColorTable, box, nColors, lPixels);
}

// The sum is 32-bit and wraps as such; differences of 8-bit channels stay far below that.
LONG GetColorError(INT nRedError, INT nGreenError, INT nBlueError) {
  const auto Square = [](INT nError) { return static_cast<uint32_t>(static_cast<LONG>(nError) * nError); };
  return static_cast<LONG>(Square(nRedError) + Square(nGreenError) + Square(nBlueError));
}

BOOL DlgConversion(HWND /*hDlg*/, UINT wMsg, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  return wMsg == WM_INITDIALOG ? TRUE : FALSE;
}
