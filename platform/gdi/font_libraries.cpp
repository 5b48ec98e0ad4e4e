/*
 * Opens FreeType and fontconfig at run time and hands out tables of pointers to their functions.
 * Each accessor fills its table on the first call and returns the same answer from then on. The
 * answer is null when the library or one of the listed symbols is missing, so callers test it
 * before using the table.
 */
#include "gdi/font_libraries.h"

#include <dlfcn.h>

namespace platform::gdi {
namespace {

// Looks up each call in the library `handle`; false when one is missing.
class Binder {
 public:
  explicit Binder(void* handle) : handle_(handle) {}
  template <typename Call>
  void operator()(Call& call, const char* name) {
    // A null handle must not reach dlsym, where it can mean a search of the libraries already
    // loaded; every lookup then yields null instead.
    void* symbol = handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
    call = reinterpret_cast<Call>(symbol);
    // One missing symbol keeps this false, whatever later lookups find.
    complete_ = complete_ && symbol != nullptr;
  }
  bool complete() const { return complete_; }

 private:
  void* handle_;
  bool complete_ = true;
};

// Loaded for the rest of the process: faces and patterns live until exit.
void* Open(const char* soname) { return ::dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

}  // namespace

const FreeTypeCalls* FreeType() {
  // The initialiser runs once, even with several threads calling, and a failure is kept too:
  // loading is not tried again.
  static const FreeTypeCalls* const loaded = [] {
    // Static, because the pointer returned outlives the lambda.
    static FreeTypeCalls calls;
    Binder bind(Open(QUARLE_FREETYPE_SONAME));
    bind(calls.Init_FreeType, "FT_Init_FreeType");
    bind(calls.Done_FreeType, "FT_Done_FreeType");
    bind(calls.New_Face, "FT_New_Face");
    bind(calls.Done_Face, "FT_Done_Face");
    bind(calls.Select_Charmap, "FT_Select_Charmap");
    bind(calls.Set_Transform, "FT_Set_Transform");
    bind(calls.Set_Pixel_Sizes, "FT_Set_Pixel_Sizes");
    bind(calls.Select_Size, "FT_Select_Size");
    bind(calls.Get_Char_Index, "FT_Get_Char_Index");
    bind(calls.Load_Glyph, "FT_Load_Glyph");
    bind(calls.Render_Glyph, "FT_Render_Glyph");
    // All or nothing: with ten of the eleven symbols found the result is still null, so a non-null
    // table has no null entries.
    return bind.complete() ? &calls : nullptr;
  }();
  return loaded;
}

const FontconfigCalls* Fontconfig() {
  // Loaded independently of FreeType, so either table may be null while the other is usable.
  static const FontconfigCalls* const loaded = [] {
    static FontconfigCalls calls;
    Binder bind(Open(QUARLE_FONTCONFIG_SONAME));
    bind(calls.Init, "FcInit");
    bind(calls.Fini, "FcFini");
    bind(calls.PatternCreate, "FcPatternCreate");
    bind(calls.PatternDestroy, "FcPatternDestroy");
    bind(calls.PatternAddString, "FcPatternAddString");
    bind(calls.PatternAddInteger, "FcPatternAddInteger");
    bind(calls.PatternAddBool, "FcPatternAddBool");
    bind(calls.PatternGetString, "FcPatternGetString");
    bind(calls.PatternGetInteger, "FcPatternGetInteger");
    bind(calls.ConfigSubstitute, "FcConfigSubstitute");
    bind(calls.DefaultSubstitute, "FcDefaultSubstitute");
    bind(calls.FontMatch, "FcFontMatch");
    return bind.complete() ? &calls : nullptr;
  }();
  return loaded;
}

}  // namespace platform::gdi
