// GDI: bitmap and palette structures, device contexts and drawing.
#pragma once

#include <bit>

#include "win16/types.h"

// Declares the 16-bit GDI interface: bitmap, palette and font structures, numeric codes, and
// functions that act on 16-bit handles. A colour is a DWORD whose top byte separates plain RGB
// from the two palette forms. Work flows through an HDC: an object is created, selected into the
// DC, used by the drawing calls, then swapped back out before it is deleted. Bitmap headers are
// laid over raw file bytes, so a big-endian build is stopped here, since every multi-byte field
// would read byte-swapped.
static_assert(std::endian::native == std::endian::little,
              "the bitmap structures are read and written in their little-endian file layout");

using COLORREF = DWORD;
// Red lands in the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412. RGBQUAD stores blue first, so
// copying its bytes into a COLORREF would swap red and blue.
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
// The narrowing cast drops the higher bytes. On a PALETTEINDEX value this yields the low byte of
// the index, not a colour.
constexpr BYTE GetRValue(COLORREF color) { return static_cast<BYTE>(color); }
constexpr BYTE GetGValue(COLORREF color) { return static_cast<BYTE>(color >> 8); }
constexpr BYTE GetBValue(COLORREF color) { return static_cast<BYTE>(color >> 16); }
// A colour by its entry in the DC's palette, and a colour matched against that palette's
// entries (on a palette device; elsewhere as RGB).
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000u | index; }
// Only the top byte differs from plain RGB, so the component getters still work: PALETTERGB(255,
// 0, 0) is 0x020000FF.
constexpr COLORREF PALETTERGB(BYTE red, BYTE green, BYTE blue) { return 0x02000000u | RGB(red, green, blue); }

#pragma pack(push, 1)
// Needs the one-byte packing: natural alignment would move bfSize from offset 2 to 4 and grow the
// structure to 16 bytes.
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// Fits the file layout without packing, because the two WORDs together fill four bytes and keep
// every later field aligned.
struct BITMAPINFOHEADER {
  // Both header kinds begin with their own size, so 40 here against 12 in BITMAPCOREHEADER tells a
  // reader which one follows.
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  // May be 0 for BI_RGB, where the size follows from rows padded to four bytes: 5 pixels at 8 bits
  // take 8 bytes, not 5.
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // With 8 bits per pixel or fewer, 0 means a full colour table, 256 entries at 8 bits.
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// The short header has 16-bit dimensions and no compression or colour count; its colour table is
// made of RGBTRIPLE, not RGBQUAD.
struct BITMAPCOREHEADER {
  DWORD bcSize;
  int16_t bcWidth;
  int16_t bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct RGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
};
static_assert(sizeof(RGBTRIPLE) == 3);

// bmiColors marks the start of a table whose length varies. Allocate for the real count: 256
// colours need 40 + 256 * 4 = 1064 bytes, while sizeof covers one entry.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;
using LPBITMAPINFO = BITMAPINFO*;
using LPRGBQUAD = RGBQUAD*;

constexpr WORD BFT_BITMAP = 0x4D42;  // "BM"
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;

// Declared without a body because only pointers are used here; code that creates a RECT or POINT
// needs user.h.
struct RECT;
struct POINT;

// Describes a bitmap in memory. The pointer makes its size depend on the host, so it cannot serve
// as a file layout.
struct BITMAP {
  INT bmType;
  INT bmWidth;
  INT bmHeight;
  INT bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
};

// Red comes first here, the reverse of RGBQUAD, so a DIB colour table must be converted entry by
// entry.
struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// PALETTEENTRY flags
constexpr BYTE PC_RESERVED = 0x01;    // an entry of its own, for AnimatePalette
constexpr BYTE PC_EXPLICIT = 0x02;    // peRed (low word) is a hardware palette index
constexpr BYTE PC_NOCOLLAPSE = 0x04;  // a free entry of its own, not a colour already there

// Another variable-length structure: n entries take 4 + 4 * n bytes, so 256 entries need 1028.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  INT lbHatch;
};

struct LOGPEN {
  UINT lopnStyle;
  POINT* lopnWidthUnused;  // the width is set through CreatePen
  COLORREF lopnColor;
};

constexpr INT LF_FACESIZE = 32;

struct LOGFONT {
  INT lfHeight;  // < 0: the character (em) height in pixels; > 0: the cell height; 0: default
  INT lfWidth;   // the average character width, 0 for the face's own
  // Angles count tenths of a degree: 900 turns the text a quarter circle anticlockwise.
  INT lfEscapement;
  INT lfOrientation;
  INT lfWeight;  // FW_NORMAL, FW_BOLD, ...
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The terminating zero counts, leaving 31 characters for the name.
  CHAR lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

// tmHeight is tmAscent plus tmDescent and already contains tmInternalLeading; tmExternalLeading
// lies outside it and is added for line spacing. Height less internal leading is the em height
// that a negative lfHeight requests.
struct TEXTMETRIC {
  INT tmHeight;
  INT tmAscent;
  INT tmDescent;
  INT tmInternalLeading;
  INT tmExternalLeading;
  INT tmAveCharWidth;
  INT tmMaxCharWidth;
  INT tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  INT tmOverhang;
  INT tmDigitizedAspectX;
  INT tmDigitizedAspectY;
};
using LPTEXTMETRIC = TEXTMETRIC*;

struct SIZE {
  INT cx;
  INT cy;
};
using LPSIZE = SIZE*;

// Font weights, character sets, pitches and families
constexpr INT FW_DONTCARE = 0;
constexpr INT FW_NORMAL = 400;
constexpr INT FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
// Families use the high four bits and pitches the low ones, so they combine by OR: FF_SWISS |
// VARIABLE_PITCH is 0x22.
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
// tmPitchAndFamily: set when the pitch is variable (the name says the opposite)
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_TRUETYPE = 0x04;

// Text alignment
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
// Contains the TA_RIGHT bit, so mask with TA_CENTER and compare the result; testing for TA_RIGHT
// alone also matches centred text. TA_BASELINE contains TA_BOTTOM likewise.
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// ExtTextOut
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// Stock objects
constexpr INT WHITE_BRUSH = 0;
constexpr INT LTGRAY_BRUSH = 1;
constexpr INT GRAY_BRUSH = 2;
constexpr INT DKGRAY_BRUSH = 3;
constexpr INT BLACK_BRUSH = 4;
constexpr INT NULL_BRUSH = 5;
constexpr INT WHITE_PEN = 6;
constexpr INT BLACK_PEN = 7;
constexpr INT NULL_PEN = 8;
constexpr INT OEM_FIXED_FONT = 10;
constexpr INT ANSI_FIXED_FONT = 11;
constexpr INT ANSI_VAR_FONT = 12;
constexpr INT SYSTEM_FONT = 13;
constexpr INT DEVICE_DEFAULT_FONT = 14;
constexpr INT DEFAULT_PALETTE = 15;

// Pens
constexpr INT PS_SOLID = 0;
constexpr INT PS_NULL = 5;

// Raster operations, transfers, stretching
constexpr DWORD SRCCOPY = 0x00CC0020;
// The third byte is a truth table over pattern 0xF0, source 0xCC and destination 0xAA. Here 0x55
// is the complement of 0xAA, hence the inversion.
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
constexpr UINT DIB_RGB_COLORS = 0;
// The colour table then holds WORD indices into the DC's palette instead of RGBQUADs.
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 0x00000004;
constexpr INT BLACKONWHITE = 1;
constexpr INT WHITEONBLACK = 2;
constexpr INT COLORONCOLOR = 3;

// Mapping modes
constexpr INT MM_TEXT = 1;
// Window and viewport extents take effect in this mode; MM_TEXT ignores them.
constexpr INT MM_ANISOTROPIC = 8;

// Background modes
constexpr INT TRANSPARENT = 1;
constexpr INT OPAQUE = 2;

// Polygon fill modes
constexpr INT ALTERNATE = 1;
constexpr INT WINDING = 2;

// GetDeviceCaps
constexpr INT HORZRES = 8;
constexpr INT VERTRES = 10;
constexpr INT BITSPIXEL = 12;
// Colour depth is PLANES times BITSPIXEL: 4 planes of 1 bit give 16 colours.
constexpr INT PLANES = 14;
constexpr INT NUMCOLORS = 24;
constexpr INT RASTERCAPS = 38;
// This and the next two are meaningful only when RASTERCAPS has RC_PALETTE.
constexpr INT SIZEPALETTE = 104;
constexpr INT NUMRESERVED = 106;
constexpr INT COLORRES = 108;

// RASTERCAPS bits
constexpr INT RC_BITBLT = 0x0001;
constexpr INT RC_DI_BITMAP = 0x0080;
constexpr INT RC_PALETTE = 0x0100;
constexpr INT RC_STRETCHBLT = 0x0800;
constexpr INT RC_STRETCHDIB = 0x2000;

// Device contexts
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
// A new memory DC holds a 1 by 1 monochrome bitmap, so select a real one before drawing.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
INT GetDeviceCaps(HDC hdc, INT index);
INT SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, INT savedDC);

// Objects
HGDIOBJ GetStockObject(INT object);
// Returns the object replaced; keep it and select it back before deleting yours. Palettes go
// through SelectPalette instead.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
INT GetObject(HGDIOBJ object, INT bufferSize, void* buffer);
HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(INT style, INT width, COLORREF color);
HBITMAP CreateBitmap(INT width, INT height, UINT planes, UINT bitsPerPixel, const void* bits);
// Takes its format from the DC: pass the screen's, since a fresh memory DC would give a monochrome
// bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, INT width, INT height);
HFONT CreateFont(INT height, INT width, INT escapement, INT orientation, INT weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 LPCSTR faceName);
HFONT CreateFontIndirect(const LOGFONT* logFont);

// Palettes
HPALETTE CreatePalette(const LOGPALETTE* palette);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
// Brushes start their pattern anew; a palette is realised from the start at its next
// RealizePalette, giving up the entries it held in the foreground.
BOOL UnrealizeObject(HGDIOBJ object);

// Device-independent bitmap transfers
INT SetDIBitsToDevice(HDC hdc, INT xDest, INT yDest, INT width, INT height, INT xSrc, INT ySrc, UINT startScan,
                      UINT numScans, const void* bits, const BITMAPINFO* info, UINT colorUse);
INT StretchDIBits(HDC hdc, INT xDest, INT yDest, INT destWidth, INT destHeight, INT xSrc, INT ySrc, INT srcWidth,
                  INT srcHeight, const void* bits, const BITMAPINFO* info, UINT colorUse, DWORD rop);
// `info` is also written: with null `bits`, only the header is filled in. The bitmap must not be
// selected into a DC.
INT GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT numScans, void* bits, BITMAPINFO* info, UINT colorUse);
INT SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT numScans, const void* bits, const BITMAPINFO* info,
              UINT colorUse);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT colorUse);
BOOL BitBlt(HDC hdcDest, INT xDest, INT yDest, INT width, INT height, HDC hdcSrc, INT xSrc, INT ySrc, DWORD rop);
BOOL StretchBlt(HDC hdcDest, INT xDest, INT yDest, INT destWidth, INT destHeight, HDC hdcSrc, INT xSrc, INT ySrc,
                INT srcWidth, INT srcHeight, DWORD rop);
INT SetStretchBltMode(HDC hdc, INT mode);
INT GetStretchBltMode(HDC hdc);

// Drawing state and primitives
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
INT SetBkMode(HDC hdc, INT mode);
COLORREF GetPixel(HDC hdc, INT x, INT y);
COLORREF SetPixel(HDC hdc, INT x, INT y, COLORREF color);
// Returns the former position packed as x in the low word and y in the high; cast each to INT to
// recover negative values.
DWORD MoveTo(HDC hdc, INT x, INT y);
// The end point itself is not drawn, but becomes the current position.
BOOL LineTo(HDC hdc, INT x, INT y);
BOOL Polygon(HDC hdc, const POINT* points, INT count);
BOOL Rectangle(HDC hdc, INT left, INT top, INT right, INT bottom);
// Has no source DC, so only operations without a source fit, such as PATCOPY or DSTINVERT, not
// SRCCOPY.
BOOL PatBlt(HDC hdc, INT x, INT y, INT width, INT height, DWORD rop);
COLORREF GetTextColor(HDC hdc);
INT GetBkMode(HDC hdc);
INT SetPolyFillMode(HDC hdc, INT mode);
INT GetPolyFillMode(HDC hdc);

// Text
BOOL TextOut(HDC hdc, INT x, INT y, LPCSTR text, INT length);
BOOL ExtTextOut(HDC hdc, INT x, INT y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* spacing);
// Packs width in the low word and height in the high word.
DWORD GetTextExtent(HDC hdc, LPCSTR text, INT length);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, INT length, SIZE* size);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
INT GetTextFace(HDC hdc, INT bufferSize, LPSTR faceName);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

// Mapping
INT SetMapMode(HDC hdc, INT mode);
INT GetMapMode(HDC hdc);
DWORD SetWindowOrg(HDC hdc, INT x, INT y);
DWORD SetWindowExt(HDC hdc, INT x, INT y);
DWORD SetViewportOrg(HDC hdc, INT x, INT y);
// Device x is (x - window origin) * viewport extent / window extent + viewport origin: with
// origins 0 and 10 and extents 100 and 200, 50 maps to 110.
DWORD SetViewportExt(HDC hdc, INT x, INT y);
