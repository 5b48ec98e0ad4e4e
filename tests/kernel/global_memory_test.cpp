/*
 * Checks the Win16 global and local heaps through their handles: allocate, lock to get a pointer,
 * unlock, free. The platform diagnostics look behind the handles at lock counts, block extents and
 * the number of live local blocks, and they also set the slack and the memory limit that later
 * allocations meet. A pointer is read between its lock and unlock, and the handle is what resizing
 * and freeing work on.
 */
#include <cstring>

#include "platform/memory_diagnostics.h"
#include "tests/support/test_environment.h"
#include "win16/kernel.h"

namespace {

using GlobalMemoryTest = testing_support::PlatformTest;

TEST_F(GlobalMemoryTest, NewBlocksReadZeroAndReportTheirExactSize) {
  const HGLOBAL block = GlobalAlloc(GHND, 1000);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalSize(block), 1000u);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(bytes[i], 0) << i;
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), 0);
}

TEST_F(GlobalMemoryTest, LockCountFollowsLocksAndUnlocks) {
  const HGLOBAL block = GlobalAlloc(GHND, 16);
  EXPECT_EQ(platform::GlobalLockCount(block), 0);
  void* first = GlobalLock(block);
  void* second = GlobalLock(block);
  EXPECT_EQ(first, second);
  EXPECT_EQ(platform::GlobalLockCount(block), 2);
  // The result tells whether locks remain: the count goes from 2 to 1 (TRUE), then to 0 (FALSE),
  // and a further unlock does not take it below 0.
  EXPECT_EQ(GlobalUnlock(block), TRUE) << "still locked once";
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  EXPECT_EQ(GlobalUnlock(block), FALSE) << "an unlocked block stays at 0";
  EXPECT_EQ(platform::GlobalLockCount(block), 0);
  GlobalFree(block);
}

TEST_F(GlobalMemoryTest, ReAllocKeepsContentAndZeroesWhatItAdds) {
  HGLOBAL block = GlobalAlloc(GHND, 4);
  std::memcpy(GlobalLock(block), "abcd", 4);
  GlobalUnlock(block);
  // The block is unlocked first and its handle taken anew, since resizing may move the data. For
  // the same reason the pointer is fetched again by a new GlobalLock below.
  block = GlobalReAlloc(block, 100000, GHND);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalSize(block), 100000u);
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  EXPECT_EQ(std::string(bytes, 4), "abcd");
  for (int i = 4; i < 100000; ++i) ASSERT_EQ(bytes[i], 0) << i;
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST_F(GlobalMemoryTest, SlackIsAddedBehindEveryBlockWhenAsked) {
  platform::SetGlobalSlack(16);
  const HGLOBAL block = GlobalAlloc(GHND, 1080);
  // 1080 requested + 16 slack = 1096, so the reported size includes the slack.
  EXPECT_EQ(GlobalSize(block), 1096u);
  GlobalFree(block);
}

TEST_F(GlobalMemoryTest, RequestsThatCannotBeMetGiveZero) {
  platform::SetGlobalSlack(16);
  // 0xFFFFFFFF + 16 wraps to 15 in 32-bit arithmetic; without a check for that, a tiny block would
  // pass for a huge one.
  EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFFF), 0) << "4 GiB - 1 plus slack is beyond 32 bits";
  // Slack goes back to 0 so that the limit cases below depend on the requested size alone.
  platform::SetGlobalSlack(0);
  platform::SetGlobalMemoryLimit(1 << 20);
  EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFFF), 0);
  EXPECT_EQ(GlobalAlloc(GHND, (1 << 20) + 1), 0);
  // The limit is inclusive: 1048576 bytes are granted, while one byte more was refused just above.
  const HGLOBAL block = GlobalAlloc(GHND, 1 << 20);
  ASSERT_NE(block, 0);
  // The result is not assigned to block, because the 0 of a failed grow would lose the handle that
  // is still needed below.
  EXPECT_EQ(GlobalReAlloc(block, (1 << 20) + 1, GHND), 0);
  EXPECT_EQ(GlobalSize(block), 1u << 20) << "a failed grow leaves the block as it was";
  GlobalFree(block);
}

TEST_F(GlobalMemoryTest, BadHandlesAreRefusedWithoutHarm) {
  EXPECT_EQ(GlobalLock(0), nullptr);
  EXPECT_EQ(GlobalLock(4711), nullptr);
  EXPECT_EQ(GlobalSize(4711), 0u);
  EXPECT_EQ(GlobalFree(4711), 4711) << "a failed free gives the handle back";
  EXPECT_EQ(GlobalReAlloc(4711, 10, GHND), 0);
}

TEST_F(GlobalMemoryTest, FindGlobalBlockTellsTheExtentOfTheBlockHoldingAnAddress) {
  const HGLOBAL block = GlobalAlloc(GHND, 64);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  // The extent is half open: end is begin + 64, one past the last byte. That end address still
  // finds the block, which is also why an empty block, where begin equals end, can be found.
  const auto extent = platform::FindGlobalBlock(bytes + 10);
  ASSERT_TRUE(extent.has_value());
  EXPECT_EQ(extent->begin, bytes);
  EXPECT_EQ(extent->end, bytes + 64);
  const auto at_end = platform::FindGlobalBlock(bytes + 64);
  ASSERT_TRUE(at_end.has_value()) << "just past the block is still bounded by it";
  EXPECT_EQ(at_end->end, bytes + 64);
  const int on_the_stack = 0;
  EXPECT_FALSE(platform::FindGlobalBlock(&on_the_stack).has_value());
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_FALSE(platform::FindGlobalBlock(bytes).has_value()) << "a freed block holds nothing";
  const HGLOBAL empty = GlobalAlloc(GHND, 0);
  const auto* empty_bytes = static_cast<const uint8_t*>(GlobalLock(empty));
  const auto empty_extent = platform::FindGlobalBlock(empty_bytes);
  ASSERT_TRUE(empty_extent.has_value()) << "an empty block is still a block";
  EXPECT_EQ(empty_extent->begin, empty_extent->end);
  GlobalUnlock(empty);
  GlobalFree(empty);
}

TEST_F(GlobalMemoryTest, LocalBlocksAreZeroedAndCounted) {
  // Counts are compared with this starting value, so local blocks that are already alive do not
  // disturb the test.
  const std::size_t before = platform::LiveLocalBlocks();
  const HLOCAL block = LocalAlloc(LPTR, 32);
  ASSERT_NE(block, 0);
  EXPECT_EQ(platform::LiveLocalBlocks(), before + 1);
  const auto* bytes = static_cast<const BYTE*>(LocalLock(block));
  for (int i = 0; i < 32; ++i) ASSERT_EQ(bytes[i], 0);
  LocalUnlock(block);
  EXPECT_EQ(LocalFree(block), 0);
  EXPECT_EQ(platform::LiveLocalBlocks(), before);
  EXPECT_EQ(LocalFree(block), block) << "a second free fails";
}

TEST_F(GlobalMemoryTest, HmemcpyCopiesAcrossSixtyFourKilobyteBoundaries) {
  std::string source(200000, 'x');
  // The marker lies beyond the first 65536 bytes, at offset 4464 of the second 64 KiB stretch, so
  // a copy whose offset wrapped at 16 bits would misplace or miss it.
  source[70000] = 'y';
  std::string destination(200000, '\0');
  hmemcpy(destination.data(), source.data(), 200000);
  EXPECT_EQ(destination, source);
}

}  // namespace
