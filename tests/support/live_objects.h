// What USER and GDI keep alive at a moment, so that a test can check that a dialog or a
// message box left nothing behind once it closed.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gdi_diagnostics.h"
#include "platform/user_diagnostics.h"

namespace testing_support {

struct LiveObjects {
  std::size_t windows = platform::LiveWindowCount();
  std::size_t window_dcs = platform::LiveWindowDCCount();
  std::size_t carets = platform::LiveCaretCount();
  std::size_t timers = platform::LiveTimerCount();
  std::size_t dcs = platform::LiveGdiObjects(platform::GdiKind::dc);
  std::size_t fonts = platform::LiveGdiObjects(platform::GdiKind::font);
  std::size_t brushes = platform::LiveGdiObjects(platform::GdiKind::brush);
  std::size_t pens = platform::LiveGdiObjects(platform::GdiKind::pen);

  // The kinds of which more are alive now than `before`, as "window font ..."; empty if none.
  std::string GrownSince(const LiveObjects& before) const {
    std::string grown;
    const auto check = [&](std::size_t now, std::size_t then, const char* kind) {
      if (now > then) grown += std::string(grown.empty() ? "" : " ") + kind;
    };
    check(windows, before.windows, "window");
    check(window_dcs, before.window_dcs, "window-DC");
    check(carets, before.carets, "caret");
    check(timers, before.timers, "timer");
    check(dcs, before.dcs, "DC");
    check(fonts, before.fonts, "font");
    check(brushes, before.brushes, "brush");
    check(pens, before.pens, "pen");
    return grown;
  }
};

}  // namespace testing_support
