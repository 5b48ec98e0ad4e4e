// The registered window classes, as the windows of USER see them.
#pragma once

#include <string>

#include "win16/user.h"

namespace platform::user {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  INT window_extra = 0;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
};

// The class of that name (without regard to case), preferring the one `instance`
// registered; 0 when there is none.
uint16_t FindWindowClass(LPCSTR name, HINSTANCE instance);
const WindowClass* WindowClassOf(uint16_t handle);
void ResetWindowClasses();

}  // namespace platform::user
