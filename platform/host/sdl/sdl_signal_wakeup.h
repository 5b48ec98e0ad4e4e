// The end signals reach the SDL host as themselves, never as SDL_QUIT, which SDL's own
// handlers would make of them and which a closed window makes too: a protected saver refuses
// a close but ends on SIGTERM. Their handler may not touch SDL, so a thread hears of them
// through a pipe and wakes the host's wait with an event of its own.
#pragma once

#include <thread>

namespace host {

class SdlSignalWakeup {
 public:
  SdlSignalWakeup();   // listens from now on (needs SDL's events running)
  ~SdlSignalWakeup();  // stops listening and waits for the thread's end
  SdlSignalWakeup(const SdlSignalWakeup&) = delete;
  SdlSignalWakeup& operator=(const SdlSignalWakeup&) = delete;

 private:
  void listen();

  int read_fd_ = -1;
  int write_fd_ = -1;
  std::thread thread_;
};

}  // namespace host
