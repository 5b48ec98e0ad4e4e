// dibtool's host: every message box is one line on standard error, answered OK at once.
#pragma once

#include "host/host.h"

class StderrHost : public host::Host {
 public:
  int message_box(const host::MessageBoxRequest& request) override;
  int boxes_shown() const { return boxes_shown_; }

 private:
  int boxes_shown_ = 0;
};
