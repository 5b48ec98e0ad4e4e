// A logical font made real: a FreeType face at a pixel size, its metrics, and its glyphs as
// monochrome bitmaps, each rendered once and kept.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "gdi/font_files.h"
#include "win16/gdi.h"

namespace platform::gdi {

struct Glyph {
  int advance = 0;  // pixels from this character's origin to the next one's
  int left = 0;     // the bitmap's first column, from the origin
  int top = 0;      // the bitmap's first row, in pixels above the baseline
  int width = 0;
  int rows = 0;
  int pitch = 0;              // bytes per bitmap row
  std::vector<uint8_t> bits;  // one bit per pixel, the leftmost in the top bit

  bool ink(int x, int y) const { return (bits[static_cast<std::size_t>(y * pitch + (x >> 3))] >> (7 - (x & 7))) & 1; }
};

class RealizedFont {
 public:
  // The font for `logfont`, shared by every logical font that looks the same.
  static std::shared_ptr<RealizedFont> For(const LOGFONT& logfont);

  ~RealizedFont();
  RealizedFont(const RealizedFont&) = delete;
  RealizedFont& operator=(const RealizedFont&) = delete;

  const TEXTMETRIC& metrics() const { return metrics_; }
  const LOGFONT& logfont() const { return logfont_; }
  // The glyph of a Windows-1252 character.
  const Glyph& glyph(unsigned char byte);
  // The advance of the characters together.
  int width(std::string_view text);

 private:
  struct Face;
  static std::shared_ptr<RealizedFont> Make(const FontFile& file, const LOGFONT& logfont);
  RealizedFont(const FontFile& file, const LOGFONT& logfont);
  void set_size();
  void measure();
  Glyph render(unsigned char byte) const;

  LOGFONT logfont_;
  std::unique_ptr<Face> face_;
  bool embolden_ = false;
  // A bitmap face of the one size asked for; the outline face of the same look stands by
  // for the characters it lacks, and its cell is the least the strike's may take.
  bool strike_ = false;
  std::shared_ptr<RealizedFont> outline_;
  bool slant_ = false;
  TEXTMETRIC metrics_{};
  std::array<std::unique_ptr<Glyph>, 256> glyphs_{};
};

}  // namespace platform::gdi
