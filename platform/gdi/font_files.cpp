// The font mapper: the face names of the time map to the three families of free faces that
// the setup installs; fontconfig finds their files unless a test has pinned them. Where the
// sans family has a bitmap face of the very size asked for, that face draws it.
#include "gdi/font_files.h"

#include "gdi/bitmap_strikes.h"

#include <array>
#include <cstring>
#include <map>
#include <string_view>

#include "gdi/font_libraries.h"
#include "platform/gdi_diagnostics.h"
#include "platform/text_encoding.h"

namespace platform::gdi {
namespace {

// The pixel size that lfHeight 0 asks for: 8 points at 96 dpi.
constexpr int kDefaultEm = 11;

struct Family {
  FontFamily family;
  const char* fontconfig_name;
};

constexpr std::array<Family, 3> kFamilies{{
    {FontFamily::sans, "Liberation Sans"},
    {FontFamily::serif, "Liberation Serif"},
    {FontFamily::mono, "Liberation Mono"},
}};

struct FaceName {
  const char* name;
  FontFamily family;
};

// Names a program of the time may ask for; any other name goes by the pitch and family.
constexpr std::array<FaceName, 15> kFaceNames{{
    {"Helv", FontFamily::sans},
    {"MS Sans Serif", FontFamily::sans},
    {"System", FontFamily::sans},
    {"Arial", FontFamily::sans},
    {"Helvetica", FontFamily::sans},
    {"Small Fonts", FontFamily::sans},
    {"Tms Rmn", FontFamily::serif},
    {"MS Serif", FontFamily::serif},
    {"Times New Roman", FontFamily::serif},
    {"Roman", FontFamily::serif},
    {"Courier", FontFamily::mono},
    {"Courier New", FontFamily::mono},
    {"Fixedsys", FontFamily::mono},
    {"Terminal", FontFamily::mono},
    {"Modern", FontFamily::mono},
}};

struct Pins {
  std::map<FontFamily, std::array<std::string, 2>> files;  // regular, bold
  unsigned generation = 0;
};

Pins& ThePins() {
  static Pins pins;
  return pins;
}

FontFamily FamilyOf(const LOGFONT& logfont) {
  const std::string_view face(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
  for (const FaceName& known : kFaceNames)
    if (EqualIgnoringCase(face, known.name)) return known.family;
  if ((logfont.lfPitchAndFamily & 0x03) == FIXED_PITCH || (logfont.lfPitchAndFamily & 0xF0) == FF_MODERN)
    return FontFamily::mono;
  if ((logfont.lfPitchAndFamily & 0xF0) == FF_ROMAN) return FontFamily::serif;
  return FontFamily::sans;
}

bool IsBold(const LOGFONT& logfont) { return logfont.lfWeight >= 600; }

// Asks fontconfig for the family's face in this weight and slant; the file it gives may be
// upright or regular where the family has no such face.
FontFile Lookup(FontFamily family, bool bold, bool italic) {
  // Its configuration is loaded once and given back at exit, so that no leak check trips.
  static const struct Configuration {
    const FontconfigCalls* fc = Fontconfig();
    bool ready = fc != nullptr && fc->Init() == FcTrue;
    ~Configuration() {
      if (ready) fc->Fini();
    }
  } configuration;
  if (!configuration.ready) return {};
  const FontconfigCalls& fc = *configuration.fc;
  const char* name = kFamilies[static_cast<std::size_t>(family)].fontconfig_name;
  FcPattern* pattern = fc.PatternCreate();
  fc.PatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  fc.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc.PatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  fc.PatternAddBool(pattern, FC_SCALABLE, FcTrue);
  fc.ConfigSubstitute(nullptr, pattern, FcMatchPattern);
  fc.DefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.FontMatch(nullptr, pattern, &result);
  fc.PatternDestroy(pattern);
  FontFile found;
  if (match == nullptr) return found;
  FcChar8* file = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  if (fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    found.path = reinterpret_cast<const char*>(file);
    if (fc.PatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    fc.PatternGetInteger(match, FC_WEIGHT, 0, &weight);
    fc.PatternGetInteger(match, FC_SLANT, 0, &slant);
    found.bold = weight >= FC_WEIGHT_DEMIBOLD;
    found.italic = slant != FC_SLANT_ROMAN;
  }
  fc.PatternDestroy(match);
  return found;
}

}  // namespace

int RequestedEm(const LOGFONT& logfont) {
  if (logfont.lfHeight == 0) return kDefaultEm;
  return logfont.lfHeight < 0 ? -logfont.lfHeight : 0;
}

FontFile FindFontFile(const LOGFONT& logfont) {
  const int em = RequestedEm(logfont);
  // A strike cannot be slanted or widened: those sizes take the outline face.
  if (em > 0 && logfont.lfItalic == 0 && logfont.lfWidth == 0)
    if (const std::optional<Strike> strike = FindStrike(FamilyOf(logfont), em, IsBold(logfont)))
      return {strike->path, 0, strike->bold, false, true};
  return FindScalableFontFile(logfont);
}

FontFile FindScalableFontFile(const LOGFONT& logfont) {
  const FontFamily family = FamilyOf(logfont);
  const bool bold = IsBold(logfont);
  const Pins& pins = ThePins();
  if (auto pinned = pins.files.find(family); pinned != pins.files.end()) {
    // A pinned family has no slanted face: slant is always made, and so is boldness
    // when no bold file was pinned.
    const auto& [regular, bold_file] = pinned->second;
    if (bold && !bold_file.empty()) return {bold_file, 0, true, false};
    return {regular, 0, false, false};
  }
  static std::map<std::array<bool, 2>, FontFile> known[kFamilies.size()];
  auto& cache = known[static_cast<std::size_t>(family)];
  const std::array<bool, 2> key{bold, logfont.lfItalic != 0};
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, Lookup(family, key[0], key[1])).first;
  return found->second;
}

unsigned FontMapperGeneration() { return ThePins().generation + StrikePinGeneration(); }

}  // namespace platform::gdi

namespace platform {

void PinFontFiles(FontFamily family, const std::string& regular, const std::string& bold) {
  gdi::Pins& pins = gdi::ThePins();
  if (regular.empty() && bold.empty())
    pins.files.erase(family);
  else
    pins.files[family] = {regular.empty() ? bold : regular, bold};
  ++pins.generation;
}

std::string FontFileFor(const LOGFONT& logfont) { return gdi::FindFontFile(logfont).path; }

}  // namespace platform
