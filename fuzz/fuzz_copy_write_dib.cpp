// Any file that ReadDIB takes, copied and written: CopyDIB gives a block of the same size and
// bytes; WriteDIB writes the file header that places the bits, then the block unchanged; and
// ReadDIB reads that file back to the same header, colour table and bits. The files are memory
// files: nothing is left on disk.
#include <algorithm>
#include <cstring>
#include <vector>

#include "dib/dib.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_diagnostics.h"

namespace {

using fuzzing::Check;

// Larger images are left to the reader's own target: each costs time and memory only.
constexpr uint64_t kMaxBlock = uint64_t{1} << 24;

// Whether the header at the start of a BMP file claims more than kMaxBlock of bits.
bool ClaimsLargeImage(const uint8_t* data, size_t size) {
  if (size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPCOREHEADER)) return false;
  const uint8_t* info = data + sizeof(BITMAPFILEHEADER);
  const auto word = [&](size_t at) { return uint64_t{info[at]} | uint64_t{info[at + 1]} << 8; };
  const auto dword = [&](size_t at) { return word(at) | word(at + 2) << 16; };
  const auto bits = [](uint64_t width, uint64_t height, uint64_t depth) {
    return (width * depth + 31) / 32 * 4 * height;  // rows padded to 32 bits
  };
  if (dword(0) == sizeof(BITMAPCOREHEADER)) return bits(word(4), word(6), word(10)) > kMaxBlock;
  if (size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return false;
  // Negative sizes, which the reader refuses, count as huge; no product of these wraps.
  return bits(dword(4), dword(8), word(14)) > kMaxBlock || dword(20) > kMaxBlock;
}

std::vector<uint8_t> BlockBytes(HGLOBAL hDIB) {
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(hDIB));
  std::vector<uint8_t> copy(bytes, bytes + GlobalSize(hDIB));
  GlobalUnlock(hDIB);
  return copy;
}

// The header, colour table and bits that a packed DIB's header places.
std::vector<uint8_t> ImageBytes(const std::vector<uint8_t>& block) {
  BITMAPINFOHEADER header;
  std::memcpy(&header, block.data(), sizeof(header));
  const size_t size = sizeof(header) + 4u * GetColorsInPalette(&header) + header.biSizeImage;
  Check(size <= block.size(), "the block holds what its header places");
  return {block.begin(), block.begin() + static_cast<long>(size)};
}

void CheckCopy(HGLOBAL hDIB, const std::vector<uint8_t>& block) {
  const HGLOBAL hCopy = CopyDIB(hDIB);
  Check(hCopy != 0 && hCopy != hDIB, "CopyDIB makes a new block");
  Check(platform::GlobalLockCount(hCopy) == 0 && platform::GlobalLockCount(hDIB) == 0, "both blocks are unlocked");
  Check(BlockBytes(hCopy) == block, "the copy holds the block's bytes");
  GlobalFree(hCopy);
}

void CheckWriteAndReadBack(HGLOBAL hDIB, const std::vector<uint8_t>& block) {
  static fuzzing::MemoryFile written;
  Check(WriteDIB(written.path().c_str(), hDIB) == TRUE, "WriteDIB writes");
  const std::vector<uint8_t> file = written.bytes();
  Check(file.size() == sizeof(BITMAPFILEHEADER) + block.size(), "the file is a file header and the block");
  BITMAPFILEHEADER BFH;
  std::memcpy(&BFH, file.data(), sizeof(BFH));
  const std::vector<uint8_t> image = ImageBytes(block);
  BITMAPINFOHEADER BI;
  std::memcpy(&BI, block.data(), sizeof(BI));
  Check(BFH.bfType == 0x4D42 && BFH.bfSize == file.size() && BFH.bfReserved1 == 0 && BFH.bfReserved2 == 0 &&
            BFH.bfOffBits == sizeof(BFH) + sizeof(BI) + 4u * GetColorsInPalette(&BI),
        "the file header places the bits");
  Check(std::equal(block.begin(), block.end(), file.begin() + sizeof(BFH)), "the block is written unchanged");

  const HGLOBAL hBack = ReadDIB(written.path().c_str());
  Check(hBack != 0, "ReadDIB reads what WriteDIB wrote");
  Check(ImageBytes(BlockBytes(hBack)) == image, "the same header, colour table and bits read back");
  GlobalFree(hBack);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ClaimsLargeImage(data, size)) return 0;
  fuzzing::BeginInput();
  if (const HGLOBAL hDIB = ReadDIB(fuzzing::WriteScratchFile(data, size).c_str())) {
    const std::vector<uint8_t> block = BlockBytes(hDIB);
    CheckCopy(hDIB, block);
    CheckWriteAndReadBack(hDIB, block);
    Check(BlockBytes(hDIB) == block, "copying and writing leave the block as it was");
    GlobalFree(hDIB);
  }
  fuzzing::EndInput();
  return 0;
}
