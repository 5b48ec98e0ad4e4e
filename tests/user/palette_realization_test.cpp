// A 256-colour display: how logical palettes are realised into the system palette, in the
// foreground and the background, the messages that tell windows of it, the colours that pens,
// brushes and bitmaps take, and bitmaps at the display's depth.
#include <algorithm>
#include <map>
#include <set>

#include "dib/dib.h"
#include "platform/display_mode.h"
#include "platform/screen.h"
#include "tests/support/packed_dib.h"
#include "tests/user/user_test_support.h"

namespace testing_support {
namespace {

using Rgb = uint32_t;  // 0x00RRGGBB, as the screen shows it

// They are the entries 10 to 245, between ten static colours at either end of the system palette.
constexpr int kFreeEntries = 236;  // 256 less the 20 static colours

Rgb RgbOf(const PALETTEENTRY& e) { return (Rgb{e.peRed} << 16) | (Rgb{e.peGreen} << 8) | e.peBlue; }
// A COLORREF holds red in its lowest byte, the reverse of Rgb: 0x0AC81E becomes 0x1EC80A.
COLORREF RefOf(Rgb rgb) {
  return RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}

// `count` distinct colours, none of them static (no static colour has a blue of 77 or 78).
std::vector<PALETTEENTRY> DistinctColours(int count, BYTE blue = 77) {
  std::vector<PALETTEENTRY> entries;
  // Red runs from 1 to 200 and green goes up by 50 after each run: entry 0 is (1, 3), entry 199 is
  // (200, 3), entry 200 is (1, 53). Lists made with different blues share no colour.
  for (int i = 0; i < count; ++i)
    entries.push_back({static_cast<BYTE>(1 + i % 200), static_cast<BYTE>(3 + i / 200 * 50), blue, 0});
  return entries;
}

HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries) {
  // LOGPALETTE already contains one entry, so the block has room for one more than is needed, and
  // an empty list still gives a whole structure.
  std::vector<uint8_t> storage(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(entries.size());
  std::copy(entries.begin(), entries.end(), logical->palPalEntry);
  return CreatePalette(logical);
}

// Each test starts on a 640 by 480 screen with 256 colours. The helpers that draw or realise put
// the default palette back into the DC before releasing it, so that no palette is still selected
// when TearDown deletes it. What was realised stays in the system palette, where later steps find
// it.
class PaletteRealizationTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    start("vga256");
  }
  void TearDown() override {
    for (const HPALETTE palette : palettes_) DeleteObject(palette);
    UserTest::TearDown();
  }
  void start(const char* mode) {
    // The mode is set before the screen is created, so that the screen is made for it. Tests that
    // compare modes call this again before they create their windows.
    ASSERT_TRUE(platform::SetDisplayMode(*platform::FindDisplayMode(mode)));
    platform::CreateScreen(640, 480);
  }
  HPALETTE palette(const std::vector<PALETTEENTRY>& entries) {
    // The fixture owns the palette from here on; a test that deletes one itself must take it off
    // the list.
    palettes_.push_back(MakePalette(entries));
    return palettes_.back();
  }
  // A shown top-level window, which a new window takes the activation from.
  HWND window(int x) {
    // The window created last is the active one. Tests that need another order call
    // SetActiveWindow afterwards.
    const HWND hwnd = Create(WS_POPUP | WS_VISIBLE, x, 0, 100, 100);
    Pump();
    return hwnd;
  }
  // Selects `hpal` into the window's DC and realises it; what RealizePalette gave.
  static UINT Realize(HWND hwnd, HPALETTE hpal, BOOL background = FALSE) {
    const HDC hdc = GetDC(hwnd);
    // With `background` FALSE the palette may take entries if the window is the active one; TRUE
    // keeps it in the background even there.
    SelectPalette(hdc, hpal, background);
    const UINT changed = RealizePalette(hdc);
    SelectPalette(hdc, GetStockObject(DEFAULT_PALETTE), FALSE);
    ReleaseDC(hwnd, hdc);
    return changed;
  }
  // Fills the window's client area with `color` through `hpal`, selected but not realised.
  static void Fill(HWND hwnd, HPALETTE hpal, COLORREF color) {
    const HDC hdc = GetDC(hwnd);
    // PALETTEINDEX and PALETTERGB colours are resolved through the palette in the DC, so it must
    // stay selected until FillRect is done. Without RealizePalette the system palette is left as
    // it was.
    SelectPalette(hdc, hpal, FALSE);
    const HBRUSH brush = CreateSolidBrush(color);
    const RECT all{0, 0, 100, 100};
    FillRect(hdc, &all, brush);
    DeleteObject(brush);
    SelectPalette(hdc, GetStockObject(DEFAULT_PALETTE), FALSE);
    ReleaseDC(hwnd, hdc);
  }
  static Rgb Pixel(int x, int y) { return platform::ScreenPixels()[y * platform::ScreenWidth() + x]; }
  static std::vector<Rgb> SystemColours() {
    const HDC hdc = GetDC(0);
    std::vector<PALETTEENTRY> entries(256);
    EXPECT_EQ(GetSystemPaletteEntries(hdc, 0, 256, entries.data()), 256);
    ReleaseDC(0, hdc);
    std::vector<Rgb> colours;
    for (const PALETTEENTRY& e : entries) colours.push_back(RgbOf(e));
    return colours;
  }
  // The nearest of `colours` to `rgb`, by the squared distance.
  static Rgb NearestOf(const std::vector<Rgb>& colours, Rgb rgb) {
    auto distance = [rgb](Rgb c) {
      const int dr = int(c >> 16 & 255) - int(rgb >> 16 & 255), dg = int(c >> 8 & 255) - int(rgb >> 8 & 255),
                db = int(c & 255) - int(rgb & 255);
      return dr * dr + dg * dg + db * db;
    };
    // Of colours equally near, the first in the list wins, so callers put the static ones before
    // those that a palette added.
    return *std::min_element(colours.begin(), colours.end(), [&](Rgb a, Rgb b) { return distance(a) < distance(b); });
  }
  static std::vector<Rgb> StaticColours() {
    // Ten static colours stand at the start of the system palette and ten at the end.
    std::vector<Rgb> all = SystemColours(), statics(all.begin(), all.begin() + 10);
    statics.insert(statics.end(), all.end() - 10, all.end());
    return statics;
  }

  // Deleted in TearDown, once the tests have put the default palette back into their DCs.
  std::vector<HPALETTE> palettes_;
};

TEST_F(PaletteRealizationTest, TheForegroundTakesFreeEntriesFirstThenTheNearest) {
  const HWND active = window(0);
  // Read before anything is realised, to compare with afterwards.
  const std::vector<Rgb> statics = StaticColours();
  const std::vector<PALETTEENTRY> colours = DistinctColours(200);
  const HPALETTE first = palette(colours);
  // 200 colours fit into the 236 free entries and none is static, so each takes an entry.
  EXPECT_EQ(Realize(active, first), 200u);
  EXPECT_EQ(Realize(active, first), 0u) << "realised already: nothing changes";
  const std::vector<Rgb> system = SystemColours();
  // The search leaves out the ten entries at either end, so a colour has to be found among the
  // free ones.
  for (const PALETTEENTRY& e : colours)
    EXPECT_NE(std::find(system.begin() + 10, system.end() - 10, RgbOf(e)), system.end() - 10);
  EXPECT_TRUE(std::equal(statics.begin(), statics.begin() + 10, system.begin())) << "the static colours stay";

  // Colours that the static ones hold collapse onto them; the rest take entries.
  std::vector<PALETTEENTRY> with_statics = {{255, 255, 255, 0}, {128, 0, 0, 0}, {9, 9, 78, 0}};
  // White and (128, 0, 0) are static, which leaves one colour to place. Its blue of 78 keeps it
  // apart from the first palette's colours, which all have 77.
  EXPECT_EQ(Realize(active, palette(with_statics)), 1u);

  // More colours than free entries: the last ones go to the nearest colour there is.
  const std::vector<PALETTEENTRY> many = DistinctColours(300, 78);
  const HPALETTE large = palette(many);
  EXPECT_EQ(Realize(active, large), static_cast<UINT>(kFreeEntries));
  // What the display can show now: the static colours and the first 236 of the 300.
  std::vector<Rgb> shown = statics;
  for (int i = 0; i < kFreeEntries; ++i) shown.push_back(RgbOf(many[static_cast<std::size_t>(i)]));
  const HDC hdc = GetDC(active);
  SelectPalette(hdc, large, FALSE);
  // The first and last entries that got a place, then the first and last that did not. Entry 236
  // is (37, 53, 78) and goes to (36, 53, 78), entry 235, at a squared distance of 1. For 0 and 235
  // the nearest colour is their own.
  for (const int i : {0, 235, 236, 299}) {
    SetPixel(hdc, 5, 5, PALETTEINDEX(static_cast<WORD>(i)));
    EXPECT_EQ(Pixel(5, 5), NearestOf(shown, RgbOf(many[static_cast<std::size_t>(i)]))) << "entry " << i;
  }
  SelectPalette(hdc, GetStockObject(DEFAULT_PALETTE), FALSE);
  ReleaseDC(active, hdc);
  DestroyWindow(active);
}

TEST_F(PaletteRealizationTest, TheBackgroundTakesOnlyTheNearest) {
  const HWND active = window(0);
  const HWND inactive = window(200);
  // The window created last took the activation; this gives it back to the first.
  SetActiveWindow(active);
  const std::vector<PALETTEENTRY> colours = DistinctColours(50);
  const HPALETTE hpal = palette(colours);
  const std::vector<Rgb> before = SystemColours();
  // Three ways to be in the background: a window that is not active, the active one with the
  // palette forced there, and a DC of no window. None may change the system palette.
  EXPECT_EQ(Realize(inactive, hpal), 0u);
  EXPECT_EQ(Realize(active, hpal, TRUE), 0u) << "forced to the background";
  EXPECT_EQ(Realize(0, hpal), 0u) << "the whole screen's DC is no window's";
  EXPECT_EQ(SystemColours(), before);
  Fill(inactive, hpal, PALETTEINDEX(7));
  // The point x = 250 lies in the inactive window, which runs from 200 to 299. With no palette
  // realised in the foreground, only the static colours are there to choose from.
  EXPECT_EQ(Pixel(250, 50), NearestOf(StaticColours(), RgbOf(colours[7])));

  // Once the foreground holds the colours, the background finds them.
  EXPECT_EQ(Realize(active, hpal), 50u);
  // Still no entry is changed, but the mapping is made anew and now finds exact matches. Without
  // this call the window's palette would not have been matched against the new entries by its own
  // realisation.
  EXPECT_EQ(Realize(inactive, hpal), 0u);
  Fill(inactive, hpal, PALETTEINDEX(7));
  EXPECT_EQ(Pixel(250, 50), RgbOf(colours[7]));
  DestroyWindow(inactive);
  DestroyWindow(active);
}

TEST_F(PaletteRealizationTest, EntriesAskingForAnEntryOfTheirOwnOrNamingOneGetIt) {
  const HWND active = window(0);
  // White that keeps apart from the static white, and the hardware's entry 249 by number.
  const HPALETTE hpal = palette({{255, 255, 255, PC_NOCOLLAPSE}, {249, 0, 0, PC_EXPLICIT}, {255, 255, 255, 0}});
  // PC_NOCOLLAPSE takes an entry although white is static, PC_EXPLICIT names an entry that exists
  // already, and the plain white collapses onto one that is there. That makes one change.
  EXPECT_EQ(Realize(active, hpal), 1u) << "only the entry of its own is taken";
  EXPECT_EQ(SystemColours()[10], 0xFFFFFFu) << "the first free entry holds the white";
  Fill(active, hpal, PALETTEINDEX(1));
  // The explicit entry shows whatever the system palette holds at 249, not the red of 249 its
  // fields would spell.
  EXPECT_EQ(Pixel(10, 10), SystemColours()[249]);
  Fill(active, hpal, PALETTEINDEX(0));
  EXPECT_EQ(Pixel(10, 10), 0xFFFFFFu);
  DestroyWindow(active);
}

TEST_F(PaletteRealizationTest, UnrealizingOrDeletingTheForegroundPaletteStartsTheNextAfresh) {
  const HWND active = window(0);
  const HPALETTE hpal = palette(DistinctColours(20));
  EXPECT_EQ(Realize(active, hpal), 20u);
  // Makes the palette forget its mapping. Without it the second Realize would give 0, as for any
  // palette realised already.
  EXPECT_TRUE(UnrealizeObject(hpal));
  EXPECT_EQ(Realize(active, hpal), 20u);
  // A new palette under the handle of a deleted one is realised as the new one it is.
  DeleteObject(hpal);
  // The handle is deleted already, and the next palette may get the same one; left on the list, it
  // would be deleted again in TearDown.
  palettes_.clear();
  const HPALETTE next = palette(DistinctColours(30, 78));
  // The blue of 78 makes all 30 colours new, so a mapping remembered under the old handle would
  // show in the count.
  EXPECT_EQ(Realize(active, next), 30u);
  DestroyWindow(active);
}

TEST_F(PaletteRealizationTest, ActivationAsksForANewPaletteOnlyOnAPaletteDevice) {
  for (const char* mode : {"vga256", "truecolor"}) {
    SCOPED_TRACE(mode);
    start(mode);
    // The window to be activated is created first, so that the other takes the activation and
    // SetActiveWindow really changes it.
    const HWND second = window(200);
    const HWND first = window(0);
    // Drops what creating the windows recorded; only the messages of the next step count.
    Take();
    SetActiveWindow(second);
    const std::vector<Recorded> expected = std::string(mode) == "vga256"
                                               ? std::vector<Recorded>{{second, WM_QUERYNEWPALETTE, 0}}
                                               : std::vector<Recorded>{};
    // The whole list is compared, so a second message or one to the window losing the activation
    // would fail too.
    EXPECT_EQ(Take({WM_QUERYNEWPALETTE}), expected);
    DestroyWindow(second);
    DestroyWindow(first);
  }
}

TEST_F(PaletteRealizationTest, EveryTopLevelWindowHearsOfAChangedSystemPaletteAndWho) {
  const HWND other = window(200);
  const HWND active = window(0);
  const HPALETTE hpal = palette(DistinctColours(10));
  Take();
  Realize(active, hpal);
  const std::vector<Recorded> heard = Take({WM_PALETTECHANGED});
  // The order in which the windows hear of it is left open. The set shows who was told, and the
  // count of 2 below rules out a window told twice.
  const std::set<HWND> told = [&] {
    std::set<HWND> windows;
    for (const Recorded& r : heard) windows.insert(r.hwnd);
    return windows;
  }();
  EXPECT_EQ(told, (std::set<HWND>{active, other}));
  EXPECT_EQ(heard.size(), 2u);
  // wParam names the window that realised, which is how a window knows its own change from
  // another's.
  for (const Recorded& r : heard) EXPECT_EQ(r.wParam, active);
  Realize(active, hpal);
  // Realised in the background the palette takes no entries, and the active window's is in place
  // already, so neither call has anything to announce.
  Realize(other, hpal);
  EXPECT_TRUE(Take({WM_PALETTECHANGED}).empty()) << "nothing changed";
  DestroyWindow(other);
  DestroyWindow(active);
}

// Windows that realise their palettes as a careful program does: in the foreground when
// asked, in the background when another changed the system palette, and paint through them.
TEST_F(PaletteRealizationTest, WindowsThatRealiseOnTheMessagesRepaintInTheRightColours) {
  // Either palette fills all 236 free entries and they have no colour in common, so one can be in
  // place only at the other's cost.
  const std::vector<PALETTEENTRY> first_colours = DistinctColours(kFreeEntries);
  const std::vector<PALETTEENTRY> second_colours = DistinctColours(kFreeEntries, 78);
  std::map<HWND, HPALETTE> palette_of;
  // The handler refers to the locals of this test and is taken away before they go. Windows
  // without a palette in the map get the default handling.
  answer = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    const auto found = palette_of.find(hwnd);
    if (found == palette_of.end()) return std::nullopt;
    // A window skips the WM_PALETTECHANGED it caused itself; answering that one by realising again
    // could go round in circles.
    if (message == WM_QUERYNEWPALETTE || (message == WM_PALETTECHANGED && wParam != hwnd)) {
      // After another window's change a repaint is due even if this one changed nothing, because
      // its pixels may refer to entries that now hold other colours.
      if (Realize(hwnd, found->second) > 0 || message == WM_PALETTECHANGED) InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    if (message != WM_PAINT) return std::nullopt;
    PAINTSTRUCT paint;
    const HDC hdc = BeginPaint(hwnd, &paint);
    SelectPalette(hdc, found->second, FALSE);
    // The palette is realised before the brush is used, so that its index 100 is resolved through
    // the current mapping.
    RealizePalette(hdc);
    const HBRUSH brush = CreateSolidBrush(PALETTEINDEX(100));
    FillRect(hdc, &paint.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &paint);
    return 0;
  };
  const HWND first = Create(WS_POPUP, 0, 0, 100, 100);
  const HWND second = Create(WS_POPUP, 200, 0, 100, 100);
  // The windows are created hidden and get their palettes before they are shown, so the messages
  // that showing brings already find them in the map.
  palette_of = {{first, palette(first_colours)}, {second, palette(second_colours)}};
  ShowWindow(first, SW_SHOW);
  ShowWindow(second, SW_SHOW);
  SetActiveWindow(first);
  Pump();
  EXPECT_EQ(Pixel(50, 50), RgbOf(first_colours[100])) << "the active window's own colour";

  SetActiveWindow(second);
  Pump();
  EXPECT_EQ(Pixel(250, 50), RgbOf(second_colours[100])) << "the newly active window takes the entries";
  std::vector<Rgb> shown = StaticColours();
  for (const PALETTEENTRY& e : second_colours) shown.push_back(RgbOf(e));
  // Entry 100 is (101, 3, 77) in the first palette and (101, 3, 78) in the second, so the first
  // window ends up one step of blue away from its own colour.
  EXPECT_EQ(Pixel(50, 50), NearestOf(shown, RgbOf(first_colours[100])))
      << "the other window repainted in the nearest colour there is now";
  answer = nullptr;
  DestroyWindow(second);
  DestroyWindow(first);
}

TEST_F(PaletteRealizationTest, ColoursMapAsThePaletteDeviceMapsThem) {
  const std::vector<PALETTEENTRY> colours = {{10, 200, 30, 0}, {200, 10, 90, 0}};
  // The two palette entries as the screen shows them: (10, 200, 30) and (200, 10, 90).
  const Rgb kGreenish = 0x0AC81E, kPurple = 0xC80A5A;
  struct Case {
    const char* mode;
    COLORREF color;
    Rgb shown;
  };
  // The first two cases differ in how the colour is named. A plain RGB equal to a palette entry is
  // still matched to the static colours, while PALETTERGB(12, 198, 33) finds that entry at a
  // squared distance of 4 + 4 + 9 = 17. In true colour both are shown as given.
  const Case cases[] = {
      {"vga256", RGB(10, 200, 30), 0x00FF00},          // RGB: the nearest static colour
      {"vga256", PALETTERGB(12, 198, 33), kGreenish},  // the nearest entry of the palette
      {"vga256", PALETTEINDEX(1), kPurple},            // that entry
      {"vga256", PALETTEINDEX(9), 0x000000},           // an entry the palette lacks
      {"truecolor", RGB(10, 200, 30), kGreenish},     {"truecolor", PALETTERGB(12, 198, 33), 0x0CC621},
      {"truecolor", PALETTEINDEX(1), kPurple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.color));
    start(c.mode);
    const HWND active = window(0);
    const HPALETTE hpal = palette(colours);
    Realize(active, hpal);
    Fill(active, hpal, c.color);
    EXPECT_EQ(Pixel(10, 10), c.shown) << "brush";
    const HDC hdc = GetDC(active);
    SelectPalette(hdc, hpal, FALSE);
    // The former pen is kept, as a pen must not be deleted while it is selected.
    const HPEN pen = CreatePen(PS_SOLID, 1, c.color), old = static_cast<HPEN>(SelectObject(hdc, pen));
    ::MoveTo(hdc, 0, 20);
    LineTo(hdc, 50, 20);
    EXPECT_EQ(Pixel(10, 20), c.shown) << "pen";
    // SetPixel answers with a COLORREF, so the expected screen colour is turned round by RefOf
    // first.
    EXPECT_EQ(SetPixel(hdc, 30, 30, c.color), RefOf(c.shown)) << "SetPixel gives the colour the pixel got";
    SelectObject(hdc, old);
    DeleteObject(pen);
    SelectPalette(hdc, GetStockObject(DEFAULT_PALETTE), FALSE);
    ReleaseDC(active, hdc);
    DestroyWindow(active);
  }
}

// A DIB of one row whose pixels are the colours of `entries` in turn: 8 bits with them as
// its colour table (at most 256), or 24 bits.
struct OneRowDib {
  OneRowDib(const std::vector<PALETTEENTRY>& entries, WORD bit_count) {
    info.biSize = sizeof(BITMAPINFOHEADER);
    info.biWidth = static_cast<LONG>(entries.size());
    info.biHeight = 1;
    info.biPlanes = 1;
    info.biBitCount = bit_count;
    if (bit_count == 8) {
      info.biClrUsed = static_cast<DWORD>(entries.size());
      // A DIB's colour table has blue first, the reverse of a palette entry.
      for (const PALETTEENTRY& e : entries) colors.push_back({e.peBlue, e.peGreen, e.peRed, 0});
      // Pixel i holds index i, so its colour is entry i. One byte per index is what limits this
      // form to 256 entries.
      for (std::size_t i = 0; i < entries.size(); ++i) bits.push_back(static_cast<char>(i));
    } else {
      for (const PALETTEENTRY& e : entries) bits += {char(e.peBlue), char(e.peGreen), char(e.peRed)};
    }
    // Rows of a DIB are padded to a multiple of 4 bytes: 5 bytes become 8, while 200 or 900 stay
    // as they are.
    bits.resize((bits.size() + 3) / 4 * 4);
  }
  // The header with the colour table right behind it, as a BITMAPINFO is laid out. With 24 bits
  // there is no table and the header stands alone. A BITMAPINFO pointer into the result is good
  // only as long as the vector lives.
  std::vector<uint8_t> block() const {
    std::vector<uint8_t> out(sizeof(info) + 4 * colors.size());
    std::memcpy(out.data(), &info, sizeof(info));
    if (!colors.empty()) std::memcpy(out.data() + sizeof(info), colors.data(), 4 * colors.size());
    return out;
  }
  BITMAPINFOHEADER info{};
  std::vector<RGBQUAD> colors;
  std::string bits;
};

// The colours GetDIBits gives of a bitmap's one row, as a 24-bit DIB.
std::vector<Rgb> RowColours(HDC hdc, HBITMAP bitmap, int width) {
  BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Three bytes a pixel, rounded up to the multiple of 4 that GetDIBits writes per row.
  std::vector<uint8_t> bits(static_cast<std::size_t>(width * 3 + 3) / 4 * 4);
  EXPECT_EQ(GetDIBits(hdc, bitmap, 0, 1, bits.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS), 1);
  std::vector<Rgb> colours;
  // The bytes come as blue, green, red.
  for (int x = 0; x < width; ++x)
    colours.push_back(bits[3 * x] | (bits[3 * x + 1] << 8) | (Rgb{bits[3 * x + 2]} << 16));
  return colours;
}

TEST_F(PaletteRealizationTest, BitmapsOfTheDisplayHoldSystemIndicesAndKeepWhatThePaletteShows) {
  const HWND active = window(0);
  // More colours than an 8-bit table can hold, hence the 24-bit DIB below.
  const std::vector<PALETTEENTRY> entries = DistinctColours(300);
  const OneRowDib dib(entries, 24);
  const HPALETTE hpal = palette(entries);
  const HDC hdc = GetDC(active);
  SelectPalette(hdc, hpal, FALSE);
  // Realised before the bitmap is made, because its pixels become system palette indices at that
  // moment. Of the 300 colours 236 get entries and the other 64 must share.
  EXPECT_EQ(RealizePalette(hdc), static_cast<UINT>(kFreeEntries));
  const std::vector<uint8_t> info = dib.block();
  const HBITMAP ddb = CreateDIBitmap(hdc, &dib.info, CBM_INIT, dib.bits.data(),
                                     reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  ASSERT_NE(ddb, 0);
  BITMAP bm{};
  GetObject(ddb, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 8);
  const HBITMAP compatible = CreateCompatibleBitmap(hdc, 4, 4);
  GetObject(compatible, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmBitsPixel, 8);
  DeleteObject(compatible);

  std::vector<Rgb> shown = StaticColours();
  for (int i = 0; i < kFreeEntries; ++i) shown.push_back(RgbOf(entries[static_cast<std::size_t>(i)]));
  // Read back with the same palette in place, so each index gives the colour that the system
  // palette holds for it.
  const std::vector<Rgb> back = RowColours(hdc, ddb, 300);
  for (std::size_t i = 0; i < entries.size(); ++i)
    ASSERT_EQ(back[i], NearestOf(shown, RgbOf(entries[i]))) << "entry " << i;

  // On the screen the bitmap shows the same, its indices copied as they are.
  const HDC memory = CreateCompatibleDC(hdc);
  const HGDIOBJ old = SelectObject(memory, ddb);
  BitBlt(hdc, 0, 10, 300, 1, memory, 0, 0, SRCCOPY);
  // The bitmap has to leave the memory DC before it can be deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  // The window is 100 pixels wide, so the rest of the 300 is clipped away.
  for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(Pixel(static_cast<int>(i), 10), back[i]) << i;
  SelectPalette(hdc, GetStockObject(DEFAULT_PALETTE), FALSE);
  ReleaseDC(active, hdc);
  DeleteObject(ddb);
  DestroyWindow(active);
}

TEST_F(PaletteRealizationTest, SetDIBitsStoresColoursThroughTheDCsPalette) {
  const HWND active = window(0);
  const std::vector<PALETTEENTRY> entries = DistinctColours(200);
  const OneRowDib dib(entries, 8);
  const std::vector<uint8_t> info = dib.block();
  const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
  const HPALETTE hpal = palette(entries);
  const HDC hdc = GetDC(active);
  const HBITMAP ddb = CreateCompatibleBitmap(hdc, 200, 1);
  // Through the default palette, which holds static colours alone.
  EXPECT_EQ(SetDIBits(hdc, ddb, 0, 1, dib.bits.data(), bmi, DIB_RGB_COLORS), 1);
  const std::vector<Rgb> statics = StaticColours();
  EXPECT_EQ(RowColours(hdc, ddb, 200)[50], NearestOf(statics, RgbOf(entries[50])));
  // Through the image's palette, realised.
  SelectPalette(hdc, hpal, FALSE);
  RealizePalette(hdc);
  EXPECT_EQ(SetDIBits(hdc, ddb, 0, 1, dib.bits.data(), bmi, DIB_RGB_COLORS), 1);
  const std::vector<Rgb> back = RowColours(hdc, ddb, 200);
  // All 200 colours have entries of their own now, so every pixel comes back exactly.
  for (std::size_t i = 0; i < entries.size(); ++i) ASSERT_EQ(back[i], RgbOf(entries[i])) << "pixel " << i;
  // The bitmap has one row, scan 0; starting at scan 1 stores nothing.
  EXPECT_EQ(SetDIBits(hdc, ddb, 1, 1, dib.bits.data(), bmi, DIB_RGB_COLORS), 0) << "no such scan";
  SelectPalette(hdc, GetStockObject(DEFAULT_PALETTE), FALSE);
  ReleaseDC(active, hdc);
  DeleteObject(ddb);
  DestroyWindow(active);
}

TEST_F(PaletteRealizationTest, TheLibrarysRoundTripThroughABitmapKeepsARealisedImage) {
  const HWND active = window(0);
  const std::vector<PALETTEENTRY> entries = DistinctColours(200);
  const OneRowDib dib(entries, 8);
  const HGLOBAL hDIB = MakePackedDIB(dib.info, dib.colors, dib.bits);
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  // Handed to the fixture, which deletes it in TearDown.
  palettes_.push_back(hPal);
  // Realising comes before DIBtoDDB, so that the bitmap at the display's depth finds an entry for
  // each of the 200 colours and loses none.
  EXPECT_EQ(Realize(active, hPal), 200u) << "the image's palette, as the saver realises it";
  const HBITMAP hDDB = DIBtoDDB(hDIB, hPal);
  ASSERT_NE(hDDB, 0);
  const LoadedDib back(DDBtoDIB(hDDB, hPal, 8, BI_RGB));
  ASSERT_NE(back.handle, 0);
  const std::string bits = back.bits();
  ASSERT_GE(bits.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) {
    // char may be signed, and an index above 127 would then be negative; the cast keeps it between
    // 0 and 255.
    const RGBQUAD& colour = back.colors()[static_cast<uint8_t>(bits[i])];
    // Colours are compared rather than indices, so the test does not depend on the order of the
    // colour table that DDBtoDIB writes.
    ASSERT_EQ((Rgb{colour.rgbRed} << 16) | (Rgb{colour.rgbGreen} << 8) | colour.rgbBlue, RgbOf(entries[i]))
        << "pixel " << i;
  }
  DeleteObject(hDDB);
  GlobalFree(hDIB);
  DestroyWindow(active);
}

}  // namespace
}  // namespace testing_support
