// dibtool render: a BMP file drawn through the DIB driver onto a fresh 24-bit image, as
// the library draws it, written as a BMP or a PNG file.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "dib/dib.h"
#include "host/headless/snapshot_file.h"
#include "tools/dibtool/canvas.h"
#include "tools/dibtool/command_files.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/pixel_limit.h"

namespace dibtool {
namespace {

// The canvas's pixels as 0x00RRGGBB, top row first, as the PNG encoder takes them.
std::vector<uint32_t> CanvasPixels(HGLOBAL hCanvas, WORD nWidth, WORD nHeight) {
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hCanvas));
  const BYTE* lpBits = reinterpret_cast<const BYTE*>(lpBI) + sizeof(BITMAPINFOHEADER);  // no colour table
  const std::size_t nRowBytes = (std::size_t{nWidth} * 3 + 3) / 4 * 4;
  std::vector<uint32_t> pixels(std::size_t{nWidth} * nHeight);
  for (std::size_t y = 0; y < nHeight; ++y) {
    const BYTE* lpRow = lpBits + (nHeight - 1 - y) * nRowBytes;  // bottom-up
    for (std::size_t x = 0; x < nWidth; ++x) {
      const BYTE* lpPixel = lpRow + 3 * x;  // blue, green, red
      pixels[y * nWidth + x] = (uint32_t{lpPixel[2]} << 16) | (uint32_t{lpPixel[1]} << 8) | lpPixel[0];
    }
  }
  GlobalUnlock(hCanvas);
  return pixels;
}

bool WritePng(const OutputFile& output, HGLOBAL hCanvas, WORD nWidth, WORD nHeight) {
  try {
    const std::vector<uint32_t> pixels = CanvasPixels(hCanvas, nWidth, nHeight);
    return output.write_bytes(host::EncodePng({pixels.data(), nWidth, nHeight}));
  } catch (const std::bad_alloc&) {
    output.report("no memory for a " + std::to_string(nWidth) + " x " + std::to_string(nHeight) + " PNG file");
    return false;
  }
}

// BMP or PNG as OUT's extension says; standard output takes BMP.
std::optional<host::SnapshotFormat> OutputFormat(const OutputFile& output) {
  if (output.is_stream()) return host::SnapshotFormat::bmp;
  const auto format = host::SnapshotFormatOf(output.name());
  if (!format) UsageError("render", "OUT must end in .bmp or .png, not '" + output.name() + "'");
  return format;
}

}  // namespace

int RunRender(const Arguments& args) {
  WORD nWidth = 0, nHeight = 0;
  const auto stretch = args.size("--stretch");  // each side within 16 bits, as the table says
  const bool bStretch = stretch.has_value();
  if (bStretch) {
    nWidth = static_cast<WORD>(stretch->first);
    nHeight = static_cast<WORD>(stretch->second);
    if (!WithinMaxPixels(nWidth, nHeight, "render --stretch")) return kExitUsage;
  }
  OutputFile output;
  InputFile input;
  if (const int status = output.open(args.operand(1))) return status;
  const auto format = OutputFormat(output);
  if (!format) return kExitUsage;
  if (const int status = input.open(args.operand(0))) return status;
  const HGLOBAL hDIB = input.read_dib();
  if (hDIB == 0) return kExitRefused;
  if (!bStretch) {
    nWidth = GetDIBWidth(hDIB);
    nHeight = GetDIBHeight(hDIB);
  }
  const HGLOBAL hCanvas = NewCanvas(nWidth, nHeight);
  int status = kExitRefused;
  if (hCanvas == 0)
    input.report("no memory for a " + std::to_string(nWidth) + " x " + std::to_string(nHeight) + " image");
  else if (!DrawOnto(hCanvas, hDIB, bStretch, nWidth, nHeight))
    input.report_refusal("the image could not be drawn");
  else if (*format == host::SnapshotFormat::png ? WritePng(output, hCanvas, nWidth, nHeight)
                                                : output.write_dib(hCanvas))
    status = kExitSuccess;
  if (hCanvas != 0) GlobalFree(hCanvas);
  GlobalFree(hDIB);
  return status;
}

}  // namespace dibtool
