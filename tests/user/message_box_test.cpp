// Message boxes name their owner's class, to the host and in the trace.
#include "platform/trace.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using MessageBoxTest = UserTest;

TEST_F(MessageBoxTest, OwnerIsNamedByItsClass) {
  const HWND owner = Create(WS_POPUP, 0, 0, 10, 10);
  const auto trace_file = scratch() / "trace.jsonl";
  ASSERT_TRUE(platform::trace::Open(trace_file));
  EXPECT_EQ(MessageBox(owner, "Bitte, w\xE4hlen Sie", "Info", MB_OK), IDOK);
  EXPECT_EQ(MessageBox(0, "Ohne", "Info", MB_ICONEXCLAMATION), IDOK);
  platform::trace::Close();
  ASSERT_EQ(host_.message_boxes().size(), 2u);
  EXPECT_EQ(host_.message_boxes()[0].owner, "Recorder");
  EXPECT_EQ(host_.message_boxes()[1].owner, "");
  EXPECT_EQ(ReadFileBytes(trace_file),
            "{\"t\": 0, \"ev\": \"box\", \"owner\": \"Recorder\", \"caption\": \"Info\", \"text\": \"Bitte, "
            "w\xC3\xA4hlen Sie\", "
            "\"style\": 0}\n"
            "{\"t\": 0, \"ev\": \"box\", \"owner\": null, \"caption\": \"Info\", \"text\": \"Ohne\", \"style\": 48}\n");
  DestroyWindow(owner);
}

}  // namespace
}  // namespace testing_support
