#include "host/headless/headless_host.h"

namespace host {

int HeadlessHost::message_box(const MessageBoxRequest& request) {
  message_boxes_.push_back(request);
  return 1;  // every box is answered with OK at once
}

}  // namespace host
