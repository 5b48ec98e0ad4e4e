/*
 * Turns the words a user or a daemon gives the saver into a SaverOptions, and writes the help for
 * them. A word first goes through SaverOptionName, which brings it to its two-dash form;
 * SaverOptionTakesValue and ApplySaverOption then look that form up again in two tables, the
 * hosted options here and the saver's settings table. Nothing is kept between calls: results go
 * into the caller's SaverOptions, and problems come back as text. HostedTargetOf later settles
 * which window the parsed options mean.
 */
#include "app/saver_options.h"

#include <charconv>

#include "saver/settings_schema.h"

namespace app {
namespace {

// The options of the window a daemon hands over; the settings' options are the rows of
// the saver's settings table.
// clang-format off
constexpr HostedOption kHostedOptions[] = {
    {"--root", "", "the root window, or the window in $XSCREENSAVER_WINDOW when that is set"},
    {"--window-id", "ID", "the X11 window ID (decimal, or hexadecimal after 0x)"},
};
// clang-format on

// The setting whose option is `name`, and whether `name` is its "--no-" form.
const SAVERSETTING* FindSetting(std::string_view name, bool* negated) {
  // Rows without an option cannot be set from the command line. A flag's option "--abc" is also
  // found as "--no-abc"; substr(2) drops the two dashes before the new prefix goes on. *negated is
  // rewritten for each row tried, so it has a meaning only when a row is returned.
  for (const SAVERSETTING& setting : aSaverSettings) {
    if (setting.lpszOption == nullptr) continue;
    const std::string_view option = setting.lpszOption;
    *negated = setting.nKind == SETTING_FLAG && name == "--no-" + std::string(option.substr(2));
    if (name == option || *negated) return &setting;
  }
  return nullptr;
}

const HostedOption* FindHosted(std::string_view name) {
  for (const HostedOption& option : kHostedOptions)
    if (option.name == name) return &option;
  return nullptr;
}

std::optional<long> ParseDecimal(std::string_view text) {
  long value = 0;
  // from_chars takes a minus sign but no leading blank or plus, and it stops at the first
  // character that is no digit. Comparing `end` with the end of the text therefore refuses "12px",
  // while "-5" passes.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Stores a setting's value in its field of the overrides.
void Store(SettingOverrides& settings, const SAVERSETTING& setting, long value) {
  const auto number = static_cast<int16_t>(value);
  // The row's place in aSaverSettings selects the field, so `setting` must be a reference into
  // that table, not a copy, and the SETTING_ constants must match the order of its rows. The casts
  // to 16 bits rely on the range that ApplyNumber has checked; flags arrive as 0 or 1.
  switch (&setting - aSaverSettings) {
    case SETTING_SPEED: settings.speed = static_cast<uint16_t>(value); break;
    case SETTING_XPOS: settings.x = number; break;
    case SETTING_YPOS: settings.y = number; break;
    case SETTING_XVELOCITY: settings.velocity = number; break;
    case SETTING_GRAVITY: settings.gravity = number; break;
    case SETTING_SOUND: settings.sound = value != 0; break;
    case SETTING_PAUSE: settings.pause = value != 0; break;
  }
}

// A number of the saver's settings, within the range its row gives.
std::string ApplyNumber(SettingOverrides& settings, const SAVERSETTING& setting, std::string_view text) {
  const std::optional<long> number = ParseDecimal(text);
  // Both ends of the range are allowed values.
  if (!number || *number < setting.lLow || *number > setting.lHigh)
    return std::string(setting.lpszOption) + " wants a whole number from " + std::to_string(setting.lLow) + " to " +
           std::to_string(setting.lHigh) + ", not '" + std::string(text) + "'";
  Store(settings, setting, *number);
  return {};
}

// "  --speed MS          TEXT": the column of the help texts.
std::string HelpLine(std::string word, const std::string& text) {
  constexpr std::size_t kColumn = 22;
  word = "  " + word;
  // "--speed MS" with its indent takes 12 characters and is padded to 22. A word that fills the
  // column would touch its text, so the text moves to a line of its own.
  if (word.size() >= kColumn) return word + "\n" + std::string(kColumn, ' ') + text + "\n";
  word.resize(kColumn, ' ');
  return word + text + "\n";
}

}  // namespace

std::span<const HostedOption> HostedOptions() { return kHostedOptions; }

// A field that was given counts even when its value is 0 or false, since a filled optional differs
// from an empty one.
bool SettingOverrides::any() const { return *this != SettingOverrides{}; }

std::optional<std::string> SaverOptionName(std::string_view arg) {
  if (!arg.starts_with("-")) return std::nullopt;
  // "-root" becomes "--root", and a word that has two dashes already stays as it is, so the tables
  // need one spelling.
  const std::string name = arg.starts_with("--") ? std::string(arg) : "-" + std::string(arg);
  bool negated = false;
  if (FindHosted(name) == nullptr && FindSetting(name, &negated) == nullptr) return std::nullopt;
  return name;
}

bool SaverOptionTakesValue(std::string_view name) {
  bool negated = false;
  // The hosted options are looked up first here; an unknown name gives false, just as a flag does.
  if (const HostedOption* hosted = FindHosted(name)) return !hosted->argument.empty();
  const SAVERSETTING* setting = FindSetting(name, &negated);
  return setting != nullptr && setting->nKind != SETTING_FLAG;
}

// Expects a name that SaverOptionName returned: one found in neither table would end in the flag
// branch and change nothing. An option given twice keeps its last value.
std::string ApplySaverOption(SaverOptions& options, std::string_view name, std::optional<std::string_view> value) {
  if (!SaverOptionTakesValue(name)) {
    if (value) return std::string(name) + " takes no value";
    bool negated = false;
    if (name == "--root")
      options.root = true;
    else if (const SAVERSETTING* setting = FindSetting(name, &negated))
      Store(options.settings, *setting, negated ? 0 : 1);
    return {};
  }
  if (!value || value->empty()) return std::string(name) + " wants a value";
  if (name == "--window-id") {
    options.window_id = ParseWindowId(*value);
    if (!options.window_id)
      return std::string(name) + " wants a window's id (decimal, or hexadecimal after 0x), not '" +
             std::string(*value) + "'";
    return {};
  }
  bool negated = false;
  // Not null here: SaverOptionTakesValue said yes and "--window-id" is dealt with, which leaves a
  // setting that is no flag.
  const SAVERSETTING* setting = FindSetting(name, &negated);
  if (setting->nKind == SETTING_TEXT) {
    // Kept as typed; whether the file exists and its name fits is checked in InstallSaverSettings.
    options.settings.image = std::filesystem::path(*value);
    return {};
  }
  return ApplyNumber(options.settings, *setting, *value);
}

std::optional<uint64_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    // from_chars knows no "0x" prefix, even in base 16. "0x1A" is read as "1A" and gives 26; a
    // bare "0x" leaves an empty text, which is refused below.
    text.remove_prefix(2);
    base = 16;
  }
  uint64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || id == 0 || id > 0xFFFFFFFFu)
    return std::nullopt;
  return id;
}

HostedTarget HostedTargetOf(const SaverOptions& options, const char* xscreensaver_window) {
  if (options.window_id) return {options.window_id, {}};
  // An empty variable counts as unset, and the result without id or error means the root window.
  if (xscreensaver_window == nullptr || *xscreensaver_window == '\0') return {};
  HostedTarget target{ParseWindowId(xscreensaver_window), {}};
  if (!target.window_id)
    target.error = std::string("XSCREENSAVER_WINDOW is '") + xscreensaver_window + "', which is no window's id";
  return target;
}

std::string SaverUsage() {
  std::string usage =
      "The saver in a window that a screen-saver daemon hands over (then the command tail may be left out):\n";
  for (const HostedOption& option : kHostedOptions) {
    // The table holds the two-dash form; dropping one character gives the single-dash form printed
    // before it.
    const std::string single = std::string(option.name.substr(1));
    const std::string argument = option.argument.empty() ? "" : " " + std::string(option.argument);
    usage += HelpLine(single + argument + ", " + std::string(option.name) + argument, std::string(option.help));
  }
  usage +=
      "Settings for this run of the saver, in place of control.ini's (which stays as it is), with one dash or two:\n";
  for (const SAVERSETTING& setting : aSaverSettings) {
    if (setting.lpszOption == nullptr) continue;
    const std::string option = setting.lpszOption;
    std::string word = option, text = setting.lpszHelp;
    if (setting.nKind == SETTING_FLAG) {
      word += ", --no-" + option.substr(2);
      text += std::string(" (") + (setting.wDefault != 0 ? "on" : "off") + ")";
    } else if (setting.nKind == SETTING_TEXT) {
      word += " " + std::string(setting.lpszArgument);
    } else {
      word += " " + std::string(setting.lpszArgument);
      // Numbers end with their range and, in brackets, their default, as in ", 1 to 10 (5)".
      text += ", " + std::to_string(setting.lLow) + " to " + std::to_string(setting.lHigh) + " (" +
              std::to_string(SettingDefaultValue(&setting)) + ")";
    }
    usage += HelpLine(word, text);
  }
  return usage;
}

}  // namespace app
