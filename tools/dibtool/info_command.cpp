// dibtool info / check: what the library makes of a BMP file, and how much of its bits the
// file lacks.
#include <cstdio>
#include <optional>
#include <vector>

#include "dib/dib.h"
#include "tools/dibtool/command_files.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/json_writer.h"

namespace dibtool {
namespace {

void WriteHeader(JsonWriter& json, const BITMAPINFOHEADER& bi) {
  json.begin_object("header")
      .number("biSize", bi.biSize)
      .number("biWidth", bi.biWidth)
      .number("biHeight", bi.biHeight)
      .number("biPlanes", bi.biPlanes)
      .number("biBitCount", bi.biBitCount)
      .number("biCompression", bi.biCompression)
      .number("biSizeImage", bi.biSizeImage)
      .number("biXPelsPerMeter", bi.biXPelsPerMeter)
      .number("biYPelsPerMeter", bi.biYPelsPerMeter)
      .number("biClrUsed", bi.biClrUsed)
      .number("biClrImportant", bi.biClrImportant)
      .end_object();
}

void WriteColorTable(JsonWriter& json, const BITMAPINFOHEADER& bi) {
  const WORD nColors = GetColorsInPalette(&bi);
  // The table lies right behind the 40-byte header; with no colours the loop is skipped and an
  // empty array is written.
  const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(&bi) + sizeof(bi));
  json.number("colors", nColors).begin_array("colorTable");
  for (WORD i = 0; i < nColors; ++i)
    json.begin_array().number(table[i].rgbRed).number(table[i].rgbGreen).number(table[i].rgbBlue).end_array();
  json.end_array();
}

// The palette that CreateDIBPalette builds for the image, or null when it builds none.
void WritePalette(JsonWriter& json, HGLOBAL hDIB) {
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  if (hPal == 0) {
    json.null("palette");
    return;
  }
  // Called without a buffer, GetPaletteEntries returns the number of entries, which sizes the
  // vector for the second call.
  std::vector<PALETTEENTRY> entries(GetPaletteEntries(hPal, 0, 0, nullptr));
  GetPaletteEntries(hPal, 0, static_cast<UINT>(entries.size()), entries.data());
  DeleteObject(hPal);
  json.begin_array("palette");
  for (const PALETTEENTRY& entry : entries)
    json.begin_array().number(entry.peRed).number(entry.peGreen).number(entry.peBlue).end_array();
  json.end_array();
}

// How many bytes of its bits the file lacks: ReadDIB reads the bits from where ReadDIBInfo
// leaves the file to its end, and leaves the rest 0. Nothing when the file cannot be
// measured.
std::optional<DWORD> MissingBitsBytes(LPCSTR lpszFile, DWORD dwSizeImage) {
  // Example: with the bits starting at offset 1078, a file of 1678 bytes and dwSizeImage 1000, 600
  // bytes are present and 400 are missing.
  OFSTRUCT ofFileInfo;
  const HFILE hFile = OpenFile(lpszFile, &ofFileInfo, OF_READ);
  if (hFile == HFILE_ERROR) return std::nullopt;
  std::optional<DWORD> missing;
  // The block itself is not needed, just the file position that reading it leaves behind. If it is
  // 0, the result stays empty.
  if (const HGLOBAL hInfo = ReadDIBInfo(hFile)) {
    GlobalFree(hInfo);
    // Origin 1 with offset 0 tells the current position and has to be asked first, since origin 2
    // moves to the end.
    const LONG lBits = _llseek(hFile, 0, 1);
    const LONG lEnd = _llseek(hFile, 0, 2);
    if (lBits >= 0 && lEnd >= 0) {
      // Compared before subtracting, so a position past the end counts as 0 bytes present instead
      // of wrapping to a huge DWORD.
      const DWORD dwPresent = lEnd > lBits ? static_cast<DWORD>(lEnd - lBits) : 0;
      missing = dwPresent >= dwSizeImage ? 0 : dwSizeImage - dwPresent;
    }
  }
  _lclose(hFile);
  return missing;
}

}  // namespace

int RunCheck(const Arguments& args) {
  InputFile file;
  if (const int status = file.open(args.operand(0))) return status;
  const INT result = IsBMPFile(file.library_path());
  // The result is printed for a refused file too; the exit status is success just for 1.
  std::printf("{\"isBMPFile\": %d}\n", result);
  if (result != 1) file.report_refusal("not a BMP file that the library reads");
  return result == 1 ? kExitSuccess : kExitRefused;
}

int RunInfo(const Arguments& args) {
  InputFile file;
  if (const int status = file.open(args.operand(0))) return status;
  JsonWriter json;
  json.begin_object().number("isBMPFile", IsBMPFile(file.library_path()));
  const HGLOBAL hDIB = file.read_dib();
  // The object is closed even so: a reader gets valid JSON with isBMPFile and a null header along
  // with the refusal status.
  if (hDIB == 0) {
    json.null("header").end_object();
    std::printf("%s\n", json.text().c_str());
    return kExitRefused;
  }
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  WriteHeader(json, *lpBI);
  WriteColorTable(json, *lpBI);
  // Copied while the block is locked, because lpBI must not be used after GlobalUnlock.
  const DWORD dwSizeImage = lpBI->biSizeImage;
  json.number("blockSize", GlobalSize(hDIB));
  GlobalUnlock(hDIB);
  // An unmeasurable file gives null, which keeps it apart from 0, a file with nothing missing.
  if (const auto missing = MissingBitsBytes(file.library_path(), dwSizeImage))
    json.number("bytesMissing", *missing);
  else
    json.null("bytesMissing");
  WritePalette(json, hDIB);
  json.end_object();
  GlobalFree(hDIB);
  std::printf("%s\n", json.text().c_str());
  return kExitSuccess;
}

}  // namespace dibtool
