/*
 * Runs a file-to-file image command: open the output, settle its format, read the input, transform
 * it and write the result. TransformFile frees both the DIB it read and the one the transform
 * returns, so a transform must return a new block, not the one it was given.
 */
#include "tools/dibtool/image_transform.h"

#include <charconv>

#include "dib/dib.h"
#include "tools/dibtool/command_files.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/image_output.h"
#include "tools/dibtool/library_warnings.h"

namespace dibtool {

Transformed Refused(std::string reason) { return {0, kExitRefused, std::move(reason)}; }

Transform LibraryTransform(HGLOBAL (*operation)(HGLOBAL)) {
  return [operation](HGLOBAL hDIB) {
    const HGLOBAL hNewDIB = operation(hDIB);
    return hNewDIB != 0 ? Transformed{hNewDIB, kExitSuccess, {}} : Refused();
  };
}

int TransformFile(const std::string& in, const std::string& out, const Transform& transform) {
  OutputFile output;
  InputFile input;
  if (const int status = output.open(out)) return status;
  const auto format = OutputFormat(output, true);
  if (!format) return kExitUsage;
  if (const int status = input.open(in)) return status;
  const HGLOBAL hDIB = input.read_dib();
  if (hDIB == 0) return kExitRefused;
  // Warnings from reading are dropped here, so a reason taken after a refusal belongs to the
  // transform.
  ForgetLibraryWarnings();
  Transformed made = transform(hDIB);
  GlobalFree(hDIB);
  if (made.hDIB == 0) {
    if (made.status == kExitUsage) return kExitUsage;
    if (made.reason.empty()) made.reason = TakeLibraryReason();
    input.report(made.reason.empty() ? "refused by the image library" : made.reason);
    // A missing DIB counts as a refusal even if its status says success.
    return made.status != kExitSuccess ? made.status : kExitRefused;
  }
  const bool bWritten = WriteImage(output, made.hDIB, *format);
  GlobalFree(made.hDIB);
  return bWritten ? kExitSuccess : kExitRefused;
}

std::optional<WORD> ParseWord(const std::string& text) {
  WORD value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects "", "12x" (end stops at the x) and "65536" (out of range).
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace dibtool
