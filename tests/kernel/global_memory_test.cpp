/*
 * Drives the Win16 global and local heap calls through their handles and checks the results
 * against platform:: diagnostics, which tell lock counts, block extents and bytes in use. Most
 * tests allocate, lock to reach the bytes, unlock, resize or free, then compare sizes and
 * contents. Slack, limit and budget are shared settings outside the blocks, so a test sets them
 * before the call they are to affect. Many sizes are built around kMapped, because a block's
 * storage changes kind there while its visible behaviour must not.
 */
#include <unistd.h>

#include <cstring>

#include "kernel/block_storage.h"
#include "platform/memory_diagnostics.h"
#include "tests/support/test_environment.h"
#include "win16/kernel.h"

namespace {

using GlobalMemoryTest = testing_support::PlatformTest;

// From this size on a block has a mapping of its own instead of heap memory.
const DWORD kMapped = static_cast<DWORD>(platform::BlockStorage::MappedFrom());
// Asked of the system at run time, since page sizes differ between machines.
const DWORD kPage = static_cast<DWORD>(::sysconf(_SC_PAGESIZE));
// A transparent huge page where the kernel has them: mappings cover their last one whole
// or not, by the size of the block's part in it.
constexpr DWORD kHugePage = DWORD{2} << 20;

// Compares the run with itself shifted by one byte: if the first byte is value and each byte
// equals its successor, all are value. For {5, 5, 6}, {5, 5} is compared with {5, 6} and fails.
// The test for 0 comes first because bytes[0] must not be read then and count - 1 would wrap.
bool AllAre(const BYTE* bytes, std::size_t count, BYTE value) {
  return count == 0 || (bytes[0] == value && std::memcmp(bytes, bytes + 1, count - 1) == 0);
}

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
  // The result tells whether locks remain, so the count goes 2, 1, 0 with TRUE then FALSE. FALSE
  // does not tell a last unlock from a surplus one, hence the separate look at the count below.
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
  // The block is unlocked before it grows and locked again after, as growing may move its bytes;
  // the old pointer is not used again.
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
  // 1080 + 16: GlobalSize counts the slack as part of the block.
  EXPECT_EQ(GlobalSize(block), 1096u);
  GlobalFree(block);
}

TEST_F(GlobalMemoryTest, RequestsThatCannotBeMetGiveZero) {
  platform::SetGlobalSlack(16);
  // In 32 bits the sum would wrap to 15 and a tiny block would pass for the huge one asked for.
  EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFFF), 0) << "4 GiB - 1 plus slack is beyond 32 bits";
  platform::SetGlobalSlack(0);
  platform::SetGlobalMemoryLimit(1 << 20);
  EXPECT_EQ(GlobalAlloc(GHND, 0xFFFFFFFF), 0);
  // The limit is inclusive: one byte more is refused here, while exactly 1 << 20 succeeds below.
  EXPECT_EQ(GlobalAlloc(GHND, (1 << 20) + 1), 0);
  const HGLOBAL block = GlobalAlloc(GHND, 1 << 20);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalReAlloc(block, (1 << 20) + 1, GHND), 0);
  EXPECT_EQ(GlobalSize(block), 1u << 20) << "a failed grow leaves the block as it was";
  GlobalFree(block);
}

// The budget bounds all live blocks together: what a block gives back, by a free or a
// shrink, may be taken again, and the request it refused is told.
TEST_F(GlobalMemoryTest, TheBudgetBoundsAllLiveBlocksTogether) {
  // The budget is set relative to what is in use already, so blocks that are live before the test
  // do not disturb the sums.
  const uint64_t before = platform::GlobalMemoryInUse();
  platform::SetGlobalMemoryBudget(before + 1000);
  const HGLOBAL first = GlobalAlloc(GHND, 600);
  ASSERT_NE(first, 0);
  EXPECT_EQ(platform::GlobalMemoryInUse(), before + 600);
  // 600 + 401 is one byte over the 1000 allowed. The refusal is reported as the size asked for,
  // 401, not as the total or the excess.
  EXPECT_EQ(GlobalAlloc(GHND, 401), 0);
  EXPECT_EQ(platform::RefusedOverGlobalBudget(), 401u);
  EXPECT_EQ(GlobalReAlloc(first, 1001, GHND), 0) << "a grow counts what the block holds already";
  // Growing from 600 to 1000 needs just 400 more and fills the budget exactly; counting old and
  // new size together would refuse it. The shrink to 100 then frees the 900 that second takes.
  ASSERT_EQ(GlobalReAlloc(first, 1000, GHND), first);
  ASSERT_EQ(GlobalReAlloc(first, 100, GHND), first);
  const HGLOBAL second = GlobalAlloc(GHND, 900);
  ASSERT_NE(second, 0);
  GlobalFree(first);
  GlobalFree(second);
  EXPECT_EQ(platform::GlobalMemoryInUse(), before);
  platform::SetGlobalMemoryBudget(UINT64_MAX);
  EXPECT_EQ(platform::RefusedOverGlobalBudget(), 0u);
}

TEST_F(GlobalMemoryTest, BlocksOnBothSidesOfTheMappingSizeKeepTheirPromises) {
  // The last case asks for less than kMapped, but its 16 bytes of slack bring it to kMapped + 8,
  // so it must start on a page like the other mapped blocks.
  const struct {
    DWORD requested;
    DWORD slack;
  } cases[] = {{1000, 0}, {kMapped - 1, 0}, {kMapped, 0}, {kMapped + kPage + 1, 0}, {kMapped - 8, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.requested << " + " << c.slack);
    platform::SetGlobalSlack(c.slack);
    const DWORD size = c.requested + c.slack;
    const HGLOBAL block = GlobalAlloc(GHND, c.requested);
    ASSERT_NE(block, 0);
    EXPECT_EQ(GlobalSize(block), size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    EXPECT_EQ(platform::GlobalLockCount(block), 1);
    EXPECT_TRUE(AllAre(bytes, size, 0));
    if (size >= kMapped) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % kPage, 0u) << "starts on a page";
    }
    // Marks the very last byte, slack included, to show after the refused grow that the contents
    // are intact to the end.
    bytes[size - 1] = 'z';
    const auto extent = platform::FindGlobalBlock(bytes + size / 2);
    ASSERT_TRUE(extent.has_value());
    EXPECT_EQ(extent->begin, bytes);
    EXPECT_EQ(extent->end, bytes + size);
    // The limit equals the present size, so one more byte is refused only if slack counts towards
    // it: in the last case the request alone would still fit.
    platform::SetGlobalMemoryLimit(size);
    EXPECT_EQ(GlobalReAlloc(block, c.requested + 1, GHND), 0) << "one byte past the limit";
    EXPECT_EQ(GlobalSize(block), size);
    EXPECT_EQ(GlobalLock(block), bytes) << "a refused grow leaves the block where it was";
    EXPECT_EQ(bytes[size - 1], 'z');
    // A limit left at 1000 by the first case would refuse the larger blocks that follow.
    platform::ResetGlobalMemoryLimit();
    // Two unlocks, for the lock taken at the start and the one that checked the address after the
    // refused grow.
    GlobalUnlock(block);
    GlobalUnlock(block);
    EXPECT_EQ(platform::GlobalLockCount(block), 0);
    EXPECT_EQ(GlobalFree(block), 0);
    // The pointer serves just as an address to look up here; its memory is gone.
    EXPECT_FALSE(platform::FindGlobalBlock(bytes).has_value());
  }
  platform::SetGlobalSlack(0);
}

// Each block is filled, resized, then resized back: what it kept is still there, and what
// either resize added reads 0, even where a shrunken block had held the filling before.
TEST_F(GlobalMemoryTest, ReAllocWithinAndAcrossTheMappingSizeKeepsContentAndZeroesTheRest) {
  const struct {
    DWORD from;
    DWORD to;
  } cases[] = {
      {1000, kMapped + 100},                             // heap to mapping
      {kMapped + 100, 1000},                             // mapping to heap
      {kMapped + 100, kMapped + 3 * kPage},              // a mapping grows by pages
      {kMapped + 5 * kPage, kMapped + 10},               // and shrinks by pages
      {kMapped + kPage - 1, kMapped + kPage / 2},        // within its last page
      {kMapped, 3 * kMapped},                            // far, where the mapping is likely to move
      {kHugePage + kPage, kHugePage + kMapped + kPage},  // its last huge page taken whole
      {kHugePage + kMapped + kPage, kHugePage + kPage},  // and given back
      {kMapped, 40 * kMapped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    HGLOBAL block = GlobalAlloc(GHND, c.from);
    ASSERT_NE(block, 0);
    // The filling is not 0, so stale bytes that come back with a later grow show up as a failure.
    std::memset(GlobalLock(block), 0xA5, c.from);
    GlobalUnlock(block);
    // The smaller size bounds what survives both resizes. From kMapped + 100 to 1000 and back,
    // 1000 bytes stay 0xA5 and the kMapped - 900 regained ones must read 0. Where a resize adds
    // nothing, the second check gets a count of 0 and passes.
    const DWORD kept = std::min(c.from, c.to);
    for (const DWORD size : {c.to, c.from}) {
      block = GlobalReAlloc(block, size, GHND);
      ASSERT_NE(block, 0);
      EXPECT_EQ(GlobalSize(block), size);
      const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
      EXPECT_TRUE(AllAre(bytes, kept, 0xA5)) << "kept at " << size;
      EXPECT_TRUE(AllAre(bytes + kept, size - kept, 0)) << "added at " << size;
      const auto extent = platform::FindGlobalBlock(bytes);
      ASSERT_TRUE(extent.has_value());
      EXPECT_EQ(extent->end, bytes + size);
      GlobalUnlock(block);
    }
    GlobalFree(block);
  }
}

// A block without GMEM_ZEROINIT is for a caller that writes it whole; with the flag, what a
// block gains reads 0 even where the same memory held other bytes a moment before.
TEST_F(GlobalMemoryTest, ZeroInitZeroesWhatABlockGainsWhereverItsMemoryWasBefore) {
  for (const DWORD size : {DWORD{64}, DWORD{5000}, kMapped - 1, kMapped + kPage, kHugePage + kMapped}) {
    SCOPED_TRACE(size);
    for (int round = 0; round < 3; ++round) {  // freed and taken again, as a heap does
      const HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, size);
      ASSERT_NE(dirty, 0);
      std::memset(GlobalLock(dirty), 0xEE, size);
      GlobalUnlock(dirty);
      GlobalFree(dirty);
      // The same size is asked for right after the free, which makes it likely that the dirtied
      // memory is handed out again.
      const HGLOBAL fresh = GlobalAlloc(GHND, size);
      ASSERT_NE(fresh, 0);
      EXPECT_TRUE(AllAre(static_cast<const BYTE*>(GlobalLock(fresh)), size, 0));
      GlobalUnlock(fresh);
      GlobalFree(fresh);
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memset(GlobalLock(block), 0xEE, size);
    GlobalUnlock(block);
    // The shrink goes without the zeroing flag, so the grow after it has to clear the old 0xEE
    // bytes itself. With 5000, 2500 are kept and 2500 regained.
    block = GlobalReAlloc(block, size / 2, GMEM_MOVEABLE);
    ASSERT_NE(block, 0);
    block = GlobalReAlloc(block, size, GHND);
    ASSERT_NE(block, 0);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    EXPECT_TRUE(AllAre(bytes, size / 2, 0xEE)) << "kept";
    EXPECT_TRUE(AllAre(bytes + size / 2, size - size / 2, 0)) << "regained";
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

TEST_F(GlobalMemoryTest, BadHandlesAreRefusedWithoutHarm) {
  EXPECT_EQ(GlobalLock(0), nullptr);
  EXPECT_EQ(GlobalLock(4711), nullptr);
  EXPECT_EQ(GlobalSize(4711), 0u);
  EXPECT_EQ(GlobalFree(4711), 4711) << "a failed free gives the handle back";
  // An unknown handle is not taken as a request for a new block.
  EXPECT_EQ(GlobalReAlloc(4711, 10, GHND), 0);
}

TEST_F(GlobalMemoryTest, FindGlobalBlockTellsTheExtentOfTheBlockHoldingAnAddress) {
  const HGLOBAL block = GlobalAlloc(GHND, 64);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  const auto extent = platform::FindGlobalBlock(bytes + 10);
  ASSERT_TRUE(extent.has_value());
  EXPECT_EQ(extent->begin, bytes);
  EXPECT_EQ(extent->end, bytes + 64);
  // The extent is half open, yet the lookup also accepts its end, so a pointer that has run
  // through the whole block still finds its bounds.
  const auto at_end = platform::FindGlobalBlock(bytes + 64);
  ASSERT_TRUE(at_end.has_value()) << "just past the block is still bounded by it";
  EXPECT_EQ(at_end->end, bytes + 64);
  const int on_the_stack = 0;
  EXPECT_FALSE(platform::FindGlobalBlock(&on_the_stack).has_value());
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_FALSE(platform::FindGlobalBlock(bytes).has_value()) << "a freed block holds nothing";
  // Begin and end coincide here, so the one address the block has is also its end.
  const HGLOBAL empty = GlobalAlloc(GHND, 0);
  const auto* empty_bytes = static_cast<const uint8_t*>(GlobalLock(empty));
  const auto empty_extent = platform::FindGlobalBlock(empty_bytes);
  ASSERT_TRUE(empty_extent.has_value()) << "an empty block is still a block";
  EXPECT_EQ(empty_extent->begin, empty_extent->end);
  GlobalUnlock(empty);
  GlobalFree(empty);
}

TEST_F(GlobalMemoryTest, LocalBlocksAreZeroedAndCounted) {
  // Counted from a baseline, as other local blocks may be live already.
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
  // The copy crosses offsets 65536, 131072 and 196608. The odd byte lies behind the first: an
  // offset cut to 16 bits would turn 70000 into 4464 and miss it, which a string of equal letters
  // would not show.
  source[70000] = 'y';
  std::string destination(200000, '\0');
  hmemcpy(destination.data(), source.data(), 200000);
  EXPECT_EQ(destination, source);
}

}  // namespace
