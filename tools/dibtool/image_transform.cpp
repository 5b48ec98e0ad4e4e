/*
 * Runs one image through a caller's conversion, from input file to output file, and parses the
 * 16-bit numbers that commands take. Both names are checked before anything is read, so an
 * unusable output costs no work.
 */
#include "tools/dibtool/image_transform.h"

#include <charconv>

#include "dib/dib.h"
#include "tools/dibtool/command_files.h"
#include "tools/dibtool/commands.h"

namespace dibtool {

int TransformFile(const std::string& in, const std::string& out, const std::function<HGLOBAL(HGLOBAL)>& transform) {
  OutputFile output;
  InputFile input;
  if (const int status = output.open(out)) return status;
  if (const int status = input.open(in)) return status;
  const HGLOBAL hDIB = input.read_dib();
  if (hDIB == 0) return kExitRefused;
  // The transform must return a block of its own and leave hDIB alone, because both handles are
  // freed here separately.
  const HGLOBAL hNewDIB = transform(hDIB);
  GlobalFree(hDIB);
  if (hNewDIB == 0) return kExitRefused;
  const bool bWritten = output.write_dib(hNewDIB);
  GlobalFree(hNewDIB);
  return bWritten ? kExitSuccess : kExitRefused;
}

std::optional<WORD> ParseWord(const std::string& text) {
  WORD value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace dibtool
