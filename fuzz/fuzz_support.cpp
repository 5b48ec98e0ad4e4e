#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dib/dib.h"
#include "host/headless/headless_host.h"
#include "platform/memory_diagnostics.h"

namespace fuzzing {
namespace {

std::size_t blocks_before = 0;

}  // namespace

void BeginInput() {
  static host::HeadlessHost quiet;
  quiet.set_message_box_sink([](const host::MessageBoxRequest&) {});  // millions of inputs: keep none
  host::Install(&quiet);
  blocks_before = platform::LiveGlobalBlocks();
}

void EndInput() {
  if (platform::LiveGlobalBlocks() != blocks_before) {
    std::fprintf(stderr, "a global block outlived the input\n");
    std::abort();
  }
}

HGLOBAL MakeBlock(const uint8_t* data, size_t size) {
  const HGLOBAL hBlock = GlobalAlloc(GHND, static_cast<DWORD>(size));
  if (hBlock == 0) std::abort();
  if (size != 0) std::memcpy(GlobalLock(hBlock), data, size);
  GlobalUnlock(hBlock);
  return hBlock;
}

void CheckUncompressedDIB(HGLOBAL hDIB, WORD nWidth, WORD nHeight) {
  if (platform::GlobalLockCount(hDIB) != 0) std::abort();
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  const uint64_t dwRow = (uint64_t{nWidth} * lpBI->biBitCount + 31) / 32 * 4;
  const uint64_t dwNeeded = 40ull + 4ull * GetColorsInPalette(lpBI) + lpBI->biSizeImage;
  if (lpBI->biSize != 40 || lpBI->biCompression != BI_RGB || lpBI->biWidth != nWidth || lpBI->biHeight != nHeight ||
      lpBI->biSizeImage != dwRow * nHeight || GlobalSize(hDIB) < dwNeeded)
    std::abort();
  GlobalUnlock(hDIB);
}

const std::string& WriteScratchFile(const uint8_t* data, size_t size) {
  static const std::string name = "/tmp/quarle-fuzz-" + std::to_string(::getpid()) + ".bmp";
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return name;
}

}  // namespace fuzzing
