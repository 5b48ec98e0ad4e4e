// Dialog templates in their binary form, as resources hold them: read with a bounds check
// and written, for the build-time converter and for dialogs made at run time.
//
// The form: a header (style DWORD, item count BYTE, x, y, cx, cy WORDs, the menu, the class
// name, the caption, and with DS_SETFONT the point size WORD and the face name), then each
// item (x, y, cx, cy, id WORDs, style DWORD, the class as one byte 0x80..0x85 or a name,
// the text, a count BYTE and that many bytes of creation data). Positions and sizes are in
// dialog units. Strings are zero-terminated Windows-1252; the menu and an item's text may
// instead be 0xFF and a WORD number. Nothing is aligned; numbers are little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/types.h"

namespace platform::dialog {

// A name or, when `number` is set, a number (a menu or icon resource id).
struct NameOrNumber {
  std::string name;
  std::optional<WORD> number;
  bool empty() const { return !number && name.empty(); }
  bool operator==(const NameOrNumber&) const = default;
};

struct ItemTemplate {
  INT x = 0;
  INT y = 0;
  INT cx = 0;
  INT cy = 0;
  WORD id = 0;
  DWORD style = 0;
  std::string class_name;  // "button", "edit", ... for the predefined classes
  NameOrNumber text;
  std::vector<BYTE> creation_data;
  bool operator==(const ItemTemplate&) const = default;
};

struct DialogTemplate {
  DWORD style = 0;
  INT x = 0;
  INT y = 0;
  INT cx = 0;
  INT cy = 0;
  NameOrNumber menu;
  std::string class_name;  // empty: the standard dialog class
  std::string caption;
  WORD point_size = 0;    // with DS_SETFONT only
  std::string face_name;  // with DS_SETFONT only
  std::vector<ItemTemplate> items;
  bool operator==(const DialogTemplate&) const = default;
};

// The class byte of a predefined control class, 0 for any other name.
BYTE PredefinedClassByte(const std::string& class_name);

// Nothing when the bytes end before the template does or an item has an unknown class byte.
std::optional<DialogTemplate> ReadDialogTemplate(std::span<const uint8_t> bytes);
// Nothing for what the form cannot hold: more than 255 items, more than 255 bytes of
// creation data, a class name beginning with a byte of 0x80 or more.
std::optional<std::vector<uint8_t>> WriteDialogTemplate(const DialogTemplate& dialog);

}  // namespace platform::dialog
