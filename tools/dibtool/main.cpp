// dibtool: the image library on the command line.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "platform/replacement_file.h"
#include "tools/dibtool/commands.h"
#include "tools/dibtool/library_warnings.h"

namespace {

// dibtool draws nothing on a screen and waits for nothing: its host is a headless one that
// answers each message box itself, OK, once it has written it on standard error. The
// library's warnings are told with the failure they explain, in one line that names the file.
int PrintBox(const host::MessageBoxRequest& request) {
  if (!dibtool::ClaimLibraryBox()) std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
  return host::HeadlessHost::AnswerOk(request);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A file that may grow no further fails the write (EFBIG), which leaves an existing
  // output as it was, instead of ending dibtool half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  platform::RemoveTemporariesOnEndSignals();  // an interrupted write leaves nothing beside its output
  host::HeadlessHost tool_host;
  tool_host.answer_message_boxes(PrintBox);
  host::Install(&tool_host);
  return dibtool::RunCommandLine(args);
}
