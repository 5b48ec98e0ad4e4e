// The host of tests and scripted runs: everything happens in memory and is recorded.
#pragma once

#include <vector>

#include "host/host.h"

namespace host {

class HeadlessHost : public Host {
 public:
  int message_box(const MessageBoxRequest& request) override;

  const std::vector<MessageBoxRequest>& message_boxes() const { return message_boxes_; }
  void clear_message_boxes() { message_boxes_.clear(); }

 private:
  std::vector<MessageBoxRequest> message_boxes_;
};

}  // namespace host
