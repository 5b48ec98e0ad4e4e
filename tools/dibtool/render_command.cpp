// dibtool render: a BMP file drawn through the DIB driver onto a fresh 24-bit image, as
// the library draws it, written as a BMP or a PNG file.
#include <string>

#include "dib/dib.h"
#include "tools/dibtool/canvas.h"
#include "tools/dibtool/command_files.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_output.h"
#include "tools/dibtool/pixel_limit.h"

namespace dibtool {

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
  const auto format = OutputFormat(output, false);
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
  else if (WriteImage(output, hCanvas, *format))
    status = kExitSuccess;
  if (hCanvas != 0) GlobalFree(hCanvas);
  GlobalFree(hDIB);
  return status;
}

}  // namespace dibtool
