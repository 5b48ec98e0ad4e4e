#include "host/sdl/sdl_signal_wakeup.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "host/end_signals.h"

namespace host {

SdlSignalWakeup::SdlSignalWakeup() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;  // then only the next event or timer wakes the wait
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  thread_ = std::thread([this] { listen(); });
  WakeOnEndSignal(write_fd_);
}

SdlSignalWakeup::~SdlSignalWakeup() {
  if (!thread_.joinable()) return;
  WakeOnEndSignal(-1);
  ::close(write_fd_);  // the thread reads the end of the pipe
  thread_.join();
  ::close(read_fd_);
}

void SdlSignalWakeup::listen() {
  for (;;) {
    char byte = 0;
    const ssize_t got = ::read(read_fd_, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;  // nothing to translate: the wait looks at the signal
    SDL_PushEvent(&event);
  }
}

}  // namespace host
