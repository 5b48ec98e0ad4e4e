// GetSystemMetrics.
#include "platform/screen.h"
#include "user/frame.h"
#include "win16/user.h"

namespace {

// Answers from three sources: the current screen, the frame measures of frame.h and the constants
// here. The screen is asked at each call, so a new size shows at once.
constexpr INT kIconSize = 32;
constexpr INT kCursorSize = 32;

}  // namespace

INT GetSystemMetrics(INT index) {
  switch (index) {
    case SM_CXSCREEN: return static_cast<INT>(platform::ScreenWidth());
    case SM_CYSCREEN: return static_cast<INT>(platform::ScreenHeight());
    case SM_CYCAPTION: return platform::user::kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return platform::user::kBorderWidth;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return platform::user::kDialogFrameWidth;
    case SM_CXICON:
    case SM_CYICON: return kIconSize;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return kCursorSize;
    case SM_PENWINDOWS: return 0;  // there is no pen extension
    // An index without a case gives 0, which callers cannot tell from a metric that is 0.
    default: return 0;
  }
}
