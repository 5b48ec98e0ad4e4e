/*
 * Converts dialog templates between their packed byte form and a DialogTemplate, in both
 * directions. Reading pulls the header and then the counted items through one Reader, whose sticky
 * failure flag lets a run of fields be checked once at its end. Writing first refuses items the
 * form cannot hold, then appends the same fields in the same order to a Writer. The two paths must
 * change together, since the bytes carry no field tags.
 */
#include "user/dialog_template.h"

#include <array>
#include <cstring>

namespace platform::dialog {
namespace {

constexpr DWORD kSetFont = 0x0040;  // DS_SETFONT
constexpr BYTE kNumberMark = 0xFF;
constexpr BYTE kFirstClassByte = 0x80;

// The position is the class byte less 0x80, so "button" is 0x80 and "combobox" 0x85. Reordering
// changes the format, and names must stay lower case for PredefinedClassByte.
constexpr std::array<const char*, 6> kPredefinedClasses{"button", "edit", "static", "listbox", "scrollbar", "combobox"};

// Reads little-endian fields; once a read runs past the end every later one fails too.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }

  BYTE Byte() {
    if (!Need(1)) return 0;
    return bytes_[at_++];
  }

  WORD Word() {
    // Read in its own statement so that the low byte comes first: 34 12 gives 0x1234.
    const BYTE low = Byte();
    return static_cast<WORD>(low | (Byte() << 8));
  }

  DWORD Dword() {
    const WORD low = Word();
    return low | (static_cast<DWORD>(Word()) << 16);
  }

  INT Int() { return static_cast<INT>(Word()); }

  std::string String() {
    std::string text;
    // An unterminated string also stops here, because a failed Byte() clears ok_; the caller must
    // check ok() before using the text.
    for (BYTE c = Byte(); ok_ && c != 0; c = Byte()) text.push_back(static_cast<char>(c));
    return text;
  }

  NameOrNumber NameOrNumberField() {
    if (!Need(1)) return {};
    // The byte is only peeked at, since in a name it is already the first character. FF 05 00
    // gives the number 5.
    if (bytes_[at_] != kNumberMark) return {String(), std::nullopt};
    ++at_;
    return {std::string(), Word()};
  }

  std::vector<BYTE> Bytes(std::size_t count) {
    if (!Need(count)) return {};
    std::vector<BYTE> taken(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                            bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + count));
    at_ += count;
    return taken;
  }

 private:
  bool Need(std::size_t count) {
    // at_ never passes the size, so the subtraction cannot wrap, and no sum with count can
    // overflow.
    ok_ = ok_ && bytes_.size() - at_ >= count;
    return ok_;
  }

  std::span<const uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::optional<ItemTemplate> ReadItem(Reader& reader) {
  ItemTemplate item;
  item.x = reader.Int();
  item.y = reader.Int();
  item.cx = reader.Int();
  item.cy = reader.Int();
  item.id = reader.Word();
  item.style = reader.Dword();
  // The class: a predefined class byte, or a name, whose first byte is below 0x80.
  const BYTE first = reader.Byte();
  if (first >= kFirstClassByte) {
    // 0x86 and above name no class in the table, so the whole template is refused.
    if (first - kFirstClassByte >= static_cast<int>(kPredefinedClasses.size())) return std::nullopt;
    item.class_name = kPredefinedClasses[first - kFirstClassByte];
  } else if (first != 0) {
    // The first character was consumed to tell the two forms apart, so it is put back in front.
    item.class_name = std::string(1, static_cast<char>(first)) + reader.String();
  }
  item.text = reader.NameOrNumberField();
  item.creation_data = reader.Bytes(reader.Byte());
  // One check covers every field above, as failed reads yield zeros or empty values.
  if (!reader.ok()) return std::nullopt;
  return item;
}

class Writer {
 public:
  void Byte(BYTE value) { bytes_.push_back(value); }
  void Word(WORD value) {
    Byte(LOBYTE(value));
    Byte(HIBYTE(value));
  }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Int(INT value) { Word(static_cast<WORD>(value)); }
  void String(const std::string& text) {
    for (const char c : text) {
      if (c == '\0') break;  // a string ends at its first zero, in the template as in memory
      Byte(static_cast<BYTE>(c));
    }
    Byte(0);
  }
  void NameOrNumberField(const NameOrNumber& field) {
    if (!field.number) return String(field.name);
    Byte(kNumberMark);
    Word(*field.number);
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

void WriteItem(Writer& writer, const ItemTemplate& item) {
  writer.Int(item.x);
  writer.Int(item.y);
  writer.Int(item.cx);
  writer.Int(item.cy);
  writer.Word(item.id);
  writer.Dword(item.style);
  // A predefined name shrinks to one byte whatever its case, so "BUTTON" reads back as "button".
  if (const BYTE class_byte = PredefinedClassByte(item.class_name)) {
    writer.Byte(class_byte);
  } else {
    writer.String(item.class_name);
  }
  writer.NameOrNumberField(item.text);
  // The size fits a byte because Writable has already refused more than 255.
  writer.Byte(static_cast<BYTE>(item.creation_data.size()));
  for (const BYTE data : item.creation_data) writer.Byte(data);
}

// What the form cannot hold: more than 255 bytes of creation data, or a class name that
// would read as a class byte.
bool Writable(const ItemTemplate& item) {
  if (item.creation_data.size() > 0xFF) return false;
  return PredefinedClassByte(item.class_name) != 0 || item.class_name.empty() ||
         static_cast<BYTE>(item.class_name[0]) < kFirstClassByte;
}

}  // namespace

BYTE PredefinedClassByte(const std::string& class_name) {
  for (std::size_t i = 0; i < kPredefinedClasses.size(); ++i) {
    const char* known = kPredefinedClasses[i];
    if (class_name.size() != std::strlen(known)) continue;
    bool same = true;
    for (std::size_t c = 0; c < class_name.size(); ++c)
      same = same && (class_name[c] | 0x20) == known[c];  // the names are letters only
    if (same) return static_cast<BYTE>(kFirstClassByte + i);
  }
  return 0;
}

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const uint8_t> bytes) {
  Reader reader(bytes);
  DialogTemplate dialog;
  dialog.style = reader.Dword();
  const BYTE count = reader.Byte();
  dialog.x = reader.Int();
  dialog.y = reader.Int();
  dialog.cx = reader.Int();
  dialog.cy = reader.Int();
  dialog.menu = reader.NameOrNumberField();
  dialog.class_name = reader.String();
  dialog.caption = reader.String();
  // The font fields exist only with this style bit; reading them without it would misplace every
  // item after them.
  if (dialog.style & kSetFont) {
    dialog.point_size = reader.Word();
    dialog.face_name = reader.String();
  }
  if (!reader.ok()) return std::nullopt;
  for (BYTE i = 0; i < count; ++i) {
    std::optional<ItemTemplate> item = ReadItem(reader);
    if (!item) return std::nullopt;
    dialog.items.push_back(std::move(*item));
  }
  return dialog;
}

std::optional<std::vector<uint8_t>> WriteDialogTemplate(const DialogTemplate& dialog) {
  // The item count is stored in a single byte.
  if (dialog.items.size() > 0xFF) return std::nullopt;
  for (const ItemTemplate& item : dialog.items)
    if (!Writable(item)) return std::nullopt;
  Writer writer;
  writer.Dword(dialog.style);
  writer.Byte(static_cast<BYTE>(dialog.items.size()));
  writer.Int(dialog.x);
  writer.Int(dialog.y);
  writer.Int(dialog.cx);
  writer.Int(dialog.cy);
  writer.NameOrNumberField(dialog.menu);
  writer.String(dialog.class_name);
  writer.String(dialog.caption);
  if (dialog.style & kSetFont) {
    writer.Word(dialog.point_size);
    writer.String(dialog.face_name);
  }
  for (const ItemTemplate& item : dialog.items) WriteItem(writer, item);
  return writer.Take();
}

}  // namespace platform::dialog
