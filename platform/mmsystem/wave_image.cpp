/*
 * Finds the format and the samples of a PCM WAVE image by walking its RIFF chunks. ReadWaveImage
 * first cuts the image to the length its header declares, then checks each chunk against that
 * limit before looking inside. ReadFormat turns down what is not supported, which rejects the
 * whole image.
 */
#include "mmsystem/wave_image.h"

#include <cstring>

namespace platform::mmsystem {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kPcmFormatSize = 16;
constexpr uint32_t kMaxSampleRate = 384000;

// The top byte is widened before the shift, as a value of 0x80 or more would not fit a signed int.
uint32_t Read32(const uint8_t* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}
uint16_t Read16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }
bool IsTag(const uint8_t* at, const char* tag) { return std::memcmp(at, tag, 4) == 0; }

struct PcmFormat {
  uint16_t channels;
  uint32_t sample_rate;
  uint16_t block_align;
  uint16_t bits_per_sample;
};

std::optional<PcmFormat> ReadFormat(std::span<const uint8_t> chunk) {
  if (chunk.size() < kPcmFormatSize || Read16(chunk.data()) != kFormatPcm) return std::nullopt;
  const PcmFormat format{Read16(chunk.data() + 2), Read32(chunk.data() + 4), Read16(chunk.data() + 12),
                         Read16(chunk.data() + 14)};
  // The block size must agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4.
  const bool supported = (format.channels == 1 || format.channels == 2) &&
                         (format.bits_per_sample == 8 || format.bits_per_sample == 16) && format.sample_rate > 0 &&
                         format.sample_rate <= kMaxSampleRate &&
                         format.block_align == format.channels * format.bits_per_sample / 8;
  return supported ? std::optional(format) : std::nullopt;
}

}  // namespace

std::optional<host::Sound> ReadWaveImage(std::span<const uint8_t> image) {
  if (image.size() < 12 || !IsTag(image.data(), "RIFF") || !IsTag(image.data() + 8, "WAVE")) return std::nullopt;
  const uint64_t riff_end = RiffImageSize(image.data());
  // A header that promises more than the caller's bytes is refused; bytes beyond the declared
  // length are ignored.
  if (riff_end > image.size()) return std::nullopt;
  const std::span<const uint8_t> riff = image.first(static_cast<std::size_t>(riff_end));

  std::optional<PcmFormat> format;
  std::optional<std::span<const uint8_t>> data;
  for (std::size_t at = 12; at + kChunkHeader <= riff.size();) {
    const uint64_t size = Read32(riff.data() + at + 4);
    if (at + kChunkHeader + size > riff.size()) return std::nullopt;
    const auto body = riff.subspan(at + kChunkHeader, static_cast<std::size_t>(size));
    // The two chunks may come in either order, and a repeated one replaces the earlier.
    if (IsTag(riff.data() + at, "fmt ")) {
      if (!(format = ReadFormat(body))) return std::nullopt;
    } else if (IsTag(riff.data() + at, "data")) {
      data = body;
    }
    // A chunk of 5 bytes advances by 8 + 5 + 1 = 14. A missing last pad byte just ends the loop.
    at += kChunkHeader + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
  }
  if (!format || !data) return std::nullopt;
  // A trailing partial block is dropped: 10 bytes in blocks of 4 leave 8. ReadFormat guarantees a
  // divisor above zero.
  const std::size_t whole_blocks = data->size() - data->size() % format->block_align;
  return host::Sound{data->first(whole_blocks), static_cast<int>(format->sample_rate), format->channels,
                     format->bits_per_sample};
}

// The sum is 64 bits wide, so a length near 0xFFFFFFFF does not wrap round to a small one.
uint64_t RiffImageSize(const uint8_t* image) { return uint64_t{kChunkHeader} + Read32(image + 4); }

}  // namespace platform::mmsystem
