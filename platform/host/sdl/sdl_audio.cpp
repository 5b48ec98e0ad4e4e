/*
 * Plays one sound at a time: SDL's callback copies from samples that the caller keeps alive.
 * Starting a sound reuses or reopens the device, points the callback at the new samples and
 * unpauses it. The span and the position are shared with the callback, so while a device is open
 * they change only under its lock.
 */
#include "host/sdl/sdl_audio.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

bool SameFormat(const Sound& a, const Sound& b) {
  return a.sample_rate == b.sample_rate && a.channels == b.channels && a.bits_per_sample == b.bits_per_sample;
}

}  // namespace

SdlAudio::~SdlAudio() { close(); }

// With 200 bytes left and 512 wanted, it copies 200, fills 312 with silence and leaves the
// position at the end; later calls are all silence. The position never passes the size, so the
// subtraction cannot wrap.
void SdlAudio::Fill(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  const std::size_t wanted = static_cast<std::size_t>(length);
  const std::size_t left = audio.samples_.size() - audio.position_;
  const std::size_t count = std::min(wanted, left);
  std::memcpy(stream, audio.samples_.data() + audio.position_, count);
  // Silence is the midpoint 0x80 for unsigned 8-bit samples and zero for signed 16-bit ones.
  std::memset(stream + count, audio.format_.bits_per_sample == 8 ? 0x80 : 0, wanted - count);
  audio.position_ += count;
}

bool SdlAudio::open_for(const Sound& sound) {
  if (device_ != 0 && SameFormat(format_, sound)) return true;
  close();
  if (unavailable_) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sound.sample_rate;
  wanted.format = sound.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  wanted.channels = static_cast<Uint8>(sound.channels);
  wanted.samples = 512;
  wanted.callback = &SdlAudio::Fill;
  wanted.userdata = this;
  // Without allowed changes SDL converts our format to the device's itself.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    unavailable_ = true;  // no sound card: asking again at every bounce would not find one
    return false;
  }
  format_ = sound;
  paused_ = true;
  return true;
}

void SdlAudio::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  samples_ = {};
  position_ = 0;
}

void SdlAudio::play(const Sound& sound) {
  // A sound that cannot be played still cuts off the current one.
  if ((sound.bits_per_sample != 8 && sound.bits_per_sample != 16) || sound.channels < 1 || sound.channels > 2 ||
      !open_for(sound)) {
    stop();
    return;
  }
  // Both change under one lock, so the callback never applies the old position to the new samples.
  SDL_LockAudioDevice(device_);
  samples_ = sound.samples;
  position_ = 0;
  SDL_UnlockAudioDevice(device_);
  if (paused_) SDL_PauseAudioDevice(device_, 0);
  paused_ = false;
}

void SdlAudio::stop() {
  if (device_ == 0) return;
  // The callback runs under the device's lock: once we hold it, it is not reading.
  SDL_LockAudioDevice(device_);
  samples_ = {};
  position_ = 0;
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 1);
  paused_ = true;
}

void SdlAudio::rest_if_done() {
  if (device_ == 0 || paused_) return;
  SDL_LockAudioDevice(device_);
  const bool done = position_ >= samples_.size();
  SDL_UnlockAudioDevice(device_);
  // Called after unlocking, as stop() takes the lock itself.
  if (done) stop();
}

}  // namespace host
