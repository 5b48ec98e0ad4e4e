// Every file of the BMP corpus ends as a packed DIB whose header matches its block, or
// as a refusal with the reader's boxes.
#include <cstring>
#include <set>

#include "dib/dib.h"
#include "tests/support/dib_messages.h"
#include "tests/support/test_environment.h"

namespace {

namespace dib_text = testing_support::dib_text;

// The files whose header, depth and compression the library reads.
const std::set<std::string> kReadable = {
    "g_pal1",           "g_pal1bg",      "g_pal1wb",      "g_pal4",          "g_pal4gs",          "g_pal4rle",
    "g_pal8-0",         "g_pal8",        "g_pal8gs",      "g_pal8nonsquare", "g_pal8os2",         "g_pal8rle",
    "g_pal8w124",       "g_pal8w125",    "g_pal8w126",    "g_rgb24",         "g_rgb24pal",        "q_pal1p1",
    "q_pal4rlecut",     "q_pal4rletrns", "q_pal8offs",    "q_pal8os2-hs",    "q_pal8os2-sz",      "q_pal8os2sp",
    "q_pal8os2v2-40sz", "q_pal8rlecut",  "q_pal8rletrns", "q_rgb24largepal", "q_pal8oversizepal",
};

class CorpusReadTest : public testing_support::PlatformTest {};

TEST_F(CorpusReadTest, EveryFileLoadsConsistentlyOrIsRefusedCleanly) {
  int loaded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::CorpusFile("bmp"))) {
    const std::string name = entry.path().stem().string();
    // Emptied for each file, so the boxes counted below come from this file's ReadDIB alone.
    host_.clear_message_boxes();
    const HGLOBAL hDIB = ReadDIB(entry.path().string().c_str());
    if (hDIB == 0) {
      EXPECT_FALSE(kReadable.count(name)) << name << " was refused";
      const auto texts = box_texts();
      // A refusal shows two boxes: first one for the particular cause, which is not checked here,
      // then the general one.
      ASSERT_EQ(texts.size(), 2u) << name;
      EXPECT_EQ(texts[1], dib_text::kReadBMP) << name;
      continue;
    }
    ++loaded;
    // Files whose names start with `b_` may load or be refused; for the others the outcome must
    // agree with kReadable.
    EXPECT_TRUE(kReadable.count(name) || name.starts_with("b_")) << name << " loaded unexpectedly";
    const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
    EXPECT_EQ(lpBI->biSize, 40u) << name;
    // The block is the 40-byte header, four bytes for each colour and the pixels, with nothing
    // left over: 256 colours and 8192 bytes of pixels make 40 + 1024 + 8192 = 9256.
    EXPECT_EQ(GlobalSize(hDIB), 40u + 4u * GetColorsInPalette(lpBI) + lpBI->biSizeImage) << name;
    EXPECT_TRUE(lpBI->biClrUsed != 0 || lpBI->biBitCount == 24) << name;
    if (lpBI->biCompression == BI_RGB) {
      // Rows are padded to a multiple of four bytes. A row of 127 pixels at 8 bits has 1016 bits,
      // and (1016 + 31) / 32 = 32 units of four bytes, or 128 bytes. Compressed files are left
      // out, as their size does not follow from the width.
      EXPECT_EQ(lpBI->biSizeImage, ((lpBI->biWidth * lpBI->biBitCount + 31) / 32) * 4 * lpBI->biHeight) << name;
    }
    EXPECT_TRUE(box_texts().empty()) << name;
    GlobalUnlock(hDIB);
    GlobalFree(hDIB);
  }
  // Keeps the test from passing on an empty or incomplete corpus directory, where the loop would
  // have little or nothing to check.
  EXPECT_GE(loaded, static_cast<int>(kReadable.size()));
}

TEST_F(CorpusReadTest, StoredHeadersOfNotableFiles) {
  // What the header says after loading, which need not be what the file says: a colour count of 0
  // at 8 bits becomes 256, while a count of 300 is kept although 8 bits can reach only 256
  // entries.
  const struct {
    const char* file;
    DWORD clrUsed;
    DWORD sizeImage;
    LONG xPels;
  } cases[] = {
      {"g_pal8-0", 256, 8192, 0},      // biClrUsed 0 in the file; resolution as the file has it
      {"g_pal8os2", 256, 8192, 2953},  // OS/2 core header converted
      {"q_pal8oversizepal", 300, 8192, 2835},
      {"g_rgb24", 0, 24576, 2835},
  };
  for (const auto& c : cases) {
    const HGLOBAL hDIB = ReadDIB(testing_support::CorpusFile(std::string("bmp/") + c.file + ".bmp").string().c_str());
    ASSERT_NE(hDIB, 0) << c.file;
    const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
    EXPECT_EQ(lpBI->biClrUsed, c.clrUsed) << c.file;
    EXPECT_EQ(lpBI->biSizeImage, c.sizeImage) << c.file;
    EXPECT_EQ(lpBI->biXPelsPerMeter, c.xPels) << c.file;
    GlobalUnlock(hDIB);
    GlobalFree(hDIB);
  }
}

TEST_F(CorpusReadTest, TheWrappingGiantIsRefusedWithTheMemoryText) {
  EXPECT_EQ(ReadDIB(testing_support::CorpusFile("bmp/b_reallybig.bmp").string().c_str()), 0);
  // The order matters: the cause comes first, then the general text.
  EXPECT_EQ(box_texts(), (std::vector<std::string>{dib_text::kNoMemory, dib_text::kReadBMP}));
}

}  // namespace
