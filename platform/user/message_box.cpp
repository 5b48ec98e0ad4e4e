// MessageBox: handed to the host, which shows or records it and gives the answer.
#include "host/host.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "user/window_tree.h"
#include "win16/user.h"

INT MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  const platform::user::Window* owner_window = platform::user::FindWindow(owner);
  host::MessageBoxRequest request;
  if (owner_window != nullptr) request.owner = platform::Cp1252ToUtf8(platform::user::ClassOf(*owner_window).name);
  request.text = platform::Cp1252ToUtf8(text ? text : "");
  request.caption = platform::Cp1252ToUtf8(caption ? caption : "Error");
  request.style = style;
  const platform::trace::Value owner_field =
      owner_window != nullptr ? platform::trace::Value{request.owner} : platform::trace::Value{nullptr};
  platform::trace::Event("box", {{"owner", owner_field},
                                 {"caption", request.caption},
                                 {"text", request.text},
                                 {"style", static_cast<int64_t>(style)}});
  return static_cast<INT>(host::Current().message_box(request));
}
