/*
 * Recognises the saver's own options, checks their values and stores them in SaverOptions. One
 * table lists the names with two dashes and whether each takes a value. SaverOptionName brings an
 * argument into that spelling, and the functions that look up or apply an option expect it so.
 * HostedTargetOf works later, on the finished options and the environment, to choose the window.
 */
#include "app/saver_options.h"

#include <array>
#include <charconv>

namespace app {
namespace {

// A new entry also needs its branch in ApplyFlag, ApplyNumber or ApplySaverOption, or the option
// is accepted without effect.
struct OptionName {
  std::string_view name;
  bool takes_value;
};

// clang-format off
constexpr std::array<OptionName, 12> kOptions = {{
    {"--root", false},      {"--window-id", true},
    {"--image", true},      {"--speed", true},      {"--x", true},         {"--y", true},
    {"--velocity", true},   {"--gravity", true},
    {"--sound", false},     {"--no-sound", false},  {"--pause", false},    {"--no-pause", false},
}};
// clang-format on

const OptionName* FindOption(std::string_view name) {
  for (const OptionName& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

// Takes a leading minus but no plus or blank, and nothing behind the digits.
std::optional<long> ParseDecimal(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A number of the saver's settings: `low` to `high`, as the saver's own 16 bits hold it.
std::string ParseSetting(std::string_view name, std::string_view text, long low, long high, long* value) {
  // The range is checked while the number is still a long: 40000 for --x is refused here, where a
  // cast to 16 bits would turn it into -25536. On an error `value` is left alone.
  const std::optional<long> number = ParseDecimal(text);
  if (!number || *number < low || *number > high)
    return std::string(name) + " wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", not '" + std::string(text) + "'";
  *value = *number;
  return {};
}

std::string ApplyNumber(SettingOverrides& settings, std::string_view name, std::string_view text) {
  long value = 0;
  // The speed is the one unsigned setting; the other numbers share the signed range.
  if (name == "--speed") {
    std::string error = ParseSetting(name, text, 0, 65535, &value);
    if (error.empty()) settings.speed = static_cast<uint16_t>(value);
    return error;
  }
  std::string error = ParseSetting(name, text, -32768, 32767, &value);
  if (!error.empty()) return error;
  const auto number = static_cast<int16_t>(value);
  if (name == "--x") settings.x = number;
  if (name == "--y") settings.y = number;
  if (name == "--velocity") settings.velocity = number;
  if (name == "--gravity") settings.gravity = number;
  return {};
}

void ApplyFlag(SaverOptions& options, std::string_view name) {
  if (name == "--root") options.root = true;
  // Both spellings write the same field, so the last one given wins. "--no-sound" stores false
  // instead of leaving the field unset, since an unset field lets control.ini decide.
  if (name == "--sound" || name == "--no-sound") options.settings.sound = name == "--sound";
  if (name == "--pause" || name == "--no-pause") options.settings.pause = name == "--pause";
}

}  // namespace

// A setting counts as soon as it is given, even with its default value: an optional that holds
// something differs from an empty one.
bool SettingOverrides::any() const { return *this != SettingOverrides{}; }

std::optional<std::string> SaverOptionName(std::string_view arg) {
  if (!arg.starts_with("-")) return std::nullopt;
  // "-root" becomes "--root", while "--root" is kept. "-s" becomes "--s", which the table lacks,
  // so it is left to the command tail.
  const std::string name = arg.starts_with("--") ? std::string(arg) : "-" + std::string(arg);
  if (FindOption(name) == nullptr) return std::nullopt;
  return name;
}

// An unknown name gives false, the same as a flag.
bool SaverOptionTakesValue(std::string_view name) {
  const OptionName* option = FindOption(name);
  return option != nullptr && option->takes_value;
}

std::string ApplySaverOption(SaverOptions& options, std::string_view name, std::optional<std::string_view> value) {
  // A flag refuses even an empty value: "--root=" arrives with a value that is set but empty.
  if (!SaverOptionTakesValue(name)) {
    if (value) return std::string(name) + " takes no value";
    ApplyFlag(options, name);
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
  if (name == "--image") {
    options.settings.image = std::filesystem::path(*value);
    return {};
  }
  return ApplyNumber(options.settings, name, *value);
}

std::optional<uint64_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    // from_chars does not know the prefix even in base 16, so it has to go first: "0x1A" leaves
    // "1A", which is 26. A bare "0x" leaves nothing and is refused.
    text.remove_prefix(2);
    base = 16;
  }
  // 64 bits leave room to read 4294967296 and refuse it as too big for an id.
  uint64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || id == 0 || id > 0xFFFFFFFFu)
    return std::nullopt;
  return id;
}

// Meant for options that are hosted(): it does not look at `root` itself.
HostedTarget HostedTargetOf(const SaverOptions& options, const char* xscreensaver_window) {
  if (options.window_id) return {options.window_id, {}};
  if (xscreensaver_window == nullptr || *xscreensaver_window == '\0') return {};
  HostedTarget target{ParseWindowId(xscreensaver_window), {}};
  // A bad variable leaves the id unset, just as the root window does, so a caller must check
  // `error` before using the target.
  if (!target.window_id)
    target.error = std::string("XSCREENSAVER_WINDOW is '") + xscreensaver_window + "', which is no window's id";
  return target;
}

// The ranges repeat those in ApplyNumber and must change with them.
const char kSaverUsage[] =
    "The saver in a window that a screen-saver daemon hands over (then the command tail may be left out):\n"
    "  -root, --root       the root window, or the window in $XSCREENSAVER_WINDOW when that is set\n"
    "  -window-id ID       the X11 window ID (decimal or 0x hexadecimal)\n"
    "Settings for this run of the saver, in place of control.ini's (which stays as it is):\n"
    "  --image FILE        the BMP image to show\n"
    "  --speed MS          milliseconds between two steps, 0 to 65535 (control.ini's default 50)\n"
    "  --x N, --y N        where the image starts, -32768 to 32767 (-110, 0)\n"
    "  --velocity N        pixels sideways at each step, -32768 to 32767 (5)\n"
    "  --gravity N         what each step adds to the falling speed, -32768 to 32767 (3)\n"
    "  --sound, --no-sound     the bounce sound (on)\n"
    "  --pause, --no-pause     the pause at the bottom (on)\n";

}  // namespace app
