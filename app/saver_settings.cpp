/*
 * Puts the command line's settings in front of the profile file's values for one run, without
 * writing the file. InstallSaverSettings asks the loaded module for the file, section and key
 * names, then hands each given setting to the platform layer as an override. So the module must be
 * loaded before the call, and the overrides must be in place before the saver's entry runs; the
 * caller clears them afterwards. A hosted run gets further overrides, for the password and, where
 * no image is named, the sample.
 */
#include "app/saver_settings.h"

#include <array>

#include "platform/profile_overrides.h"
#include "platform/program_directory.h"
#include "platform/text_encoding.h"
#include "saver/settings_schema.h"
#include "shell/scrnsave.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The saver keeps its file name in 120 bytes, with the terminating zero.
constexpr std::size_t kMaxFileName = 119;
constexpr const char kSampleImage[] = "beachball.bmp";

// The saver's keys in control.ini.
const char* KeyOf(int nSetting) { return aSaverSettings[nSetting].lpszKey; }

class SectionOverrides {
 public:
  // The names come from the module's string table, so they are the ones the program itself
  // carries.
  explicit SectionOverrides(HINSTANCE hInstance) {
    LoadString(hInstance, IDS_INIFILE, ini_file_, sizeof(ini_file_));
    LoadString(hInstance, IDS_APPNAME, section_, sizeof(section_));
    LoadString(hInstance, IDS_ISPASSWORD, password_key_, sizeof(password_key_));
  }

  void set(const char* key, std::string value) const {
    platform::OverrideProfileValue(ini_file_, section_, key, std::move(value));
  }
  // Numbers as the file holds them: the 16 bits as unsigned decimal text.
  void set_number(const char* key, uint16_t value) const { set(key, std::to_string(value)); }
  void set_flag(const char* key, bool on) const { set(key, on ? "1" : "0"); }
  void turn_off_password() const { set_flag(password_key_, false); }

  bool file_names_image() const {
    char file_name[kMaxFileName + 1] = {};
    // Asks with an empty default, so a missing key and an empty value both count as no image.
    GetPrivateProfileString(section_, KeyOf(SETTING_FILENAME), "", file_name, sizeof(file_name), ini_file_);
    return file_name[0] != '\0';
  }

 private:
  char ini_file_[13] = {};
  char section_[40] = {};
  char password_key_[22] = {};
};

// The image's name as the saver holds it: absolute, since the saver looks for a bare name
// in other places than the current directory, and in Windows-1252.
std::string ImageName(const fs::path& image, std::string* error) {
  // *error must be empty on entry, because the return below takes any text in it as a failure. The
  // error_code overloads keep file system trouble from throwing; a path that cannot be made
  // absolute ends as "no file".
  std::error_code code;
  const fs::path absolute = fs::absolute(image, code).lexically_normal();
  if (!fs::is_regular_file(absolute, code)) {
    *error = "--image: no file " + image.string();
    return {};
  }
  // The length is measured after this conversion, since the saver's buffer holds Windows-1252
  // bytes: an "é" counts as one there, though it takes two in UTF-8.
  const std::optional<std::string> name = platform::Utf8ToCp1252Exactly(absolute.string());
  if (!name) {
    *error = "--image: the saver holds names in Windows-1252, which cannot spell " + absolute.string();
  } else if (name->size() > kMaxFileName) {
    *error = "--image: the saver holds names of at most " + std::to_string(kMaxFileName) + " characters, not " +
             std::to_string(name->size()) + " (" + absolute.string() + ")";
  }
  return error->empty() ? *name : std::string();
}

}  // namespace

fs::path InstalledSampleImage() {
  const fs::path program = platform::ProgramDirectory();
  // Tried in order, the first regular file wins. From /usr/bin the first candidate becomes
  // /usr/share/quarle/beachball.bmp once the ".." is folded away. When the program's directory is
  // unknown no candidate is taken, not even the last.
  const std::array<fs::path, 3> candidates = {
      program / ".." / "share" / "quarle" / kSampleImage,         // bin/quarle
      program / ".." / ".." / "share" / "quarle" / kSampleImage,  // libexec/xscreensaver/quarle
      fs::path(QUARLE_DATADIR) / "quarle" / kSampleImage,
  };
  std::error_code error;
  for (const fs::path& candidate : candidates)
    if (!program.empty() && fs::is_regular_file(candidate, error)) return candidate.lexically_normal();
  return {};
}

std::string InstallSaverSettings(const SettingOverrides& settings, bool hosted, HINSTANCE hInstance) {
  const SectionOverrides section(hInstance);
  std::string error;
  // The image goes first because it alone can fail, and then no override has been set yet.
  if (settings.image) {
    const std::string name = ImageName(*settings.image, &error);
    if (!error.empty()) return error;
    section.set(KeyOf(SETTING_FILENAME), name);
  }
  if (settings.speed) section.set_number(KeyOf(SETTING_SPEED), *settings.speed);
  // Signed values go through uint16_t to become the text the file would hold: -20 is written as
  // 65516.
  if (settings.x) section.set_number(KeyOf(SETTING_XPOS), static_cast<uint16_t>(*settings.x));
  if (settings.y) section.set_number(KeyOf(SETTING_YPOS), static_cast<uint16_t>(*settings.y));
  if (settings.velocity) section.set_number(KeyOf(SETTING_XVELOCITY), static_cast<uint16_t>(*settings.velocity));
  if (settings.gravity) section.set_number(KeyOf(SETTING_GRAVITY), static_cast<uint16_t>(*settings.gravity));
  if (settings.sound) section.set_flag(KeyOf(SETTING_SOUND), *settings.sound);
  if (settings.pause) section.set_flag(KeyOf(SETTING_PAUSE), *settings.pause);
  if (!hosted) return {};
  section.turn_off_password();
  if (!settings.image && !section.file_names_image()) {
    // A daemon's preview must not stay black: the sample, where its name fits the saver.
    const fs::path sample = InstalledSampleImage();
    std::string ignored;
    // A sample that is missing or whose name does not fit is passed over without an error, as the
    // user did not ask for it.
    if (!sample.empty()) {
      const std::string name = ImageName(sample, &ignored);
      if (ignored.empty()) section.set(KeyOf(SETTING_FILENAME), name);
    }
  }
  return {};
}

}  // namespace app
