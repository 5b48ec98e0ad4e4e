// dibtool's host: every message box is one line on standard error, answered OK at once.
// dibtool draws nothing on a screen and waits for nothing.
#pragma once

#include "host/headless/headless_host.h"

class StderrHost : public host::HeadlessHost {
 public:
  int message_box(const host::MessageBoxRequest& request) override;
};
