// The row conversions of large draws, which store past the caches, and the wide lookup,
// against the ordinary ones.
#include "gdi/row_conversion.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "gdi/cache_bypass.h"

namespace platform::gdi {
namespace {

TEST(RowConversion, StoresPastTheCacheGiveThePixelsOfOrdinaryStoresAndNoMore) {
  std::vector<uint32_t> colors(256);
  for (uint32_t i = 0; i < 256; ++i) colors[i] = i * 0x010203u ^ 0x5A5A5Au;
  std::vector<uint8_t> indices(1100);
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i * 37 + 11);
  constexpr uint32_t kGuard = 0xDEADBEEF;
  // Every start within a 16-byte line, short rows, and rows with a tail after whole steps.
  for (int start = 0; start < 4; ++start) {
    for (const int count : {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 40, 1000, 1037}) {
      alignas(16) static uint32_t ordinary[1100];
      alignas(16) static uint32_t past_cache[1100];
      std::fill(std::begin(ordinary), std::end(ordinary), kGuard);
      std::fill(std::begin(past_cache), std::end(past_cache), kGuard);
      IndicesToXrgb(indices.data(), ordinary + start, count, colors.data());
      IndicesToXrgbPastCache(indices.data(), past_cache + start, count, colors.data());
      FinishStoresPastCache();
      for (int i = 0; i < 1100; ++i) {
        ASSERT_EQ(past_cache[i], ordinary[i]) << "start " << start << ", count " << count << ", pixel " << i;
        const bool written = i >= start && i < start + count;
        ASSERT_EQ(past_cache[i] == kGuard, !written) << "start " << start << ", count " << count << ", pixel " << i;
      }
    }
  }
}

TEST(RowConversion, TheWideLookupGivesEachIndexItsColourAtEveryAlignmentAndLength) {
  if (!HasWideIndexLookup()) GTEST_SKIP() << "this processor has no 64-lane byte permutes";
  // Colours whose four bytes all differ from one index to the next, the top byte too.
  std::vector<uint32_t> colors(256);
  for (uint32_t i = 0; i < 256; ++i) colors[i] = i * 0x01020305u ^ 0xA55A3CC3u;
  const ColorPlanes planes = PlanesOf(colors.data());
  std::vector<uint8_t> indices(1300);
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i * 37 + 11);
  constexpr uint32_t kGuard = 0xDEADBEEF;
  // Every start within a 64-byte line, from the indices at an odd address too; rows shorter
  // than a step, whole steps, and steps with a part before and after.
  for (const bool past_cache : {false, true}) {
    for (int start = 0; start < 17; ++start) {
      for (const int count : {0, 1, 15, 16, 17, 63, 64, 65, 127, 128, 129, 200, 1037, 1200}) {
        alignas(64) static uint32_t out[1300];
        std::fill(std::begin(out), std::end(out), kGuard);
        const uint8_t* src = indices.data() + start % 3;
        if (past_cache)
          IndicesToXrgbPastCache(src, out + start, count, colors.data(), &planes);
        else
          IndicesToXrgb(src, out + start, count, colors.data(), &planes);
        FinishStoresPastCache();
        for (int i = 0; i < 1300; ++i) {
          const bool written = i >= start && i < start + count;
          ASSERT_EQ(out[i], written ? colors[src[i - start]] : kGuard)
              << (past_cache ? "past the cache" : "cached") << ", start " << start << ", count " << count << ", pixel "
              << i;
        }
      }
    }
  }
}

TEST(CacheBypass, ReadsTheCacheSizeAsTheKernelStatesIt) {
  const std::pair<const char*, std::size_t> cases[] = {
      {"32768K\n", 32u << 20}, {"512K", 512u << 10}, {"8M\n", 8u << 20}, {"4096", 4096}, {"", 0}, {"K", 0}, {"-1K", 0},
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(CacheSizeOf(text), bytes) << '"' << text << '"';
}

// A folder laid out as the kernel lists a processor's caches: index0, index1, ... each with
// its level and size.
class CacheListing : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void add(int level, const char* size) {
    const std::filesystem::path cache = folder_ / ("index" + std::to_string(count_++));
    std::filesystem::create_directories(cache);
    std::ofstream(cache / "level") << level << "\n";
    std::ofstream(cache / "size") << size << "\n";
  }
  const std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("quarle-caches-" + std::to_string(::getpid()));
  int count_ = 0;
};

TEST_F(CacheListing, TheLastLevelIsTheHighestListed) {
  EXPECT_EQ(LastLevelCacheBytes(folder_), 0u) << "no listing";
  add(1, "32K");  // data
  add(1, "32K");  // instructions
  add(2, "512K");
  EXPECT_EQ(LastLevelCacheBytes(folder_), 512u << 10);
  add(3, "32768K");
  EXPECT_EQ(LastLevelCacheBytes(folder_), 32u << 20);
}

TEST(CacheBypass, OnlyDrawsLargerThanThisMachinesLastLevelCacheStorePastIt) {
  const std::size_t cache = LastLevelCacheBytes("/sys/devices/system/cpu/cpu0/cache");
  if (cache == 0) {
    EXPECT_FALSE(StoresPastCache(SIZE_MAX)) << "no draw streams where the cache is unknown";
    return;
  }
  EXPECT_FALSE(StoresPastCache(cache));
  EXPECT_TRUE(StoresPastCache(cache + 1));
}

}  // namespace
}  // namespace platform::gdi
