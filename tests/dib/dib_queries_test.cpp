/*
 * Pins what the DIB library answers about an image's size, depth, colour count and memory layout,
 * and which warnings a missing handle brings. The width, height and depth queries take a global
 * memory handle, so their tests build small blocks and also watch the lock count and the message
 * boxes. The colour count and the bits' offset are worked out from a header in plain memory, the
 * row and packed sizes from bare numbers.
 */
#include <cstring>

#include "dib/dib.h"
#include "dib/dib_internal.h"
#include "platform/memory_diagnostics.h"
#include "tests/support/dib_messages.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

class DibQueriesTest : public testing_support::PlatformTest {
 protected:
  HGLOBAL make_dib(const BITMAPINFOHEADER& header) {
    // Room for the header and a full table of 256 colours, 1064 bytes, zeroed by GHND. The caller
    // frees the block.
    const HGLOBAL hDIB = GlobalAlloc(GHND, 40 + 4 * 256);
    *static_cast<BITMAPINFOHEADER*>(GlobalLock(hDIB)) = header;
    GlobalUnlock(hDIB);
    return hDIB;
  }
};

TEST_F(DibQueriesTest, AMissingHandleIsReportedWithTheQuerysOwnText) {
  EXPECT_EQ(GetDIBWidth(0), 0);
  EXPECT_EQ(GetDIBHeight(0), 0);
  EXPECT_EQ(GetDIBBitPerPixel(0), 0);
  EXPECT_EQ(box_texts(),
            (std::vector<std::string>{dib_text::kWidthQuery, dib_text::kHeightQuery, dib_text::kBitCountQuery}));
  for (const auto& box : boxes()) {
    EXPECT_EQ(box.caption, "Lumidor: Warnung");
    EXPECT_EQ(box.style, 0x2030u);
  }
}

// The reason beside the box: each warning's text reaches the hook before its box shows,
// in the order the boxes come, and the boxes stay as they were.
std::vector<std::string> hooked_texts;
// The hook is a lambda without captures, so it reaches the host and reports back through these
// variables.
const host::HeadlessHost* hooked_host = nullptr;
std::size_t boxes_before_hook = 0;

TEST_F(DibQueriesTest, TheWarningHookHearsEachTextBeforeItsBox) {
  hooked_texts.clear();
  hooked_host = &host_;
  lpfnDIBWarning = [](LPCSTR lpszText) {
    // Counted on the first call alone: 0 shows that the hook ran before the first box was
    // recorded.
    if (hooked_texts.empty()) boxes_before_hook = hooked_host->message_boxes().size();
    hooked_texts.emplace_back(lpszText);
  };
  EXPECT_EQ(ReadDIB("/nonexistent/quarle/none.bmp"), 0);
  EXPECT_EQ(GetDIBHeight(0), 0);
  // The hook is a global and would otherwise outlast this test.
  lpfnDIBWarning = nullptr;
  EXPECT_EQ(GetDIBWidth(0), 0);  // no hook: the box alone
  EXPECT_EQ(boxes_before_hook, 0u);
  EXPECT_EQ(hooked_texts, (std::vector<std::string>{dib_text::kOpenFile, dib_text::kHeightQuery}));
  EXPECT_EQ(box_texts(),
            (std::vector<std::string>{dib_text::kOpenFile, dib_text::kHeightQuery, dib_text::kWidthQuery}));
}

TEST_F(DibQueriesTest, ABlockShorterThanAHeaderGivesZeroForTheFieldsItLacks) {
  const HGLOBAL hDIB = GlobalAlloc(GHND, 10);
  const BYTE head[10] = {40, 0, 0, 0, 7, 0, 0, 0, 5, 0};  // biSize, biWidth, half of biHeight
  std::memcpy(GlobalLock(hDIB), head, sizeof(head));
  GlobalUnlock(hDIB);
  EXPECT_EQ(GetDIBWidth(hDIB), 7);
  // Bytes 8 and 9 are the low half of biHeight, enough for a 16-bit answer.
  EXPECT_EQ(GetDIBHeight(hDIB), 5);
  // biBitCount starts at byte 14, past the ten bytes asked for.
  EXPECT_EQ(GetDIBBitPerPixel(hDIB), 0);
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 0);
  EXPECT_TRUE(box_texts().empty());
  GlobalFree(hDIB);
}

TEST_F(DibQueriesTest, QueriesGiveLowSixteenBitsAndLeaveTheLockCountAlone) {
  // Both sizes exceed 16 bits: 70000 - 65536 = 4464, and 65536 + 80 leaves 80.
  const HGLOBAL hDIB = make_dib({40, 70000, 65536 + 80, 1, 8, BI_RGB, 0, 0, 0, 0, 0});
  // Held across the queries, so that an unbalanced lock or unlock inside them shows as a count
  // other than 1.
  GlobalLock(hDIB);
  EXPECT_EQ(GetDIBWidth(hDIB), 4464);
  EXPECT_EQ(GetDIBHeight(hDIB), 80);
  EXPECT_EQ(GetDIBBitPerPixel(hDIB), 8);
  EXPECT_EQ(platform::GlobalLockCount(hDIB), 1);
  GlobalUnlock(hDIB);
  EXPECT_TRUE(boxes().empty());
  GlobalFree(hDIB);
}

TEST_F(DibQueriesTest, ColourCountComesFromBiClrUsedOrTheDepth) {
  // A nonzero biClrUsed wins over the depth and is not capped by it: 300 stays 300 at 8 bits. Its
  // low 16 bits count, so 0x10005 gives 5.
  const struct {
    WORD bitCount;
    DWORD clrUsed;
    WORD expected;
  } cases[] = {
      {1, 0, 2},   {4, 0, 16},   {8, 0, 256},   {24, 0, 0}, {1, 20, 20}, {4, 20, 20},
      {8, 20, 20}, {24, 20, 20}, {8, 300, 300}, {16, 0, 0}, {32, 0, 0},  {8, 0x10005, 5},
  };
  for (const auto& c : cases) {
    BITMAPINFOHEADER header{40, 1, 1, 1, c.bitCount, BI_RGB, 0, 0, 0, c.clrUsed, 0};
    EXPECT_EQ(GetColorsInPalette(&header), c.expected) << c.bitCount << " bits, biClrUsed " << c.clrUsed;
  }
}

TEST_F(DibQueriesTest, RowLengthsAndOffsetsOfTheBits) {
  EXPECT_EQ(DIBRowLength(1, 1), 4u);
  // Rows are padded to whole 32-bit units: 9 pixels of 4 bits are 36 bits, so 8 bytes.
  EXPECT_EQ(DIBRowLength(9, 4), 8u);
  EXPECT_EQ(DIBRowLength(3, 8), 4u);
  EXPECT_EQ(DIBRowLength(5, 24), 16u);
  // The header's 40 bytes plus 4 for each colour: at 4 bits, 40 + 16 * 4 = 104.
  const struct {
    WORD bitCount;
    DWORD offset;
  } offsets[] = {{1, 48}, {4, 104}, {8, 1064}, {24, 40}};
  for (const auto& c : offsets) {
    BITMAPINFOHEADER header{40, 1, 1, 1, c.bitCount, BI_RGB, 0, 0, 0, 0, 0};
    EXPECT_EQ(DIBBitsOffset(&header), c.offset) << c.bitCount;
  }
  EXPECT_FALSE(PackedDIBSize(0, 0xFFFFFFFFull).has_value()) << "beyond 32 bits";
  // 40 + 256 * 4 + 16 = 1080.
  EXPECT_EQ(PackedDIBSize(256, 16).value(), 1080u);
}

}  // namespace
