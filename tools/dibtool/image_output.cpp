/*
 * Picks an image's output format from the output's name and writes the packed DIB in it. BMP goes
 * straight to the output object. For PNG, a DIB that already has the canvas layout is encoded in
 * place, while another is first drawn onto a new canvas; the rows then stream through the encoder
 * into the output's sink. Lack of memory is told apart from a failed write, since the output
 * reports the latter itself.
 */
#include "tools/dibtool/image_output.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "dib/dib.h"
#include "host/headless/png_encoder.h"
#include "tools/dibtool/canvas.h"
#include "tools/dibtool/commands.h"

namespace dibtool {
namespace {

// From the last dot of the file's name on, that of a hidden file (".png") too.
std::string LowerExtension(const std::string& name) {
  // Dots in directory names don't count: "a.b/c" has no extension, while "out." has "." and is
  // refused by OutputFormat.
  const std::string file = std::filesystem::path(name).filename().string();
  const std::size_t dot = file.rfind('.');
  std::string extension = dot == std::string::npos ? "" : file.substr(dot);
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// A 24-bit image without colour table, as NewCanvas makes it: its rows go to the PNG as
// they lie.
bool IsCanvas(const BITMAPINFOHEADER& header) {
  // EncodeCanvas takes the bits from right behind a 40-byte header and counts rows from the
  // bottom, so another header size, a colour table or a negative height must not pass.
  return header.biSize == sizeof(BITMAPINFOHEADER) && header.biBitCount == 24 && header.biCompression == BI_RGB &&
         header.biClrUsed == 0 && header.biWidth > 0 && header.biHeight > 0 && header.biWidth <= 0xFFFF &&
         header.biHeight <= 0xFFFF;
}

// The canvas's rows top first, blue, green, red turned to red, green, blue.
bool EncodeCanvas(HGLOBAL hCanvas, const OutputFile::Sink& sink) {
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hCanvas));
  const auto nWidth = static_cast<std::size_t>(lpBI->biWidth);
  const auto nHeight = static_cast<std::size_t>(lpBI->biHeight);
  const BYTE* lpBits = reinterpret_cast<const BYTE*>(lpBI + 1);
  // DIB rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes in a row of 12.
  const std::size_t nRowBytes = DibRowBytes(nWidth, 24);
  host::PngRowEncoder encoder(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), sink);
  std::vector<uint8_t> row(3 * nWidth);
  for (std::size_t y = 0; y < nHeight && encoder.ok(); ++y) {
    const BYTE* lpRow = lpBits + (nHeight - 1 - y) * nRowBytes;  // bottom-up
    for (std::size_t x = 0; x < 3 * nWidth; x += 3) {
      row[x] = lpRow[x + 2];
      row[x + 1] = lpRow[x + 1];
      row[x + 2] = lpRow[x];
    }
    encoder.put_row(row);
  }
  GlobalUnlock(hCanvas);
  return encoder.finish();
}

bool WritePng(const OutputFile& output, HGLOBAL hDIB) {
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  const bool bCanvas = IsCanvas(*lpBI);
  GlobalUnlock(hDIB);
  const WORD nWidth = GetDIBWidth(hDIB), nHeight = GetDIBHeight(hDIB);
  const HGLOBAL hCanvas = bCanvas ? hDIB : NewCanvas(nWidth, nHeight);
  if (hCanvas == 0) {
    output.report("no memory for a " + std::to_string(nWidth) + " x " + std::to_string(nHeight) + " image");
    return false;
  }
  bool bWritten = false;
  if (!bCanvas && !DrawOnto(hCanvas, hDIB, false, nWidth, nHeight)) {
    output.report("the image could not be drawn");
  } else {
    // A failed write is named by the output; zlib fails only for want of memory.
    bool bNoMemory = false;
    try {
      bWritten = output.write_pieces([&](const OutputFile::Sink& sink) {
        bool bSinkFailed = false;
        // The assignment runs just when the sink returns false, and the whole expression is then
        // false, so the encoder sees the failure while the flag records its cause.
        const bool bEncoded =
            EncodeCanvas(hCanvas, [&](std::span<const uint8_t> piece) { return sink(piece) || !(bSinkFailed = true); });
        bNoMemory = !bEncoded && !bSinkFailed;
        return bEncoded;
      });
    } catch (const std::bad_alloc&) {
      bWritten = false;
      bNoMemory = true;
    }
    if (bNoMemory)
      output.report("no memory for a " + std::to_string(nWidth) + " x " + std::to_string(nHeight) + " PNG file");
  }
  // The caller keeps hDIB, so the canvas is freed only when it is a separate block.
  if (!bCanvas) GlobalFree(hCanvas);
  return bWritten;
}

}  // namespace

std::optional<ImageFormat> OutputFormat(const OutputFile& output, bool bmp_by_default) {
  // Comes before the name is looked at, so a stream is not judged by an extension.
  if (output.is_stream()) return ImageFormat::bmp;
  const std::string extension = LowerExtension(output.name());
  if (extension == ".png") return ImageFormat::png;
  if (extension == ".bmp") return ImageFormat::bmp;
  if (bmp_by_default && (extension.empty() || extension == ".dib" || extension == ".rle")) return ImageFormat::bmp;
  if (bmp_by_default)
    output.report("an image is written as .bmp or .png, not as " + extension);
  else
    UsageError("render", "OUT must end in .bmp or .png, not '" + output.name() + "'");
  return std::nullopt;
}

bool WriteImage(const OutputFile& output, HGLOBAL hDIB, ImageFormat format) {
  return format == ImageFormat::png ? WritePng(output, hDIB) : output.write_dib(hDIB);
}

}  // namespace dibtool
