// The settings of one run of the saver, from the command line: they stand in for
// control.ini's values, which stay as they are in the file.
#pragma once

#include <filesystem>
#include <string>

#include "app/saver_options.h"
#include "win16/windows.h"

namespace app {

// Reads the names of the profile file and of the saver's section from the module of
// `hInstance`. A hosted saver never asks for a password (the daemon that hosts it locks the
// screen itself) and, when neither the command line nor control.ini names an image, shows
// the installed sample image. Returns an error text, empty when it is good.
std::string InstallSaverSettings(const SettingOverrides& settings, bool hosted, HINSTANCE hInstance);

// The sample image installed with the program (share/quarle/ beside its bin/ or its
// libexec/xscreensaver/, else where it was to be installed); empty when none is there.
std::filesystem::path InstalledSampleImage();

}  // namespace app
