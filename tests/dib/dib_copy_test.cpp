/*
 * Checks that CopyDIB duplicates a global block byte for byte at its full allocated size, returns
 * a different handle, leaves both blocks unlocked, and answers a null handle or a failed
 * allocation with 0 and one message each.
 */
#include "dib/dib.h"
#include "platform/memory_diagnostics.h"
#include "tests/support/dib_messages.h"
#include "tests/support/packed_dib.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

using testing_support::LoadedDib;

class DibCopyTest : public testing_support::PlatformTest {};

TEST_F(DibCopyTest, CopiesTheWholeBlockSlackIncludedWithoutReadingTheHeader) {
  // The slack applies to the source only and is reset before the copy, which therefore reaches 65
  // bytes only if CopyDIB asks for the source's actual size.
  platform::SetGlobalSlack(5);
  const HGLOBAL hDIB = GlobalAlloc(GHND, 60);  // not even a valid header: CopyDIB does not look
  platform::SetGlobalSlack(0);
  auto* bytes = static_cast<BYTE*>(GlobalLock(hDIB));
  for (int i = 0; i < 65; ++i) bytes[i] = static_cast<BYTE>(3 * i + 1);
  const std::string source(reinterpret_cast<const char*>(bytes), 65);
  GlobalUnlock(hDIB);

  const LoadedDib copy(CopyDIB(hDIB));
  ASSERT_NE(copy.handle, 0);
  EXPECT_NE(copy.handle, hDIB);
  EXPECT_EQ(copy.block, source);
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  EXPECT_EQ(platform::GlobalLockCount(copy.handle), 0);
  EXPECT_TRUE(box_texts().empty());
  GlobalFree(hDIB);
}

TEST_F(DibCopyTest, NoHandleAndNoMemoryAreReported) {
  EXPECT_EQ(CopyDIB(0), 0);
  const HGLOBAL hDIB = GlobalAlloc(GHND, 4000);
  // Set once the source exists, so just the copy's 4000 bytes fail, by one byte.
  platform::SetGlobalMemoryLimit(3999);
  EXPECT_EQ(CopyDIB(hDIB), 0);
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  EXPECT_EQ(box_texts(), (std::vector<std::string>{dib_text::kNoDIB, dib_text::kNoDIBMemory}));
  GlobalFree(hDIB);
}

}  // namespace
