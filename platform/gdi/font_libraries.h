// FreeType and fontconfig, loaded when the first font is realized rather than linked: a
// program that draws no text (dibtool reporting on an image) starts without them and the
// libraries they pull in.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::gdi {

struct FreeTypeCalls {
  decltype(&::FT_Init_FreeType) Init_FreeType;
  decltype(&::FT_Done_FreeType) Done_FreeType;
  decltype(&::FT_New_Face) New_Face;
  decltype(&::FT_Done_Face) Done_Face;
  decltype(&::FT_Select_Charmap) Select_Charmap;
  decltype(&::FT_Set_Transform) Set_Transform;
  decltype(&::FT_Set_Pixel_Sizes) Set_Pixel_Sizes;
  decltype(&::FT_Select_Size) Select_Size;
  decltype(&::FT_Get_Char_Index) Get_Char_Index;
  decltype(&::FT_Load_Glyph) Load_Glyph;
  decltype(&::FT_Render_Glyph) Render_Glyph;
};

struct FontconfigCalls {
  decltype(&::FcInit) Init;
  decltype(&::FcFini) Fini;
  decltype(&::FcPatternCreate) PatternCreate;
  decltype(&::FcPatternDestroy) PatternDestroy;
  decltype(&::FcPatternAddString) PatternAddString;
  decltype(&::FcPatternAddInteger) PatternAddInteger;
  decltype(&::FcPatternAddBool) PatternAddBool;
  decltype(&::FcPatternGetString) PatternGetString;
  decltype(&::FcPatternGetInteger) PatternGetInteger;
  decltype(&::FcConfigSubstitute) ConfigSubstitute;
  decltype(&::FcDefaultSubstitute) DefaultSubstitute;
  decltype(&::FcFontMatch) FontMatch;
};

// The library's calls, loaded on the first request; nullptr where this machine lacks it
// (then no face is found and text draws nothing, as without a font file).
const FreeTypeCalls* FreeType();
const FontconfigCalls* Fontconfig();

}  // namespace platform::gdi
