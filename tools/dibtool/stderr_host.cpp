/*
 * Prints caption and text, then returns 1, which is IDOK.
 */
#include "tools/dibtool/stderr_host.h"

#include <cstdio>

int StderrHost::message_box(const host::MessageBoxRequest& request) {
  std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
  return 1;
}
