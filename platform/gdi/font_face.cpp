#include "gdi/font_face.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "gdi/font_libraries.h"
#include "platform/text_encoding.h"

namespace platform::gdi {
namespace {

// The nearest whole number, halves away from zero as lround rounds them; 0 for what is not
// a number or lies far outside any size. Here rather than lround, so that dibtool loads no
// maths library at each start for the two sizes that need it.
long RoundToLong(double value) {
  if (!(value > -1e9 && value < 1e9)) return 0;
  const auto whole = static_cast<long>(value);  // towards zero, exactly
  const double rest = value - static_cast<double>(whole);
  return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// The pixel size that lfHeight 0 asks for: 8 points at 96 dpi.
constexpr int kDefaultPixelSize = 11;
// Larger sizes are drawn at this size: a screen of the time shows no taller letters, and a
// glyph cache of a huge size would take memory without end.
constexpr int kMaxPixelSize = 512;
// Synthetic slant: x moves right by a fifth of the height above the baseline (16.16).
constexpr FT_Fixed kSlantShear = 0x3333;

using Library = std::shared_ptr<FT_LibraryRec_>;

// One FreeType library for all faces; each face holds it, so it outlives them whatever
// order the program's static objects go in.
Library SharedLibrary() {
  static const Library library = [] {
    FT_Library raw = nullptr;
    const FreeTypeCalls* freetype = FreeType();
    if (freetype == nullptr || freetype->Init_FreeType(&raw) != 0) return Library();
    return Library(raw, [freetype](FT_Library l) { freetype->Done_FreeType(l); });
  }();
  return library;
}

// Rounds a 26.6 fixed-point value up to whole pixels: 64 gives 1 and 65 gives 2.
int Ceil26(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

}  // namespace

struct RealizedFont::Face {
  Library library;
  FT_Face face = nullptr;
  ~Face() {
    if (face != nullptr) FreeType()->Done_Face(face);
  }
};

std::shared_ptr<RealizedFont> RealizedFont::For(const LOGFONT& logfont) { return Make(FindFontFile(logfont), logfont); }

std::shared_ptr<RealizedFont> RealizedFont::Make(const FontFile& file, const LOGFONT& logfont) {
  using Key = std::tuple<std::string, int, INT, INT, bool, bool, BYTE, BYTE>;
  static std::map<Key, std::shared_ptr<RealizedFont>> fonts;
  const Key key{file.path,
                file.index,
                logfont.lfHeight,
                logfont.lfWidth,
                logfont.lfWeight >= 600,
                logfont.lfItalic != 0,
                logfont.lfUnderline,
                logfont.lfStrikeOut};
  auto found = fonts.find(key);
  if (found == fonts.end())
    found = fonts.emplace(key, std::shared_ptr<RealizedFont>(new RealizedFont(file, logfont))).first;
  return found->second;
}

RealizedFont::RealizedFont(const FontFile& file, const LOGFONT& logfont)
    : logfont_(logfont), face_(std::make_unique<Face>()) {
  face_->library = SharedLibrary();
  if (face_->library == nullptr || file.path.empty() ||
      FreeType()->New_Face(face_->library.get(), file.path.c_str(), file.index, &face_->face) != 0) {
    face_->face = nullptr;
    static bool told = false;
    if (!told) std::fprintf(stderr, "quarle: no font file could be opened; text is not drawn\n");
    told = true;
  } else {
    FreeType()->Select_Charmap(face_->face, FT_ENCODING_UNICODE);
    strike_ = file.strike && face_->face->num_fixed_sizes > 0;
    if (strike_) outline_ = Make(FindScalableFontFile(logfont), logfont);
    embolden_ = logfont.lfWeight >= 600 && !file.bold;
    slant_ = logfont.lfItalic != 0 && !file.italic;
    if (slant_) {
      FT_Matrix shear{0x10000, kSlantShear, 0, 0x10000};
      FreeType()->Set_Transform(face_->face, &shear, nullptr);
    }
  }
  set_size();
}

RealizedFont::~RealizedFont() = default;

void RealizedFont::set_size() {
  FT_Face face = face_->face;
  if (strike_) {
    FreeType()->Select_Size(face, 0);
    metrics_.tmHeight = static_cast<INT>(RequestedEm(logfont_));
    measure();
    return;
  }
  int em = logfont_.lfHeight < 0 ? -logfont_.lfHeight : logfont_.lfHeight == 0 ? kDefaultPixelSize : 0;
  if (em == 0 && face != nullptr) {
    // lfHeight is the cell: ascent plus descent. Start from the design's proportion and
    // step down until the rounded cell fits.
    const double cell = static_cast<double>(face->ascender - face->descender);
    em = std::max(1, static_cast<int>(RoundToLong(logfont_.lfHeight * face->units_per_EM / cell)));
    FreeType()->Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::min(em, kMaxPixelSize)));
    while (em > 1 && Ceil26(face->size->metrics.ascender) + Ceil26(-face->size->metrics.descender) > logfont_.lfHeight)
      FreeType()->Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::min(--em, kMaxPixelSize)));
  }
  if (em == 0) em = logfont_.lfHeight;  // no face: the cell is the size
  em = std::clamp(em, 1, kMaxPixelSize);
  if (face != nullptr) FreeType()->Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
  metrics_.tmHeight = static_cast<INT>(em);
  measure();
  if (face != nullptr && logfont_.lfWidth > 0 && metrics_.tmAveCharWidth > 0) {
    // A width asked for scales the face horizontally to that average.
    const long wide = RoundToLong(static_cast<double>(em) * logfont_.lfWidth / metrics_.tmAveCharWidth);
    FreeType()->Set_Pixel_Sizes(face, static_cast<FT_UInt>(std::clamp<long>(wide, 1, kMaxPixelSize)),
                                static_cast<FT_UInt>(em));
    for (auto& glyph : glyphs_) glyph.reset();
    measure();
  }
}

void RealizedFont::measure() {
  TEXTMETRIC& tm = metrics_;
  const int em = tm.tmHeight;
  FT_Face face = face_->face;
  int ascent = face != nullptr ? Ceil26(face->size->metrics.ascender) : em * 10 / 13;
  int descent = face != nullptr ? Ceil26(-face->size->metrics.descender) : em - em * 10 / 13;
  // A strike's cell and average width are at least the outline face's, so that dialog units,
  // which are made of them, stay what they are at every size.
  if (outline_) {
    ascent = std::max<int>(ascent, outline_->metrics().tmAscent);
    descent = std::max<int>(descent, outline_->metrics().tmDescent);
  }
  tm = TEXTMETRIC{};
  tm.tmAscent = static_cast<INT>(ascent);
  tm.tmDescent = static_cast<INT>(descent);
  tm.tmHeight = static_cast<INT>(ascent + descent);
  tm.tmInternalLeading = static_cast<INT>(std::max(0, ascent + descent - em));
  if (face != nullptr)
    tm.tmExternalLeading = static_cast<INT>(std::max<FT_Pos>(
        0, (face->size->metrics.height - face->size->metrics.ascender + face->size->metrics.descender + 32) >> 6));
  // The average is that of the letters, as dialog units are measured.
  int letters = 0;
  for (unsigned char c = 'a'; c <= 'z'; ++c)
    letters += glyph(c).advance + glyph(static_cast<unsigned char>(c - 32)).advance;
  tm.tmAveCharWidth = static_cast<INT>((letters + 26) / 52);
  if (outline_) tm.tmAveCharWidth = std::max(tm.tmAveCharWidth, outline_->metrics().tmAveCharWidth);
  int widest = 0;
  for (int c = 0x20; c <= 0xFF; ++c) widest = std::max(widest, glyph(static_cast<unsigned char>(c)).advance);
  tm.tmMaxCharWidth = static_cast<INT>(widest);
  tm.tmWeight = static_cast<INT>(logfont_.lfWeight >= 600 ? FW_BOLD : FW_NORMAL);
  tm.tmItalic = logfont_.lfItalic != 0 ? 1 : 0;
  tm.tmUnderlined = logfont_.lfUnderline != 0 ? 1 : 0;
  tm.tmStruckOut = logfont_.lfStrikeOut != 0 ? 1 : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  const bool fixed = face != nullptr && FT_IS_FIXED_WIDTH(face);
  const bool serif = face != nullptr && face->family_name != nullptr &&
                     std::strstr(face->family_name, "Serif") != nullptr &&
                     std::strstr(face->family_name, "Sans") == nullptr;
  tm.tmPitchAndFamily = static_cast<BYTE>((strike_ ? 0 : TMPF_TRUETYPE) | (fixed ? 0 : TMPF_FIXED_PITCH) |
                                          (fixed   ? FF_MODERN
                                           : serif ? FF_ROMAN
                                                   : FF_SWISS));
  tm.tmCharSet = ANSI_CHARSET;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
}

const Glyph& RealizedFont::glyph(unsigned char byte) {
  std::unique_ptr<Glyph>& slot = glyphs_[byte];
  // Glyphs sit behind pointers and the cache is emptied only during construction, so a returned
  // reference stays good as long as the font. Blank results of failed renders are kept too.
  if (!slot) slot = std::make_unique<Glyph>(render(byte));
  return *slot;
}

int RealizedFont::width(std::string_view text) {
  int total = 0;
  for (const char c : text) total += glyph(static_cast<unsigned char>(c)).advance;
  return total;
}

Glyph RealizedFont::render(unsigned char byte) const {
  Glyph glyph;
  FT_Face face = face_->face;
  if (face == nullptr) {
    glyph.advance = std::max(1, metrics_.tmHeight * 6 / 13);
    return glyph;
  }
  const FT_UInt index = FreeType()->Get_Char_Index(face, Cp1252CodePoint(byte));
  if (index == 0 && outline_) return outline_->glyph(byte);
  if (FreeType()->Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
      FreeType()->Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
    return glyph;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int extra = embolden_ ? 1 : 0;  // bold made by drawing the glyph again one pixel right
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6) + extra;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.width = bitmap.width > 0 ? static_cast<int>(bitmap.width) + extra : 0;
  glyph.pitch = (glyph.width + 7) / 8;
  glyph.bits.assign(static_cast<std::size_t>(glyph.pitch) * static_cast<std::size_t>(glyph.rows), 0);
  const int source_pitch = std::abs(bitmap.pitch);
  for (int y = 0; y < glyph.rows; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * source_pitch;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      if (!((row[x >> 3] >> (7 - (x & 7))) & 1)) continue;
      for (int dx = 0; dx <= extra; ++dx) {
        const int at = static_cast<int>(x) + dx;
        glyph.bits[static_cast<std::size_t>(y * glyph.pitch + (at >> 3))] |= static_cast<uint8_t>(0x80u >> (at & 7));
      }
    }
  }
  return glyph;
}

}  // namespace platform::gdi
