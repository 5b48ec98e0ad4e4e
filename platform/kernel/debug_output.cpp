// OutputDebugString: what a program tells whoever watches it, which here is the run's trace.
#include "platform/text_encoding.h"
#include "platform/trace.h"
#include "win16/kernel.h"

void OutputDebugString(LPCSTR text) {
  if (text == nullptr) return;
  std::string_view line(text);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  platform::trace::Event("debug", {{"text", platform::Cp1252ToUtf8(line)}});
}
