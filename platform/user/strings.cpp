// String services of USER: string resources, wsprintf and the lstr comparisons.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/module_image.h"
#include "platform/text_encoding.h"
#include "win16/user.h"

// Copies string resources, formats text, and compares, measures and changes the case of strings,
// with no state kept between calls. wsprintf copies plain characters itself and leaves what
// follows a '%' to FormatOne, which reads flags, width, precision and size, takes the next
// argument and appends the field through AppendPadded. Both share the format pointer and the
// argument list, so conversions must run from left to right. AnsiUpper and AnsiLower differ only
// in the function they give ChangeCase.
INT LoadString(HINSTANCE instance, UINT id, LPSTR buffer, INT bufferSize) {
  const platform::ModuleImage* image = platform::FindModuleImage(instance);
  if (image == nullptr || buffer == nullptr || bufferSize <= 0) return 0;
  for (const platform::StringEntry& entry : image->strings) {
    if (entry.id != id) continue;
    // Cut to leave room for the final zero: a text of 10 characters and a bufferSize of 8 give 7
    // characters and the result 7.
    const std::size_t length = std::min<std::size_t>(entry.text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, entry.text.data(), length);
    buffer[length] = '\0';
    return static_cast<INT>(length);
  }
  return 0;
}

namespace {

struct FormatSpec {
  bool left_align = false;
  bool alternate = false;
  char pad = ' ';
  int width = 0;
  int precision = -1;
  bool is_long = false;
};

std::string FormatNumber(uint32_t magnitude, bool negative, unsigned base, bool upper, const FormatSpec& spec) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  // The test comes last so that 0 still yields one digit.
  do {
    text.insert(text.begin(), digits[magnitude % base]);
    magnitude /= base;
  } while (magnitude != 0);
  if (spec.precision > static_cast<int>(text.size())) text.insert(0, spec.precision - text.size(), '0');
  std::string prefix = negative ? "-" : "";
  if (spec.alternate && base == 16) prefix += upper ? "0X" : "0x";
  // These zeros go between the prefix and the digits: -5 with "%04d" becomes -005. With left
  // alignment the '0' flag has no effect, and AppendPadded fills with blanks on the right.
  if (spec.pad == '0' && !spec.left_align && spec.width > static_cast<int>(prefix.size() + text.size()))
    text.insert(0, spec.width - prefix.size() - text.size(), '0');
  return prefix + text;
}

void AppendPadded(std::string& out, const std::string& field, const FormatSpec& spec) {
  const int fill = spec.width - static_cast<int>(field.size());
  if (fill > 0 && !spec.left_align) out.append(fill, ' ');
  out += field;
  if (fill > 0 && spec.left_align) out.append(fill, ' ');
}

// One conversion; `*format` points behind the '%' and is moved past the conversion.
void FormatOne(std::string& out, const char*& format, va_list& args) {
  FormatSpec spec;
  for (;; ++format) {
    if (*format == '-')
      spec.left_align = true;
    else if (*format == '#')
      spec.alternate = true;
    else if (*format == '0')
      spec.pad = '0';
    else
      break;
  }
  for (; *format >= '0' && *format <= '9'; ++format) spec.width = spec.width * 10 + (*format - '0');
  if (*format == '.') {
    spec.precision = 0;
    for (++format; *format >= '0' && *format <= '9'; ++format) spec.precision = spec.precision * 10 + (*format - '0');
  }
  if (*format == 'l' || *format == 'L') {
    spec.is_long = true;
    ++format;
  }
  const char conversion = *format;
  // The final zero is not stepped over, so a format that ends inside a conversion still stops the
  // loop in wsprintf.
  if (conversion != '\0') ++format;
  switch (conversion) {
    case 'd':
    case 'i': {
      // Without 'l' only the low 16 bits count, so 65535 prints as -1.
      const int32_t value = spec.is_long ? va_arg(args, int32_t) : static_cast<int16_t>(va_arg(args, int));
      // Negated as unsigned, because -2147483648 has no positive counterpart in int32_t, while its
      // magnitude 2147483648 fits in uint32_t.
      const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
      AppendPadded(out, FormatNumber(magnitude, value < 0, 10, false, spec), spec);
      break;
    }
    case 'u':
    case 'x':
    case 'X': {
      // A Win16 int is 16 bits: "%u" of -110 is 65426.
      const uint32_t value = spec.is_long ? va_arg(args, uint32_t) : static_cast<uint16_t>(va_arg(args, int));
      AppendPadded(out, FormatNumber(value, false, conversion == 'u' ? 10 : 16, conversion == 'X', spec), spec);
      break;
    }
    case 's': {
      const char* text = va_arg(args, const char*);
      std::string field = text ? text : "";
      // The cut comes after the whole text was copied, so the argument must end in a zero even
      // when a precision is given.
      if (spec.precision >= 0 && field.size() > static_cast<std::size_t>(spec.precision)) field.resize(spec.precision);
      AppendPadded(out, field, spec);
      break;
    }
    case 'c': AppendPadded(out, std::string(1, static_cast<char>(va_arg(args, int))), spec); break;
    case '\0': break;
    default: out += conversion;  // "%%" and unknown conversions stand for the character itself
  }
}

}  // namespace

INT wsprintf(LPSTR buffer, LPCSTR format, ...) {
  constexpr std::size_t kMaxOutput = 1024;  // Windows' limit for one wsprintf
  std::string out;
  va_list args;
  va_start(args, format);
  for (const char* at = format; at && *at;) {
    if (*at != '%') {
      out += *at++;
      continue;
    }
    ++at;
    FormatOne(out, at, args);
  }
  va_end(args);
  // At most 1023 characters remain, plus the zero; the buffer must have room for what the format
  // yields, up to 1024 bytes.
  if (out.size() > kMaxOutput - 1) out.resize(kMaxOutput - 1);
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return static_cast<INT>(out.size());
}

INT lstrcmp(LPCSTR first, LPCSTR second) {
  const int result = std::strcmp(first ? first : "", second ? second : "");
  // strcmp promises only the sign of its result; this makes it exactly -1, 0 or 1.
  return static_cast<INT>((result > 0) - (result < 0));
}

INT lstrcmpi(LPCSTR first, LPCSTR second) {
  const auto* a = reinterpret_cast<const unsigned char*>(first ? first : "");
  const auto* b = reinterpret_cast<const unsigned char*>(second ? second : "");
  for (;; ++a, ++b) {
    // Compared as unsigned bytes, so that folded codes above 127 come after ASCII even where char
    // is signed.
    const auto fa = static_cast<unsigned char>(platform::FoldCase(static_cast<char>(*a)));
    const auto fb = static_cast<unsigned char>(platform::FoldCase(static_cast<char>(*b)));
    if (fa != fb) return fa < fb ? -1 : 1;
    if (fa == 0) return 0;
  }
}

INT lstrlen(LPCSTR text) { return text ? static_cast<INT>(std::strlen(text)) : 0; }

namespace {

// A pointer whose value fits in 16 bits is a character in its low byte, not a string.
LPSTR ChangeCase(LPSTR text, char (*change)(char)) {
  const auto value = reinterpret_cast<uintptr_t>(text);
  if (value <= 0xFFFF) {
    const auto byte = static_cast<unsigned char>(change(static_cast<char>(value & 0xFF)));
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(byte));
  }
  // Changed in place, one byte for one, so the length stays the same and the text must be
  // writable.
  for (char* at = text; *at != '\0'; ++at) *at = change(*at);
  return text;
}

}  // namespace

LPSTR AnsiUpper(LPSTR text) { return ChangeCase(text, platform::UpperCase); }
LPSTR AnsiLower(LPSTR text) { return ChangeCase(text, platform::FoldCase); }
