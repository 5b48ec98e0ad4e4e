// sndPlaySound: WAVE images from memory played through the host, cut off and stopped.
#include <cstring>
#include <string>

#include "platform/module_image.h"
#include "platform/trace.h"
#include "shell/scrnsave.h"
#include "tests/support/test_environment.h"
#include "win16/windows.h"

namespace testing_support {
namespace {

// Writes the low byte first, as RIFF files need whatever the machine's own order: 22050 is 0x5622
// and gives 22 56 00 00.
std::string U32(uint32_t value) {
  return std::string{static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                     static_cast<char>(value >> 24)};
}
std::string U16(uint16_t value) { return std::string{static_cast<char>(value), static_cast<char>(value >> 8)}; }
// The size field counts the body without its padding. An odd body gets one zero byte after it, so
// "abc" says 3 and takes 4, and the next chunk starts at an even offset.
std::string Chunk(const std::string& tag, const std::string& body) {
  return tag + U32(static_cast<uint32_t>(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
// The defaults are playable; the arguments let a test spoil one property at a time. The block size
// is the bytes of one sample for all channels: 1 * 8 / 8 = 1.
std::string PcmFormat(uint16_t format_tag = 1, uint16_t channels = 1, uint16_t bits = 8) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return U16(format_tag) + U16(channels) + U32(22050) + U32(22050u * align) + U16(align) + U16(bits);
}
// The size covers "WAVE" and the chunks but not the eight bytes before them, hence the 4.
std::string Riff(const std::string& chunks) {
  return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// The bounce sound's layout: format, data, then display and information chunks.
std::string Wave(std::size_t data_bytes) {
  // The chunks after the data are there to be passed over, and the three-byte one needs padding.
  return Riff(Chunk("fmt ", PcmFormat()) + Chunk("data", std::string(data_bytes, '\x80')) + Chunk("DISP", "abc") +
              Chunk("LIST", "INFOICMT" + U32(2) + "x"));
}

using SoundTest = PlatformTest;

TEST_F(SoundTest, PlaysTheSamplesOfAnImageInMemory) {
  const std::string image = Wave(9594);
  ASSERT_TRUE(sndPlaySound(image.data(), SND_ASYNC | SND_NODEFAULT | SND_MEMORY));
  ASSERT_EQ(host_.sound_calls().size(), 1u);
  const host::Sound& sound = host_.sound_calls()[0].sound;
  EXPECT_TRUE(host_.sound_calls()[0].play);
  EXPECT_EQ(sound.samples.size(), 9594u);
  // The samples start after 12 bytes of RIFF header, 8 + 16 of format chunk and 8 of data header,
  // together 44. As no copy is made, the image has to outlive the sound.
  EXPECT_EQ(static_cast<const void*>(sound.samples.data()), static_cast<const void*>(image.data() + 44))
      << "played from the caller's memory";
  EXPECT_EQ(sound.sample_rate, 22050);
  EXPECT_EQ(sound.channels, 1);
  EXPECT_EQ(sound.bits_per_sample, 8);
}

TEST_F(SoundTest, PlaysTheProgramsBounceSoundResource) {
  const HRSRC info = FindResource(hMainInstance, "Sound", "WAVE");
  ASSERT_NE(info, 0);
  const HGLOBAL resource = LoadResource(hMainInstance, info);
  const auto* wave = static_cast<LPCSTR>(LockResource(resource));
  ASSERT_TRUE(sndPlaySound(wave, SND_ASYNC | SND_NODEFAULT | SND_MEMORY));
  ASSERT_EQ(host_.sound_calls().size(), 1u);
  EXPECT_EQ(host_.sound_calls()[0].sound.samples.size(), 9594u);
  // Stops the sound before the resource is unlocked and freed, since the samples are played
  // straight from that memory.
  sndPlaySound(nullptr, 0);
  GlobalUnlock(resource);
  FreeResource(resource);
}

TEST_F(SoundTest, NewSoundCutsOffAndNullStopsAndBothAreTraced) {
  const auto trace_file = scratch() / "trace.jsonl";
  ASSERT_TRUE(platform::trace::Open(trace_file));
  const std::string first = Wave(100);
  // An odd length, which shows that the trace counts the samples without the padding byte.
  const std::string second = Wave(51);
  sndPlaySound(first.data(), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
  sndPlaySound(second.data(), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
  EXPECT_TRUE(sndPlaySound(nullptr, 0));
  platform::trace::Close();
  // Two plays and a stop: the second sound sends no stop of its own before it.
  ASSERT_EQ(host_.sound_calls().size(), 3u);
  EXPECT_TRUE(host_.sound_calls()[1].play) << "the host cuts off the first sound";
  EXPECT_FALSE(host_.sound_calls()[2].play) << "stopped before sndPlaySound returned";
  EXPECT_EQ(ReadFileBytes(trace_file),
            "{\"t\": 0, \"ev\": \"sound\", \"op\": \"play\", \"bytes\": 100}\n"
            "{\"t\": 0, \"ev\": \"sound\", \"op\": \"play\", \"bytes\": 51}\n"
            "{\"t\": 0, \"ev\": \"sound\", \"op\": \"stop\"}\n");
}

TEST_F(SoundTest, MalformedImagesPlayNothing) {
  const std::string format = Chunk("fmt ", PcmFormat());
  const std::string data = Chunk("data", std::string(10, '\x80'));
  std::string data_past_end = Riff(format + data);
  // The image ends in the 4-byte data size and 10 samples, so 14 from the end is the size's low
  // byte. It now says 100 instead of 10.
  data_past_end[data_past_end.size() - 14] = 100;  // the data chunk claims more than there is
  std::string riff_past_end = Riff(format + data);
  // Byte 4 is the low byte of the RIFF size. The true value is 4 + 24 + 18 = 46, so 120 claims
  // more than the image has.
  riff_past_end[4] = 120;
  const struct {
    const char* what;
    std::string image;
  } cases[] = {
      {"not RIFF", "RIFX" + Riff(format + data).substr(4)},
      {"not WAVE", Riff(format + data).replace(8, 4, "AVI ")},
      {"no format", Riff(data)},
      {"no data", Riff(format)},
      {"not PCM", Riff(Chunk("fmt ", PcmFormat(2)) + data)},
      {"three channels", Riff(Chunk("fmt ", PcmFormat(1, 3)) + data)},
      {"12 bits", Riff(Chunk("fmt ", PcmFormat(1, 1, 12)) + data)},
      {"short format", Riff(Chunk("fmt ", PcmFormat().substr(0, 10)) + data)},
      {"data past the end", data_past_end},
  };
  for (const auto& c : cases) EXPECT_FALSE(sndPlaySound(c.image.data(), SND_ASYNC | SND_MEMORY)) << c.what;
  // The refusal must come before the host is called, so not even a stop is recorded.
  EXPECT_TRUE(host_.sound_calls().empty());

  // In a global block the block's end bounds the reading, whatever the image claims.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(riff_past_end.size()));
  auto* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, riff_past_end.data(), riff_past_end.size());
  EXPECT_FALSE(sndPlaySound(bytes, SND_ASYNC | SND_MEMORY));
  // The good image differs from the bad one in one byte and is equally long, so the same size
  // fits. That it plays shows that the claimed size, not the block, caused the refusal.
  std::memcpy(bytes, Riff(format + data).data(), riff_past_end.size());
  EXPECT_TRUE(sndPlaySound(bytes, SND_ASYNC | SND_MEMORY));
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_FALSE(sndPlaySound("SystemAsterisk", SND_ASYNC | SND_NODEFAULT)) << "sounds by name are not played";

  // So does the end of a resource.
  static const std::string resource_bytes = riff_past_end;
  // The entry holds a pointer into resource_bytes. Bytes, table and module are static so that they
  // stay in place after the test returns.
  static const platform::ResourceEntry resources[] = {
      {"WAVE", "SOUND", resource_bytes.data(), static_cast<DWORD>(resource_bytes.size())}};
  // Fields not named here stay zero from the empty braces.
  static const platform::ModuleImage module = [] {
    platform::ModuleImage made{};
    made.module_name = "SOUNDS";
    made.resources = resources;
    return made;
  }();
  const HINSTANCE instance = platform::LoadModuleImage(module);
  // "Sound" finds the entry stored as "SOUND", as names are matched without regard to case.
  const HGLOBAL resource = LoadResource(instance, FindResource(instance, "Sound", "WAVE"));
  EXPECT_FALSE(sndPlaySound(static_cast<LPCSTR>(LockResource(resource)), SND_ASYNC | SND_MEMORY));
  FreeResource(resource);
}

}  // namespace
}  // namespace testing_support
