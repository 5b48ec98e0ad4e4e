// dibtool info / check: what the library makes of a BMP file.
#include <cstdio>
#include <vector>

#include "dib/dib.h"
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
  std::vector<PALETTEENTRY> entries(GetPaletteEntries(hPal, 0, 0, nullptr));
  GetPaletteEntries(hPal, 0, static_cast<UINT>(entries.size()), entries.data());
  DeleteObject(hPal);
  json.begin_array("palette");
  for (const PALETTEENTRY& entry : entries)
    json.begin_array().number(entry.peRed).number(entry.peGreen).number(entry.peBlue).end_array();
  json.end_array();
}

}  // namespace

int RunCheck(std::span<const std::string> args) {
  if (args.size() != 1) return kExitUsage;
  const INT result = IsBMPFile(LibraryPath(args[0]).c_str());
  std::printf("{\"isBMPFile\": %d}\n", result);
  return result == 1 ? kExitSuccess : kExitRefused;
}

int RunInfo(std::span<const std::string> args) {
  if (args.size() != 1) return kExitUsage;
  const std::string path = LibraryPath(args[0]);
  JsonWriter json;
  json.begin_object().number("isBMPFile", IsBMPFile(path.c_str()));
  const HGLOBAL hDIB = ReadDIB(path.c_str());
  if (hDIB == 0) {
    json.null("header").end_object();
    std::printf("%s\n", json.text().c_str());
    return kExitRefused;
  }
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  WriteHeader(json, *lpBI);
  WriteColorTable(json, *lpBI);
  json.number("blockSize", GlobalSize(hDIB));
  GlobalUnlock(hDIB);
  WritePalette(json, hDIB);
  json.end_object();
  GlobalFree(hDIB);
  std::printf("%s\n", json.text().c_str());
  return kExitSuccess;
}

}  // namespace dibtool
