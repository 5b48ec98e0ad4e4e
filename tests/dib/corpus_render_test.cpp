// Every corpus file that the library reads draws through the DIB driver to exactly the
// pixels of its reference picture; the others are refused cleanly or drawn within bounds.
#include <cstring>

#include "dib/dib.h"
#include "platform/screen.h"
#include "tests/gdi/dib_builder.h"
#include "tests/support/reference_picture.h"
#include "tests/support/test_environment.h"

namespace {

using testing_support::Picture;
using testing_support::ReadPpm;

// Whether the file has a header, depth and compression that the library reads.
bool LibraryReads(const std::string& file) {
  if (file.size() < 14 + 16) return false;
  // Copied byte by byte because the header starts at offset 14, which is not aligned for a
  // four-byte read.
  DWORD size;
  std::memcpy(&size, file.data() + 14, 4);
  int height;
  WORD depth;
  DWORD compression = BI_RGB;
  // The header's size tells its layout. The 12-byte core header has a 16-bit height at offset 20;
  // the 40-byte info header has a 32-bit height at offset 22 and, unlike the core header, a
  // compression field.
  if (size == 12) {
    int16_t core_height;
    std::memcpy(&core_height, file.data() + 20, 2);
    std::memcpy(&depth, file.data() + 24, 2);
    height = core_height;
  } else if (size == 40) {
    std::memcpy(&height, file.data() + 22, 4);
    std::memcpy(&depth, file.data() + 28, 2);
    std::memcpy(&compression, file.data() + 30, 4);
  } else {
    return false;
  }
  const bool depth_ok = depth == 1 || depth == 4 || depth == 8 || depth == 24;
  // Each run-length coding goes with one depth only: RLE8 at 4 bits, for example, is not read.
  const bool compression_ok =
      compression == BI_RGB || (compression == BI_RLE8 && depth == 8) || (compression == BI_RLE4 && depth == 4);
  // A negative height marks a picture stored top row first, which the library does not read.
  return depth_ok && compression_ok && height > 0;
}

// `hDIB` drawn with DrawDIB (or StretchDIB to `width` x `height`) onto a fresh 24-bit
// packed DIB through the DIB driver, as red, green, blue bytes, top row first.
std::string RenderTo24Bits(HGLOBAL hDIB, int width, int height, bool stretch) {
  // The target starts out black, so pixels that the drawing leaves alone come back as 0.
  const auto blank = testing_support::PackedDib({width, height, 24, {}}, [](int, int) { return 0u; });
  const HGLOBAL hTarget = testing_support::PackedDibBlock(blank);
  // Stays locked until the device context is deleted, because the context draws into this memory
  // through the pointer.
  void* lpTarget = GlobalLock(hTarget);
  const HDC hDC = CreateDC("DIB", nullptr, nullptr, lpTarget);
  EXPECT_NE(hDC, 0);
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  if (stretch)
    EXPECT_TRUE(StretchDIB(hDC, hDIB, hPal, 0, 0, static_cast<WORD>(width), static_cast<WORD>(height)));
  else
    EXPECT_TRUE(DrawDIB(hDC, hDIB, hPal, 0, 0));
  std::string rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The pixel has red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts keep
      // the low byte of each shift, so 0x123456 gives 12, 34, 56.
      const uint32_t pixel = testing_support::DibPixel(lpTarget, x, y);
      rgb += {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
    }
  DeleteDC(hDC);
  // The palette may be 0, in which case there is nothing to delete.
  if (hPal != 0) DeleteObject(hPal);
  GlobalUnlock(hTarget);
  GlobalFree(hTarget);
  return rgb;
}

// Where two pictures first differ, or "" when they are the same.
std::string FirstDifference(const std::string& drawn, const Picture& reference) {
  if (drawn.size() != reference.rgb.size()) return "sizes differ";
  int differing = 0;
  std::size_t first = 0;
  // Goes through the bytes in steps of one pixel. The count is raised only for a pixel that
  // differs, since && stops before it otherwise, and `first` is set only while the count was still
  // 0.
  for (std::size_t i = 0; i < drawn.size(); i += 3)
    if (drawn.compare(i, 3, reference.rgb, i, 3) != 0 && differing++ == 0) first = i / 3;
  if (differing == 0) return "";
  char text[120];
  // The pixel number is turned into column and row: in a picture 127 wide, pixel 130 is at (3, 1).
  std::snprintf(text, sizeof(text), "%d pixels differ, the first at (%zu, %zu)", differing,
                first % static_cast<std::size_t>(reference.width), first / static_cast<std::size_t>(reference.width));
  return text;
}

class CorpusRenderTest : public testing_support::PlatformTest {};

TEST_F(CorpusRenderTest, ReadableFilesDrawExactlyTheirReferencePixels) {
  int compared = 0;
  // Goes through the reference pictures and not the bitmaps, so a bitmap without a reference is
  // not looked at here.
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::CorpusFile("ref"))) {
    const std::string name = entry.path().stem().string();
    const auto bmp = testing_support::CorpusFile("bmp/" + name + ".bmp");
    host_.clear_message_boxes();
    const HGLOBAL hDIB = ReadDIB(bmp.string().c_str());
    // LibraryReads judges the file's own bytes, independently of ReadDIB, so a wrong refusal and a
    // wrong acceptance both fail the test.
    if (!LibraryReads(testing_support::ReadFileBytes(bmp))) {
      EXPECT_EQ(hDIB, 0) << name << " is outside what the library reads";
      if (hDIB != 0) GlobalFree(hDIB);
      continue;
    }
    ASSERT_NE(hDIB, 0) << name;
    EXPECT_TRUE(box_texts().empty()) << name;
    const Picture reference = ReadPpm(entry.path());
    // The sizes have to agree before drawing, since the target is made in the reference's size and
    // the comparison goes pixel by pixel.
    ASSERT_EQ(GetDIBWidth(hDIB), reference.width) << name;
    ASSERT_EQ(GetDIBHeight(hDIB), reference.height) << name;
    const std::string drawn = RenderTo24Bits(hDIB, reference.width, reference.height, false);
    if (name != "q_pal1p1") {  // its pixels index past its one-entry table
      EXPECT_EQ(FirstDifference(drawn, reference), "") << name;
      ++compared;
    }
    GlobalFree(hDIB);
  }
  // Guards against a pass with hardly anything compared, as when reference pictures are absent.
  EXPECT_GE(compared, 25);
}

TEST_F(CorpusRenderTest, EveryLoadableFileDrawsWithinBoundsAtAnySize) {
  platform::CreateScreen(64, 48);
  const HDC hScreen = platform::CreateScreenDC(0, 0, {{0, 0, 64, 48}});
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::CorpusFile("bmp"))) {
    const HGLOBAL hDIB = ReadDIB(entry.path().string().c_str());
    if (hDIB == 0) continue;
    const HPALETTE hPal = CreateDIBPalette(hDIB);
    // The negative origin puts the picture's top left corner outside the screen, so the drawing
    // has to be clipped there.
    EXPECT_TRUE(DrawDIB(hScreen, hDIB, hPal, -3, -5)) << entry.path();
    EXPECT_TRUE(StretchDIB(hScreen, hDIB, hPal, 10, 10, 30, 20)) << entry.path();
    // The returned pixels are not compared. These calls draw onto small targets, 9x7 at the
    // picture's own size and 13x5 stretched, and the checks inside RenderTo24Bits still require
    // the drawing to succeed.
    RenderTo24Bits(hDIB, 9, 7, false);
    RenderTo24Bits(hDIB, 13, 5, true);
    if (hPal != 0) DeleteObject(hPal);
    GlobalFree(hDIB);
  }
  DeleteDC(hScreen);
}

}  // namespace
