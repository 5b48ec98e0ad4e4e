// MessageBox: handed to the host, which shows or records it and gives the answer.
#include "host/host.h"
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "win16/user.h"

INT MessageBox(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT style) {
  host::MessageBoxRequest request;
  request.text = platform::Cp1252ToUtf8(text ? text : "");
  request.caption = platform::Cp1252ToUtf8(caption ? caption : "Error");
  request.style = style;
  platform::trace::Event("box", {{"owner", nullptr},
                                 {"caption", request.caption},
                                 {"text", request.text},
                                 {"style", static_cast<int64_t>(style)}});
  return static_cast<INT>(host::Current().message_box(request));
}
