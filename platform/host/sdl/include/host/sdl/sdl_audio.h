// The SDL host's sound: PCM samples handed to an audio callback. A new sound replaces the
// one playing at once; stop() returns only once the callback can no longer read the samples.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "host/host.h"

namespace host {

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio();

  void play(const Sound& sound);
  void stop();
  // Lets the device rest once the sound has played out, so that an idle saver costs nothing.
  void rest_if_done();

 private:
  static void Fill(void* self, Uint8* stream, int length);
  bool open_for(const Sound& sound);
  void close();

  bool unavailable_ = false;  // no audio on this machine: sounds are silent
  SDL_AudioDeviceID device_ = 0;
  Sound format_;  // the sample format the device was opened for
  std::span<const uint8_t> samples_;
  std::size_t position_ = 0;
  bool paused_ = true;
};

}  // namespace host
