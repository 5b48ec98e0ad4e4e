/*
 * Checks the exact text that PrintModuleInfo writes for the program's module image, with two
 * made-up exports in place of its own.
 */
#include "app/module_info.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shell/module_image.h"

namespace app {
namespace {

void Procedure() {}

TEST(ModuleInfo, PrintsTheIdentityAndEveryExport) {
  // The second export has an empty name, so the output must show "(by ordinal only)" where the
  // name would stand.
  const platform::ExportEntry exports[] = {{"SCREENSAVERPROC", 1, &Procedure}, {"", 9, &Procedure}};
  platform::ModuleImage image = QuarleModuleImage();
  image.exports = exports;
  std::ostringstream out;
  PrintModuleInfo(image, out);
  EXPECT_EQ(out.str(),
            "module name:      QUARLE\n"
            "description:      SCRNSAVE :Lumidor Quarle\n"
            "local heap:       4000 bytes\n"
            "stack:            5120 bytes\n"
            "platform version: 3.0 or later\n"
            "exports (name, ordinal):\n"
            "  SCREENSAVERPROC                   1\n"
            "  (by ordinal only)                 9\n");
}

}  // namespace
}  // namespace app
