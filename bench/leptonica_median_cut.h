// Leptonica's median cut, kept in a file of its own: its headers define TRUE and FALSE as
// macros, which the Win16 declarations define as constants.
#pragma once

#include <cstdint>
#include <vector>

struct Pix;  // Leptonica's image

namespace bench {

class LeptonicaMedianCut {
 public:
  // The image as red, green, blue bytes, top row first.
  LeptonicaMedianCut(const std::vector<uint8_t>& rgb, int width, int height);
  LeptonicaMedianCut(const LeptonicaMedianCut&) = delete;
  LeptonicaMedianCut& operator=(const LeptonicaMedianCut&) = delete;
  ~LeptonicaMedianCut();

  // pixMedianCutQuant to 256 colours, without dithering.
  void run();
  // The last result, as red, green, blue bytes.
  std::vector<uint8_t> result() const;

 private:
  Pix* source_ = nullptr;
  Pix* reduced_ = nullptr;
  int width_, height_;
};

}  // namespace bench
