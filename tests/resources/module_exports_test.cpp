// The module's exports as the loader and GetProcAddress see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/cparrow.h"
#include "shell/module_exports.h"
#include "shell/scrnsave.h"
#include "shell/skeleton.h"
#include "tests/support/test_environment.h"

namespace {

using ModuleExportsTest = testing_support::PlatformTest;

// Compares the whole table, order included. An empty name marks an entry that can be reached by
// ordinal alone, as 9 and 10 are.
TEST_F(ModuleExportsTest, NamesAndOrdinals) {
  std::vector<std::pair<std::string, WORD>> table;
  for (const auto& entry : QuarleExports()) table.emplace_back(entry.name, entry.ordinal);
  const std::vector<std::pair<std::string, WORD>> expected{
      {"SCREENSAVERPROC", 1},
      {"SCREENSAVERCONFIGUREDIALOG", 2},
      {"ARROWCONTROLPROC", 3},
      {"DLGCHANGEPASSWORD", 4},
      {"DLGGETPASSWORD", 5},
      {"DLGINVALIDPASSWORD", 6},
      {"HELPMESSAGEFILTERHOOKFUNCTION", 7},
      {"OPENHOOK", 8},
      {"", 9},
      {"", 10},
  };
  EXPECT_EQ(table, expected);
}

TEST_F(ModuleExportsTest, TheShellsProceduresAreFoundByNameAndOrdinal) {
  // The procedures differ in their signatures, so each is cast to FARPROC before it can be
  // compared with what GetProcAddress returns.
  const auto address = [](auto procedure) { return reinterpret_cast<FARPROC>(procedure); };
  // The table holds this name in capitals, so finding it in mixed case also shows that the lookup
  // ignores case.
  EXPECT_EQ(GetProcAddress(hMainInstance, "ScreenSaverProc"), address(ScreenSaverProc));
  EXPECT_EQ(GetProcAddress(hMainInstance, MAKEINTRESOURCE(1)), address(ScreenSaverProc));
  EXPECT_EQ(GetProcAddress(hMainInstance, "HELPMESSAGEFILTERHOOKFUNCTION"), address(HelpMessageFilterHookFunction));
  // Ordinal 9 has an empty name in the table. The same procedure is therefore found here by
  // number, while asking for it by name further down gives null.
  EXPECT_EQ(GetProcAddress(hMainInstance, MAKEINTRESOURCE(9)), address(DEFSCREENSAVERPROC));
  EXPECT_EQ(GetProcAddress(hMainInstance, "ScreenSaverConfigureDialog"), address(ScreenSaverConfigureDialog));
  EXPECT_EQ(GetProcAddress(hMainInstance, MAKEINTRESOURCE(8)), address(OpenHook));
  EXPECT_EQ(GetProcAddress(hMainInstance, "DEFSCREENSAVERPROC"), nullptr);  // ordinal only
  EXPECT_EQ(GetProcAddress(hMainInstance, "ARROWCONTROLPROC"), address(ArrowControlProc));
  // Ordinal 10 is the other entry without a name, so its number is the way to reach it.
  EXPECT_EQ(GetProcAddress(hMainInstance, MAKEINTRESOURCE(10)), address(ARROWTIMERPROC));
}

}  // namespace
