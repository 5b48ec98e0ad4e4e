// Any bytes at all, as a WAVE image in memory, play samples that lie inside them, or nothing.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "mmsystem/wave_image.h"
#include "win16/windows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::BeginInput();
  const std::span<const uint8_t> image(data, size);
  if (const auto sound = platform::mmsystem::ReadWaveImage(image)) {
    if (sound->samples.data() < data || sound->samples.data() + sound->samples.size() > data + size) std::abort();
  }
  // Through sndPlaySound, from a global block that bounds the reading.
  if (const HGLOBAL block = fuzzing::MakeBlock(data, size)) {
    sndPlaySound(static_cast<LPCSTR>(GlobalLock(block)), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
    sndPlaySound(nullptr, 0);
    GlobalUnlock(block);
    GlobalFree(block);
  }
  fuzzing::EndInput();
  return 0;
}
