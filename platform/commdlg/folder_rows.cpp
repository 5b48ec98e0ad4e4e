/*
 * Draws the rows of an owner-drawn folder list as an indented tree. FolderRowData packs a row's
 * depth and open state into the item's 32-bit data, and DrawFolderRow unpacks the same two words
 * to choose the indent and the picture. The name isn't in that data: it is fetched from the list
 * box by message at each drawing, so the list box must hold the strings itself.
 */
#include "commdlg/folder_rows.h"

#include <array>
#include <string>

#include "platform/letter_picture.h"

namespace platform::commdlg {
namespace {

constexpr INT kIndent = 8;  // per level of depth
// Equals the length of each string in the pictures below; the name's position is reckoned from it.
constexpr INT kPictureWidth = 16;
constexpr INT kTextGap = 3;  // between the picture and the name

using Picture = std::array<const char*, 11>;

// 'k' the outline, 'Y' the folder's face, 'y' its shaded inside; '.' the list shows through
// (letter_picture.h).
// clang-format off
constexpr Picture kClosedFolder = {{
    "..kkkkk.........",
    ".kYYYYYk........",
    "kkkkkkkkkkkkkkk.",
    "kYYYYYYYYYYYYYk.",
    "kYYYYYYYYYYYYYk.",
    "kYYYYYYYYYYYYYk.",
    "kYYYYYYYYYYYYYk.",
    "kYYYYYYYYYYYYYk.",
    "kYYYYYYYYYYYYYk.",
    "kYYYYYYYYYYYYYk.",
    "kkkkkkkkkkkkkkk.",
}};
constexpr Picture kOpenFolder = {{
    "..kkkkk.........",
    ".kyyyyyk........",
    "kyyyyyyykkkkkk..",
    "kyyyyyyyyyyyyk..",
    "kyykkkkkkkkkkkkk",
    "kyykYYYYYYYYYYYk",
    "kykYYYYYYYYYYYk.",
    "kykYYYYYYYYYYYk.",
    "kkYYYYYYYYYYYk..",
    "kkYYYYYYYYYYYk..",
    "kkkkkkkkkkkkkk..",
}};
// clang-format on

std::string NameOf(const DRAWITEMSTRUCT& item) {
  // The length leaves out the terminating zero that LB_GETTEXT writes, hence the extra byte, cut
  // off again afterwards. LB_ERR is negative, so a bad index gives an empty name.
  const LRESULT length = SendMessage(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
  if (length <= 0) return {};
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<std::size_t>(length));
  return name;
}

}  // namespace

// Depth goes in the low word, open in the high one: an open folder at depth 2 gives 0x00010002.
DWORD FolderRowData(std::size_t depth, bool open) { return MAKELONG(static_cast<WORD>(depth), open ? 1 : 0); }

// The selection highlights the name alone, the picture stays as it is.
void DrawFolderRow(const DRAWITEMSTRUCT& item) {
  const HDC hdc = item.hDC;
  const RECT& row = item.rcItem;
  const INT depth = LOWORD(item.itemData);
  const bool open = HIWORD(item.itemData) != 0;
  // At depth 2 the picture starts 18 pixels from the row's left edge and the name's box at 37.
  const INT x = row.left + 2 + depth * kIndent;
  const INT height = row.bottom - row.top;
  // Both pictures have 11 rows, so the closed one's size centres either: a row 16 high leaves 2
  // pixels above.
  DrawLetterPicture(hdc, x, row.top + (height - static_cast<INT>(kClosedFolder.size())) / 2,
                    open ? kOpenFolder : kClosedFolder);
  const std::string name = NameOf(item);
  SIZE size{};
  GetTextExtentPoint(hdc, name.c_str(), static_cast<INT>(name.size()), &size);
  // Two pixels wider than the text, which is drawn one pixel in, leaving a margin on both sides.
  RECT text{static_cast<int16_t>(x + kPictureWidth + kTextGap), row.top,
            static_cast<int16_t>(x + kPictureWidth + kTextGap + size.cx + 2), row.bottom};
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  SetBkMode(hdc, selected ? OPAQUE : TRANSPARENT);
  // Shows only when selected: otherwise the mode is TRANSPARENT and ETO_OPAQUE is not passed.
  SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
  SetTextColor(hdc, GetSysColor(selected                          ? COLOR_HIGHLIGHTTEXT
                                : (item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                                                                  : COLOR_WINDOWTEXT));
  ExtTextOut(hdc, text.left + 1, text.top, selected ? ETO_OPAQUE : 0, &text, name.c_str(),
             static_cast<UINT>(name.size()), nullptr);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(hdc, &text);
}

}  // namespace platform::commdlg
