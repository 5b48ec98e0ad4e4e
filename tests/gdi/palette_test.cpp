// Logical palettes and their selection into DCs.
#include "platform/gdi_diagnostics.h"
#include "platform/screen.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

// Covers logical palettes from creation to deletion: reading entries back, refused input,
// selection into a DC and realization. make_palette builds the variable-length LOGPALETTE that
// CreatePalette takes, and the caller owns the handle it returns. As with other objects, a palette
// must be replaced in its DC before DeleteObject accepts it.
class PaletteTest : public testing_support::PlatformTest {
 protected:
  HPALETTE make_palette(std::vector<PALETTEENTRY> entries) {
    // The entries follow the header in the same block, so it is sized for both; a plain LOGPALETTE
    // has room for one entry only.
    std::vector<uint8_t> storage(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), logical->palPalEntry);
    return CreatePalette(logical);
  }
};

TEST_F(PaletteTest, KeepsItsEntriesInOrder) {
  const HPALETTE palette = make_palette({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}});
  ASSERT_NE(palette, 0);
  EXPECT_EQ(platform::LiveGdiObjects(platform::GdiKind::palette), 1u);
  PALETTEENTRY entries[4]{};
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3) << "no buffer: the size";
  // Four entries are asked for from index 1, but only 1 and 2 exist, so two are copied. A start at
  // 3, the palette's size, gives none.
  EXPECT_EQ(GetPaletteEntries(palette, 1, 4, entries), 2);
  EXPECT_EQ(entries[0].peRed, 4);
  EXPECT_EQ(entries[1].peBlue, 9);
  EXPECT_EQ(GetPaletteEntries(palette, 3, 1, entries), 0);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteTest, CreatePaletteRefusesWrongVersionsAndEmptyPalettes) {
  LOGPALETTE logical{0x300, 0, {}};
  EXPECT_EQ(CreatePalette(&logical), 0);
  // One valid entry, so that the version alone is the reason for the refusal.
  logical = {0x200, 1, {{1, 1, 1, 0}}};
  EXPECT_EQ(CreatePalette(&logical), 0);
  EXPECT_EQ(CreatePalette(nullptr), 0);
}

TEST_F(PaletteTest, EachDCKnowsItsPaletteAndGetsThePreviousBack) {
  const HPALETTE palette = make_palette({{10, 20, 30, 0}});
  const HDC dc = CreateCompatibleDC(0);
  const HPALETTE stock = GetStockObject(DEFAULT_PALETTE);
  EXPECT_EQ(platform::SelectedPalette(dc), stock);
  EXPECT_EQ(SelectPalette(dc, palette, FALSE), stock);
  EXPECT_EQ(platform::SelectedPalette(dc), palette);
  EXPECT_EQ(RealizePalette(dc), 1);
  EXPECT_FALSE(DeleteObject(palette)) << "still selected";
  EXPECT_EQ(SelectPalette(dc, GetStockObject(BLACK_BRUSH), FALSE), 0) << "not a palette";
  // The stock palette goes back in before the deletion at the end, which would otherwise be
  // refused as it was above.
  EXPECT_EQ(SelectPalette(dc, stock, TRUE), palette);
  EXPECT_EQ(platform::SelectedPalette(dc), stock);
  EXPECT_EQ(SelectPalette(0, palette, FALSE), 0);
  EXPECT_EQ(RealizePalette(0), 0);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(PaletteTest, RealizingOnTheScreenChangesNoPixel) {
  platform::CreateScreen(8, 8);
  const HDC dc = platform::CreateScreenDC(0, 0, {{0, 0, 8, 8}});
  const RECT rect{0, 0, 8, 8};
  FillRect(dc, &rect, GetStockObject(LTGRAY_BRUSH));
  // Red is the only entry, so if fills or existing pixels were matched to the palette, the greys
  // read back below would change.
  const HPALETTE palette = make_palette({{255, 0, 0, 0}});
  const HPALETTE previous = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(192, 192, 192));
  FillRect(dc, &rect, GetStockObject(GRAY_BRUSH));
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(128, 128, 128)) << "colours are not bent to the palette";
  SelectPalette(dc, previous, FALSE);
  DeleteDC(dc);
  DeleteObject(palette);
}

}  // namespace
