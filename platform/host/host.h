// The one contract between the platform and the machine it runs on. A host moves pixels,
// events, time and samples; it knows nothing of windows, messages or handles.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// A message box that the platform cannot yet draw as a dialog of its own.
struct MessageBoxRequest {
  std::string owner;    // class name of the owner window, empty for none
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  uint32_t style = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // Called when a program opens a message box; returns only once it is answered, with
  // the number of the button that closed it (1 = OK).
  virtual int message_box(const MessageBoxRequest& request) = 0;
};

// The host that the platform talks to. Until one is installed, a headless host answers.
Host& Current();
void Install(Host* host);  // nullptr goes back to the built-in headless host

}  // namespace host
