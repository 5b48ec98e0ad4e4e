/*
 * Turns one icon group resource into a picture of 32-bit pixels. LoadIconPixels opens the group,
 * LargestImage picks the resource name of one image out of it, and DecodeIconImage expands that
 * image's palette indexes and mask. LockedResource owns the lock while the parsers see its bytes
 * as spans, so a span must not outlive its view. Malformed data ends in an empty optional.
 */
#include "app/window_icon.h"

#include <cstring>
#include <span>

namespace app {
namespace {

constexpr std::size_t kGroupHeader = 6;
constexpr std::size_t kGroupEntry = 14;

// A resource's bytes, unlocked and freed again when the view ends.
class LockedResource {
 public:
  LockedResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    const HRSRC info = FindResource(instance, name, type);
    // A missing resource leaves bytes_ empty, which both parsers turn down by their size checks.
    if (info == 0) return;
    handle_ = LoadResource(instance, info);
    const auto* data = static_cast<const uint8_t*>(LockResource(handle_));
    locked_ = data != nullptr;
    if (locked_) bytes_ = {data, SizeofResource(instance, info)};
  }
  ~LockedResource() {
    if (locked_) GlobalUnlock(handle_);  // another user of the resource may keep it
    if (handle_ != 0) FreeResource(handle_);
  }
  LockedResource(const LockedResource&) = delete;
  LockedResource& operator=(const LockedResource&) = delete;
  std::span<const uint8_t> bytes() const { return bytes_; }

 private:
  HGLOBAL handle_ = 0;
  bool locked_ = false;
  std::span<const uint8_t> bytes_;
};

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Dword(const uint8_t* p) { return Word(p) | (static_cast<uint32_t>(Word(p + 2)) << 16); }

// The name of the group's largest image.
std::optional<WORD> LargestImage(std::span<const uint8_t> group) {
  if (group.size() < kGroupHeader) return std::nullopt;
  const std::size_t count = Word(group.data() + 4);
  // The count comes from the data, so it is held against the real size: two entries need 6 + 2 *
  // 14 = 34 bytes.
  if (group.size() < kGroupHeader + count * kGroupEntry) return std::nullopt;
  std::optional<WORD> best;
  int best_area = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t* entry = group.data() + kGroupHeader + i * kGroupEntry;
    // A byte cannot hold 256, so the icon format writes that side as 0.
    const int side_x = entry[0] == 0 ? 256 : entry[0];
    const int side_y = entry[1] == 0 ? 256 : entry[1];
    // Only the area counts, and a tie keeps the earlier entry.
    if (side_x * side_y > best_area) {
      best_area = side_x * side_y;
      best = Word(entry + 12);
    }
  }
  return best;
}

std::optional<IconPixels> DecodeIconImage(std::span<const uint8_t> image) {
  BITMAPINFOHEADER bi;
  if (image.size() < sizeof(bi)) return std::nullopt;
  std::memcpy(&bi, image.data(), sizeof(bi));
  const int bits = bi.biBitCount;
  if (bi.biSize != sizeof(bi) || bi.biCompression != 0 || (bits != 1 && bits != 4 && bits != 8) || bi.biWidth < 1 ||
      bi.biWidth > 256 || bi.biHeight < 2 || bi.biHeight > 512)
    return std::nullopt;
  const int width = bi.biWidth;
  const int height = bi.biHeight / 2;  // the colour bits, then the mask
  const std::size_t colours = bi.biClrUsed != 0 ? bi.biClrUsed : std::size_t{1} << bits;
  // Rows are padded to whole 32-bit words: 20 pixels at 4 bits are 80 bits, so 12 bytes, and their
  // mask row takes 4.
  const std::size_t xor_row = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  const std::size_t and_row = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t palette_at = sizeof(bi);
  const std::size_t xor_at = palette_at + colours * 4;
  const std::size_t and_at = xor_at + xor_row * height;
  // This covers the palette and both bit planes, so the loops below need no further bounds check
  // on them.
  if (colours > 256 || image.size() < and_at + and_row * height) return std::nullopt;

  IconPixels pixels{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    const uint8_t* xor_bits = image.data() + xor_at + xor_row * (height - 1 - y);
    const uint8_t* and_bits = image.data() + and_at + and_row * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const int bit = x * bits;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bit 12: byte 1,
      // shifted by 0, the low nibble.
      const std::size_t index = (xor_bits[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
      const bool see_through = (and_bits[x / 8] >> (7 - x % 8)) & 1;
      // Skipped pixels keep the 0 the vector was filled with, which is alpha 0.
      if (see_through || index >= colours) continue;
      const uint8_t* quad = image.data() + palette_at + index * 4;  // blue, green, red
      pixels.argb[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | (Dword(quad) & 0xFFFFFFu);
    }
  }
  return pixels;
}

}  // namespace

std::optional<IconPixels> LoadIconPixels(HINSTANCE instance, WORD id) {
  std::optional<WORD> image_name;
  {
    // The name is copied out as a number, so the group can be released before the image is loaded.
    const LockedResource group(instance, MAKEINTRESOURCE(id), RT_GROUP_ICON);
    image_name = LargestImage(group.bytes());
  }
  if (!image_name) return std::nullopt;
  const LockedResource image(instance, MAKEINTRESOURCE(*image_name), RT_ICON);
  return DecodeIconImage(image.bytes());
}

}  // namespace app
