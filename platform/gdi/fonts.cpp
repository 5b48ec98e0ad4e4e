// Logical fonts: CreateFont, CreateFontIndirect, the stock fonts, GetTextMetrics and
// GetTextFace.
#include "gdi/fonts.h"

#include <algorithm>
#include <cstring>

#include "gdi/device_context.h"

namespace platform::gdi {
namespace {

// The record starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the face name
// ends in a zero even when it is cut short.
LOGFONT Look(INT height, INT weight, BYTE pitch_and_family, const char* face) {
  LOGFONT look{};
  look.lfHeight = height;
  look.lfWeight = weight;
  look.lfCharSet = ANSI_CHARSET;
  look.lfPitchAndFamily = pitch_and_family;
  std::strncpy(look.lfFaceName, face, LF_FACESIZE - 1);
  return look;
}

RealizedFont& Realize(Font& font) {
  // The face is looked up on first use and kept in the font. A changed mapper generation forces a
  // new lookup, so pinning other font files also reaches fonts that were realized before. The
  // stock fonts start with generation 0 and no face, and the null test covers them.
  if (!font.realized || font.generation != FontMapperGeneration()) {
    font.realized = RealizedFont::For(font.logfont);
    font.generation = FontMapperGeneration();
  }
  return *font.realized;
}

}  // namespace

// Negative heights ask for a character height in pixels rather than a cell height. SYSTEM_FONT and
// DEVICE_DEFAULT_FONT both end in the default case.
LOGFONT StockFontLook(INT stock) {
  switch (stock) {
    case ANSI_VAR_FONT: return Look(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case ANSI_FIXED_FONT: return Look(-11, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    case OEM_FIXED_FONT: return Look(-12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
    default: return Look(-12, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");  // captions, menus
  }
}

RealizedFont& FontOf(const DcState& state) {
  Font* font = Find<Font>(state.font);
  // DeleteObject does not remove stock fonts, so this lookup still finds one when the DC's handle
  // no longer names a font.
  if (font == nullptr) font = Find<Font>(GetStockObject(SYSTEM_FONT));
  return Realize(*font);
}

}  // namespace platform::gdi

using namespace platform::gdi;

HFONT CreateFontIndirect(const LOGFONT* logFont) {
  if (logFont == nullptr) return 0;
  Font font;
  font.logfont = *logFont;
  // The caller's record may fill the whole name array; GetTextFace runs strlen on it and needs the
  // terminator.
  font.logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
  return AddObject({std::move(font)});
}

HFONT CreateFont(INT height, INT width, INT escapement, INT orientation, INT weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 LPCSTR faceName) {
  // The values are matched to the LOGFONT fields by position, so their order must follow the
  // struct's. The empty last initializer zeroes the name, which stays empty for a null faceName.
  LOGFONT look{height,    width,   escapement,   orientation,   weight,  italic,         underline,
               strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
  if (faceName != nullptr) std::strncpy(look.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&look);
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
  const DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || metrics == nullptr) return FALSE;
  *metrics = FontOf(dc->state).metrics();
  return TRUE;
}

INT GetTextFace(HDC hdc, INT bufferSize, LPSTR faceName) {
  const DeviceContext* dc = FindDC(hdc);
  if (dc == nullptr || faceName == nullptr || bufferSize <= 0) return 0;
  // The logical font's own name: faces that look the same share one realized font.
  const Font* font = Find<Font>(dc->state.font);
  const char* face = font != nullptr ? font->logfont.lfFaceName : FontOf(dc->state).logfont().lfFaceName;
  // One byte is kept for the terminator: with bufferSize 5, "Courier" gives length 4 and the
  // buffer holds "Cour" and a zero. A bufferSize of 1 stores just the zero and returns 0.
  const auto length =
      static_cast<INT>(std::min<std::size_t>(std::strlen(face), static_cast<std::size_t>(bufferSize - 1)));
  std::memcpy(faceName, face, static_cast<std::size_t>(length));
  faceName[length] = '\0';
  return length;
}
