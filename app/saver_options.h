// The options that a screen-saver daemon, or a user, gives the saver itself: the window to
// draw into (-root, -window-id) and settings that stand in for control.ini's for one run.
// They come with one dash or two, as the daemons' own savers take them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct SettingOverrides {
  std::optional<std::filesystem::path> image;
  std::optional<uint16_t> speed;  // milliseconds between two steps
  std::optional<int16_t> x;
  std::optional<int16_t> y;
  std::optional<int16_t> velocity;
  std::optional<int16_t> gravity;
  std::optional<bool> sound;
  std::optional<bool> pause;

  bool any() const;
  bool operator==(const SettingOverrides&) const = default;
};

struct SaverOptions {
  bool root = false;                  // -root: the root window, or $XSCREENSAVER_WINDOW
  std::optional<uint64_t> window_id;  // -window-id ID
  SettingOverrides settings;

  bool hosted() const { return root || window_id.has_value(); }
  bool operator==(const SaverOptions&) const = default;
};

// The option's name with two dashes when `arg` (up to any '=') names one of these options,
// spelt with one dash or two.
std::optional<std::string> SaverOptionName(std::string_view arg);
bool SaverOptionTakesValue(std::string_view name);
// Applies the option `name` (as SaverOptionName gives it) with `value` where it takes one;
// returns an error text, empty when it is good.
std::string ApplySaverOption(SaverOptions& options, std::string_view name, std::optional<std::string_view> value);

// An X11 window id: decimal, or hexadecimal after 0x; not 0, at most 32 bits.
std::optional<uint64_t> ParseWindowId(std::string_view text);

// The window a hosted saver draws into: -window-id's, else (with -root) the one that
// $XSCREENSAVER_WINDOW names (`xscreensaver_window`, null when unset), else the root window
// (no id). `error` tells of a variable that names no window.
struct HostedTarget {
  std::optional<uint64_t> window_id;
  std::string error;
};
HostedTarget HostedTargetOf(const SaverOptions& options, const char* xscreensaver_window);

// The options of the window a daemon hands over, each with one dash or two.
struct HostedOption {
  std::string_view name;      // "--window-id"
  std::string_view argument;  // "ID"; empty for a flag
  std::string_view help;
};
std::span<const HostedOption> HostedOptions();

// The help of the saver's options, made of the hosted options and the settings table.
std::string SaverUsage();

}  // namespace app
