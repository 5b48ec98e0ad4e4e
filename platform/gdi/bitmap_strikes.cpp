// The strikes come from the files a test pinned, else from the X bitmap fonts that Debian
// installs (xfonts-100dpi, xfonts-75dpi): their Helvetica stands for the sans family, at the
// sizes the dialogs and the system font use. Each file is opened once to learn its size.
#include "gdi/bitmap_strikes.h"

#include <filesystem>
#include <map>

#include "gdi/font_libraries.h"

namespace platform::gdi {
namespace {

constexpr const char* kSearchFolders[] = {"/usr/share/fonts/X11/100dpi", "/usr/share/fonts/X11/75dpi"};
// Helvetica, upright, regular and bold, in the Unicode encoding.
constexpr const char* kSansNames[] = {"helvR08", "helvR10", "helvR12", "helvR14", "helvR18", "helvR24",
                                      "helvB08", "helvB10", "helvB12", "helvB14", "helvB18", "helvB24"};

struct StrikePins {
  std::map<FontFamily, std::vector<std::string>> files;
  unsigned generation = 0;
};

StrikePins& ThePins() {
  static StrikePins pins;
  return pins;
}

std::optional<Strike> ReadStrike(const std::string& path) {
  const FreeTypeCalls* freetype = FreeType();
  FT_Library library = nullptr;
  if (freetype == nullptr || freetype->Init_FreeType(&library) != 0) return std::nullopt;
  std::optional<Strike> strike;
  FT_Face face = nullptr;
  if (freetype->New_Face(library, path.c_str(), 0, &face) == 0) {
    if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes == 1)
      strike = Strike{path, static_cast<int>((face->available_sizes[0].y_ppem + 32) >> 6),
                      (face->style_flags & FT_STYLE_FLAG_BOLD) != 0};
    freetype->Done_Face(face);
  }
  freetype->Done_FreeType(library);
  return strike;
}

std::vector<std::string> InstalledFiles(FontFamily family) {
  std::vector<std::string> files;
  if (family != FontFamily::sans) return files;
  for (const char* folder : kSearchFolders)
    for (const char* name : kSansNames) {
      const std::filesystem::path file = std::filesystem::path(folder) / (std::string(name) + ".pcf.gz");
      std::error_code error;
      if (std::filesystem::is_regular_file(file, error)) files.push_back(file.string());
    }
  return files;
}

// The strikes in `files`, each list read once.
const std::vector<Strike>& StrikesIn(const std::vector<std::string>& files) {
  static std::map<std::vector<std::string>, std::vector<Strike>> known;
  auto found = known.find(files);
  if (found == known.end()) {
    std::vector<Strike> strikes;
    for (const std::string& file : files)
      if (std::optional<Strike> strike = ReadStrike(file)) strikes.push_back(*strike);
    found = known.emplace(files, std::move(strikes)).first;
  }
  return found->second;
}

// The strikes of a family, looked up before anything is looked for: the installed files are
// looked for when the family is first asked for and again only after a pin changed, so a
// face installed while the program runs is found at its next start, as the outline faces
// that fontconfig finds are (font_files.cpp).
const std::vector<Strike>& StrikesOf(FontFamily family) {
  struct Found {
    unsigned generation = 0;
    const std::vector<Strike>* strikes = nullptr;  // a value of StrikesIn's map, which stays
  };
  static std::map<FontFamily, Found> found;
  Found& of_family = found[family];
  if (of_family.strikes != nullptr && of_family.generation == ThePins().generation) return *of_family.strikes;
  const auto pinned = ThePins().files.find(family);
  of_family.strikes = &StrikesIn(pinned != ThePins().files.end() ? pinned->second : InstalledFiles(family));
  of_family.generation = ThePins().generation;
  return *of_family.strikes;
}

}  // namespace

std::optional<Strike> FindStrike(FontFamily family, int pixel_size, bool bold) {
  for (const Strike& strike : StrikesOf(family))
    if (strike.pixel_size == pixel_size && strike.bold == bold) return strike;  // the first folder wins
  return std::nullopt;
}

unsigned StrikePinGeneration() { return ThePins().generation; }

}  // namespace platform::gdi

namespace platform {

void PinBitmapFontFiles(FontFamily family, const std::vector<std::string>& files) {
  gdi::ThePins().files[family] = files;
  ++gdi::ThePins().generation;
}

void UnpinBitmapFontFiles(FontFamily family) {
  gdi::ThePins().files.erase(family);
  ++gdi::ThePins().generation;
}

}  // namespace platform
