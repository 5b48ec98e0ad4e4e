// sndPlaySound: a WAVE image in memory played in the background by the host. A new sound cuts
// off the one playing; sndPlaySound(NULL, 0) returns once all is silent. Sounds by name (the
// system's sounds, WAVE files) are not part of this system: they play nothing.
#include <optional>

#include "host/host.h"
#include "mmsystem/wave_image.h"
#include "platform/memory_diagnostics.h"
#include "platform/trace.h"
#include "win16/mmsystem.h"

namespace {

// How far the image may be read: to the end of the global block that holds it (a loaded
// resource is one too); other memory is read as far as the image's own RIFF length says.
std::span<const uint8_t> ImageExtent(const uint8_t* image) {
  if (const auto block = platform::FindGlobalBlock(image)) return {image, static_cast<std::size_t>(block->end - image)};
  return {image, static_cast<std::size_t>(platform::mmsystem::RiffImageSize(image))};
}

void StopSound() {
  host::Current().stop_sound();
  platform::trace::Event("sound", {{"op", std::string("stop")}});
}

}  // namespace

BOOL sndPlaySound(LPCSTR sound, UINT flags) {
  if (sound == nullptr) {
    StopSound();
    return TRUE;
  }
  if (!(flags & SND_MEMORY)) return FALSE;
  const std::optional<host::Sound> wave =
      platform::mmsystem::ReadWaveImage(ImageExtent(reinterpret_cast<const uint8_t*>(sound)));
  if (!wave) return FALSE;
  host::Current().play_sound(*wave);
  platform::trace::Event("sound", {{"op", std::string("play")}, {"bytes", static_cast<int64_t>(wave->samples.size())}});
  return TRUE;
}
