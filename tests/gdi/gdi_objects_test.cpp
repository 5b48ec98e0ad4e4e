// The object table: stock objects, creation and deletion, selection, GetObject.
#include "platform/gdi_diagnostics.h"
#include "platform/screen.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace {

using platform::GdiKind;
using platform::LiveGdiObjects;

// Follows handles from creation to deletion through the Win16 calls and asserts what each call
// returns, for good handles as well as for null, stale and wrong-kind ones. The rule that shapes
// the tests is that an object selected into a DC can't be deleted. A test therefore selects the
// earlier object back, or deletes the DC, before it deletes its own brush, pen or bitmap. The live
// counts and GetObject show whether an object is really gone or still there.
class GdiObjectsTest : public testing_support::PlatformTest {};

TEST_F(GdiObjectsTest, StockObjectsAreDistinctAndOutliveDeletion) {
  const INT stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH,
                       NULL_BRUSH,  WHITE_PEN,    BLACK_PEN,  NULL_PEN,     DEFAULT_PALETTE};
  std::vector<HGDIOBJ> handles;
  for (INT index : stock) {
    const HGDIOBJ handle = GetStockObject(index);
    EXPECT_NE(handle, 0) << index;
    EXPECT_EQ(GetStockObject(index), handle) << "the same object every time";
    handles.push_back(handle);
  }
  // std::unique drops only neighbouring repeats, so the handles are sorted first. It returns end()
  // only if no two stock objects share a handle.
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(std::unique(handles.begin(), handles.end()), handles.end());
  EXPECT_EQ(GetStockObject(-1), 0);
  EXPECT_EQ(GetStockObject(99), 0);

  const HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  // Deleting a stock object reports success but must leave it in place: GetObject still fills the
  // whole LOGBRUSH afterwards.
  EXPECT_TRUE(DeleteObject(black));
  LOGBRUSH brush{};
  EXPECT_EQ(GetObject(black, sizeof(brush), &brush), static_cast<INT>(sizeof(brush)));
  EXPECT_EQ(brush.lbColor, RGB(0, 0, 0));
}

TEST_F(GdiObjectsTest, LiveCountsFollowCreationAndDeletion) {
  // Brushes and pens are counted against a baseline, so ones that are already alive don't matter.
  // DCs and bitmaps are compared with plain 1 and 0, so none may be left over when the test
  // starts.
  const std::size_t brushes = LiveGdiObjects(GdiKind::brush);
  const std::size_t pens = LiveGdiObjects(GdiKind::pen);
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(4, 4, 1, 8, nullptr);
  EXPECT_EQ(LiveGdiObjects(GdiKind::brush), brushes + 1);
  EXPECT_EQ(LiveGdiObjects(GdiKind::pen), pens + 1);
  EXPECT_EQ(LiveGdiObjects(GdiKind::dc), 1u);
  // Only the bitmap created here counts. The one that a fresh memory DC already holds isn't
  // included.
  EXPECT_EQ(LiveGdiObjects(GdiKind::bitmap), 1u);

  EXPECT_FALSE(DeleteObject(0));
  EXPECT_FALSE(DeleteObject(dc)) << "DCs go through DeleteDC";
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush)) << "already gone";
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(LiveGdiObjects(GdiKind::brush), brushes);
  EXPECT_EQ(LiveGdiObjects(GdiKind::pen), pens);
  EXPECT_EQ(LiveGdiObjects(GdiKind::dc), 0u);
  EXPECT_EQ(LiveGdiObjects(GdiKind::bitmap), 0u);
}

TEST_F(GdiObjectsTest, SelectObjectReturnsWhatWasSelected) {
  const HDC dc = CreateCompatibleDC(0);
  const HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
  // SelectObject returns the previous object of the same kind, so these two lines also pin what a
  // new DC starts with: the white brush and the black pen.
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(platform::SelectedBrush(dc), brush);
  EXPECT_FALSE(DeleteObject(brush)) << "a selected object stays alive";
  // The refused deletion must not have disturbed the selection: the DC still hands back the same
  // brush.
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(SelectObject(dc, 0), 0);
  EXPECT_EQ(SelectObject(0, brush), 0);
  EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)), 0) << "palettes go through SelectPalette";
  // The same call failed while the brush was selected; it succeeds now that the white brush has
  // taken its place.
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteDC(dc));
}

// A DC's background colour and mode start as Windows's (white, opaque), read back as set,
// and a bad DC or mode changes nothing.
TEST_F(GdiObjectsTest, BackgroundColourAndModeReadBackAsSet) {
  const HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(SetBkMode(dc, 7), 0) << "no such mode";
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(GetBkMode(0), 0);
  // RGB() fills only the low 24 bits, so a value with the top byte set can't be mistaken for a
  // colour.
  EXPECT_EQ(GetBkColor(0), 0xFFFFFFFFu) << "no colour for a bad DC";
  EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(GdiObjectsTest, BitmapBelongsToOneMemoryDCAndOutlivesIt) {
  const HDC first = CreateCompatibleDC(0);
  const HDC second = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(3, 2, 1, 24, nullptr);
  // The bitmap a fresh memory DC starts with, kept to compare with what the second DC holds below.
  const HBITMAP original = SelectObject(first, bitmap);
  EXPECT_NE(original, 0);
  EXPECT_EQ(SelectObject(second, bitmap), 0) << "already the surface of another DC";
  EXPECT_TRUE(DeleteDC(first)) << "deleting the DC leaves its bitmap to the caller";
  BITMAP record{};
  EXPECT_EQ(GetObject(bitmap, sizeof(record), &record), static_cast<INT>(sizeof(record)));
  EXPECT_EQ(record.bmWidth, 3);
  EXPECT_EQ(record.bmHeight, 2);
  EXPECT_EQ(record.bmPlanes, 1);
  EXPECT_EQ(record.bmBitsPixel, 24);
  // Three pixels of 24 bits take 9 bytes, rounded up to the even number 10.
  EXPECT_EQ(record.bmWidthBytes, 10) << "rows padded to 16 bits";
  // Works now because deleting the first DC ended its hold on the bitmap. The second DC gives back
  // the same initial bitmap as the first did.
  EXPECT_EQ(SelectObject(second, bitmap), original);
  EXPECT_EQ(SelectObject(second, original), bitmap);
  EXPECT_TRUE(DeleteDC(second));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(GdiObjectsTest, CompatibleBitmapsTakeTheFormatOfTheDC) {
  const HDC screen = platform::CreateScreenDC(0, 0, {});
  const HDC memory = CreateCompatibleDC(screen);
  // Deletes the bitmap it measures, so a call can pass a newly created one and keep no handle. The
  // record starts zeroed, so if GetObject fills nothing the depth comes out as 0 and the
  // expectation fails.
  const auto depth = [](HBITMAP bitmap) {
    BITMAP record{};
    GetObject(bitmap, sizeof(record), &record);
    DeleteObject(bitmap);
    return record.bmBitsPixel;
  };
  EXPECT_EQ(depth(CreateCompatibleBitmap(screen, 4, 4)), 24);
  EXPECT_EQ(depth(CreateCompatibleBitmap(memory, 4, 4)), 1) << "a fresh memory DC holds a monochrome bitmap";
  const HBITMAP eight = CreateBitmap(2, 2, 1, 8, nullptr);
  // The memory DC's format is that of its selected bitmap, so the compatible depth goes from 1 to
  // 8 here.
  const HGDIOBJ old = SelectObject(memory, eight);
  EXPECT_EQ(depth(CreateCompatibleBitmap(memory, 4, 4)), 8);
  SelectObject(memory, old);
  DeleteObject(eight);
  DeleteDC(memory);
  DeleteDC(screen);
}

TEST_F(GdiObjectsTest, GetObjectCutsToTheBuffer) {
  const HBITMAP bitmap = CreateBitmap(5, 7, 1, 1, nullptr);
  BITMAP record{};
  // Four bytes hold the first two fields, bmType and bmWidth. The height keeps the zero it was
  // initialised with.
  EXPECT_EQ(GetObject(bitmap, 4, &record), 4);
  EXPECT_EQ(record.bmWidth, 5);
  EXPECT_EQ(record.bmHeight, 0) << "not copied";
  // With no buffer the call answers with the size that a full copy needs.
  EXPECT_EQ(GetObject(bitmap, 0, nullptr), static_cast<INT>(sizeof(BITMAP)));
  WORD entries = 0;
  // For a palette GetObject gives only the number of entries, one WORD, hence 2 bytes.
  EXPECT_EQ(GetObject(GetStockObject(DEFAULT_PALETTE), sizeof(entries), &entries), 2);
  EXPECT_EQ(entries, 16);
  EXPECT_EQ(GetObject(0, sizeof(record), &record), 0);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(GdiObjectsTest, CreateBitmapRefusesWhatItCannotHold) {
  EXPECT_EQ(CreateBitmap(4, 4, 2, 4, nullptr), 0);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 16, nullptr), 0);
  EXPECT_EQ(CreateBitmap(-1, 4, 1, 8, nullptr), 0);
  // Each row of eight 1-bit pixels takes one byte and is padded to two, so the second row starts
  // at the third byte. The highest bit is the leftmost pixel and a set bit is white: 0xA5 begins
  // with 1, 0, giving white, then black.
  const BYTE bits[] = {0xA5, 0x00, 0x5A, 0x00};
  const HBITMAP bitmap = CreateBitmap(8, 2, 1, 1, bits);
  const HDC dc = CreateCompatibleDC(0);
  SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
