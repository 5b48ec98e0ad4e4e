// Message filter hooks, procedure instances and exported procedures.
#include "platform/module_image.h"
#include "platform/user_diagnostics.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using HooksTest = UserTest;

// Checks the chain of message filters, the counting of procedure instances and the lookup of
// exported procedures. The two filters are plain functions that can hold no state of their own, so
// they log to this shared list and find their successor through the two globals below.
// SetWindowsHook supplies those successors and must have run before a filter is called. The list
// has to be cleared before a new round of calls is compared.
std::vector<std::string> hook_calls;
FARPROC next_after_first = nullptr;
FARPROC next_after_second = nullptr;

DWORD FirstFilter(INT code, WPARAM wParam, LPARAM lParam) {
  hook_calls.push_back("first " + std::to_string(code));
  return DefHookProc(code, wParam, lParam, &next_after_first);
}

// Returning 1 claims the message and ends the chain. This happens just for a key press in a
// dialog; anything else goes on to the filter installed earlier.
DWORD SecondFilter(INT code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  hook_calls.push_back("second " + std::to_string(code) + " " + std::to_string(msg->message));
  if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN) return 1;
  return DefHookProc(code, wParam, lParam, &next_after_second);
}

TEST_F(HooksTest, FiltersAreAskedNewestFirstAndHandOn) {
  hook_calls.clear();
  next_after_first = SetWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(FirstFilter));
  next_after_second = SetWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(SecondFilter));
  EXPECT_EQ(next_after_first, nullptr);
  EXPECT_EQ(next_after_second, reinterpret_cast<FARPROC>(FirstFilter));
  MSG key{0, WM_KEYDOWN, VK_F1, 0, 0, {}};
  MSG other{0, WM_CHAR, 'a', 0, 0, {}};
  EXPECT_TRUE(CallMsgFilter(&key, MSGF_DIALOGBOX));
  EXPECT_FALSE(CallMsgFilter(&other, MSGF_MENU));
  // The numbers are the code and the message. The key (256) in a dialog (0) stops at the second
  // filter, while the character (258) in a menu (2) passes through both.
  EXPECT_EQ(hook_calls, (std::vector<std::string>{"second 0 256", "second 2 258", "first 2"}));
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(FirstFilter)));
  hook_calls.clear();
  CallMsgFilter(&other, MSGF_MENU);
  EXPECT_EQ(hook_calls, (std::vector<std::string>{"second 2 258"})) << "an unhooked filter is skipped";
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(SecondFilter)));
  EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(SecondFilter)));
  // The same call was claimed above; with both filters gone there is nobody left to claim it.
  EXPECT_FALSE(CallMsgFilter(&key, MSGF_DIALOGBOX));
}

TEST_F(HooksTest, ProcedureInstancesAreCountedUntilFreed) {
  const auto proc = reinterpret_cast<FARPROC>(FirstFilter);
  const FARPROC instance = MakeProcInstance(proc, hMainInstance);
  // The instance is the procedure itself, yet it is still counted and has to be freed once.
  EXPECT_EQ(instance, proc);
  EXPECT_EQ(platform::LiveProcInstanceCount(), 1u);
  FreeProcInstance(instance);
  EXPECT_EQ(platform::LiveProcInstanceCount(), 0u);
  EXPECT_EQ(MakeProcInstance(nullptr, hMainInstance), nullptr);
}

void ExportedOne() {}
void ExportedTwo() {}

TEST_F(HooksTest, GetProcAddressFindsExportsByNameOrOrdinal) {
  // Table and image are static, so they outlive this test, which does not unload the module.
  static const platform::ExportEntry exports[] = {{"SCREENSAVERPROC", 1, ExportedOne}, {"", 9, ExportedTwo}};
  static const platform::ModuleImage image = [] {
    platform::ModuleImage made{};
    made.module_name = "TEST";
    made.exports = exports;
    return made;
  }();
  const HINSTANCE module = platform::LoadModuleImage(image);
  // The export is stored in capitals, so the name must be matched without regard to case.
  EXPECT_EQ(GetProcAddress(module, "ScreenSaverProc"), ExportedOne);
  // MAKEINTRESOURCE puts the ordinal where the name pointer would be, so it is the export's number
  // that counts and not its place in the table: 9 finds the second entry.
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(1)), ExportedOne);
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(9)), ExportedTwo);
  EXPECT_EQ(GetProcAddress(module, ""), nullptr) << "an export by ordinal only has no name";
  EXPECT_EQ(GetProcAddress(module, "RegisterPenApp"), nullptr);
  EXPECT_EQ(GetProcAddress(0, "RegisterPenApp"), nullptr);
  EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

}  // namespace
}  // namespace testing_support
