// DIB_DLL: device-independent images held as packed DIBs (one movable global block:
// BITMAPINFOHEADER, colour table, pixel bits). Every operation reports its failures in
// the library's warning box and returns 0.
#pragma once

#include "win16/windows.h"

// When set, the library calls it with the text of each warning just before its box shows,
// so that a caller can tell its own user why an operation failed: the failure value
// itself carries no reason. 0 at start.
using DIBWARNINGPROC = void (*)(LPCSTR lpszText);
extern DIBWARNINGPROC lpfnDIBWarning;

// The depths of a packed DIB that the library reads, draws and makes.
constexpr bool IsDIBDepth(WORD nBitCount) {
  return nBitCount == 1 || nBitCount == 4 || nBitCount == 8 || nBitCount == 24;
}

// Queries
WORD GetDIBWidth(HGLOBAL hDIB);
WORD GetDIBHeight(HGLOBAL hDIB);
WORD GetDIBBitPerPixel(HGLOBAL hDIB);
WORD GetColorsInPalette(const BITMAPINFOHEADER* lpBI);

// BMP file reading
INT IsBMPFile(LPCSTR lpszBMP);
HGLOBAL ReadDIB(LPCSTR lpszDIB);
// ReadDIB for a caller that can place no image wider than dwMaxWidth or higher than
// dwMaxHeight: a larger one is refused as a format the caller cannot use ("Unbekanntes
// Format!"), before anything is allocated for its bits.
HGLOBAL ReadDIBWithin(LPCSTR lpszDIB, DWORD dwMaxWidth, DWORD dwMaxHeight);
HGLOBAL ReadDIBInfo(HFILE hFile);

// Copy and crop
HGLOBAL CopyDIB(HGLOBAL hDIB);
HGLOBAL CropDIB(HGLOBAL hDIB, WORD nX, WORD nY, WORD nWidth, WORD nHeight);
// The limits on a rectangle that CropDIB cuts out of an uncompressed source: at 1, 4 and 8
// bits the driver's 16-bit coordinates must hold its height and, clipped to the source, its
// right and top edges; at every depth the new block must fit 32 bits. Callers ask which one
// a rectangle breaks to tell their users why.
enum class CropLimit { kNone, kDriverHeight, kDriverRight, kDriverTop, kBlockSize };
CropLimit BrokenCropLimit(const BITMAPINFOHEADER* lpBI, WORD nX, WORD nY, WORD nWidth, WORD nHeight);

// RLE expansion
HGLOBAL RLEtoDIB(HGLOBAL hRLE);

// DIB and DDB conversion
HBITMAP DIBtoDDB(HGLOBAL hDIB, HPALETTE hPal);
HGLOBAL DDBtoDIB(HBITMAP hDDB, HPALETTE hPal, WORD nBPP, WORD nStyle);

// Palette and drawing
HPALETTE CreateDIBPalette(HGLOBAL hDIB);
BOOL DrawDIB(HDC hDC, HGLOBAL hDIB, HPALETTE hPal, INT nX, INT nY);
BOOL StretchDIB(HDC hDC, HGLOBAL hDIB, HPALETTE hPal, INT nX, INT nY, WORD nWidth, WORD nHeight);
BOOL DrawDDB(HDC hDC, HBITMAP hDDB, HPALETTE hPal, INT nX, INT nY);
BOOL StretchDDB(HDC hDC, HBITMAP hDDB, HPALETTE hPal, INT nX, INT nY, WORD nWidth, WORD nHeight);

// BMP file writing
BOOL WriteDIB(LPCSTR lpszDIB, HGLOBAL hDIB);

// Median-cut colour reduction of a 5-5-5 histogram `lpColor` (32768 cells, index
// red << 10 | green << 5 | blue) to at most nColors entries of `lpColorTable`, written from
// nCTIndex on. Each call adds 1 to nRecursion and shows nRecursion x 100 / nMaxRecursion in
// control 102 of hDlg; the caller sets hDlg and nMaxRecursion before a run.
extern WORD nRecursion;
extern WORD nMaxRecursion;
extern WORD nCTIndex;
extern HWND hDlg;
void MedianCut(const WORD* lpColor, RGBQUAD* lpColorTable, WORD nRed1, WORD nRed2, WORD nGreen1, WORD nGreen2,
               WORD nBlue1, WORD nBlue2, WORD nColors, LONG lPixels);
// When set, MedianCut calls it with each colour's box just before it writes that colour to
// entry nCTIndex, so that a caller can tell which cells each colour stands for. 0 at start.
using MEDIANCUTBOXPROC = void (*)(WORD nIndex, WORD nRed1, WORD nRed2, WORD nGreen1, WORD nGreen2, WORD nBlue1,
                                  WORD nBlue2);
extern MEDIANCUTBOXPROC lpfnMedianCutBox;
LONG GetColorError(INT nRedError, INT nGreenError, INT nBlueError);
// The progress dialog's procedure: it only accepts the initial focus.
BOOL DlgConversion(HWND hDlg, UINT wMsg, WPARAM wParam, LPARAM lParam);
