// How many screen pixels a pixel of the platform's screen takes on the desktop: 1 at the
// densities the era's programs were drawn for (96 dots per inch), 2 at 192 and so on, so that
// dialogs keep their size on a high-density display and stay crisp.
#pragma once

#include <optional>
#include <string_view>

namespace host {

// The "Xft.dpi" value of an X resource database (the text of RESOURCE_MANAGER), where X11
// desktops say how dense the display is.
std::optional<float> XftDpiOf(std::string_view resources);
// The nearest whole scale to `dpi` / 96, at least 1.
int ScaleForDpi(float dpi);
// The display's density as the desktop reports it: Xft.dpi on X11, else what SDL reads from
// the display; nothing when neither tells. Call with SDL's video initialised.
std::optional<float> DesktopDpi();

}  // namespace host
