/*
 * Prints a module image's identity as labelled lines of text, then one line for each of its
 * exports.
 */
#include "app/module_info.h"

#include <iomanip>

#include "platform/text_encoding.h"

namespace app {

void PrintModuleInfo(const platform::ModuleImage& image, std::ostream& out) {
  // The version holds the major number above the low byte and the minor in it: 0x030A prints as
  // 3.10.
  out << "module name:      " << platform::Cp1252ToUtf8(image.module_name) << '\n'
      << "description:      " << platform::Cp1252ToUtf8(image.description) << '\n'
      << "local heap:       " << image.heap_size << " bytes\n"
      << "stack:            " << image.stack_size << " bytes\n"
      << "platform version: " << (image.expected_version >> 8) << '.' << (image.expected_version & 0xFF)
      << " or later\n"
      << "exports (name, ordinal):\n";
  for (const platform::ExportEntry& entry : image.exports) {
    const std::string name = entry.name.empty() ? "(by ordinal only)" : std::string(entry.name);
    // std::left stays set on a stream, so std::right has to come back before the ordinal.
    out << "  " << std::left << std::setw(32) << name << std::right << std::setw(3) << entry.ordinal << '\n';
  }
}

}  // namespace app
