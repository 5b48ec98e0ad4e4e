/*
 * Brackets each fuzz input with a count of live global blocks, builds the blocks and memory files
 * that carry inputs, and ends the process with an abort when an expectation fails. BeginInput
 * stores the count that EndInput compares, so the two belong in pairs, with whatever was allocated
 * between them freed by then. The scratch file and the private directory are made on first use and
 * shared by later calls.
 */
#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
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
  quiet.answer_message_boxes(host::HeadlessHost::AnswerOk);
  quiet.clear_message_boxes();  // millions of inputs: keep the boxes of one only
  host::Install(&quiet);
  blocks_before = platform::LiveGlobalBlocks();
}

void EndInput() { Check(platform::LiveGlobalBlocks() == blocks_before, "no global block outlives the input"); }

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s does not hold\n", what);
  std::abort();
}

HGLOBAL MakeBlock(const uint8_t* data, size_t size) {
  const HGLOBAL hBlock = GlobalAlloc(GHND, static_cast<DWORD>(size));
  if (hBlock == 0) std::abort();
  // An empty input may come with a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (size != 0) std::memcpy(GlobalLock(hBlock), data, size);
  GlobalUnlock(hBlock);
  return hBlock;
}

void CheckUncompressedDIB(HGLOBAL hDIB, WORD nWidth, WORD nHeight) {
  // Read before the GlobalLock below, which would itself raise the count.
  if (platform::GlobalLockCount(hDIB) != 0) std::abort();
  const auto* lpBI = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
  // Rows are padded to four bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12. The 64-bit
  // arithmetic keeps large widths and heights from wrapping.
  const uint64_t dwRow = (uint64_t{nWidth} * lpBI->biBitCount + 31) / 32 * 4;
  const uint64_t dwNeeded = 40ull + 4ull * GetColorsInPalette(lpBI) + lpBI->biSizeImage;
  if (lpBI->biSize != 40 || lpBI->biCompression != BI_RGB || lpBI->biWidth != nWidth || lpBI->biHeight != nHeight ||
      lpBI->biSizeImage != dwRow * nHeight || GlobalSize(hDIB) < dwNeeded)
    std::abort();
  GlobalUnlock(hDIB);
}

MemoryFile::MemoryFile() : fd_(::memfd_create("quarle-fuzz", MFD_CLOEXEC)) {
  Check(fd_ >= 0, "a memory file can be made");
  // The path leads back to this descriptor, so it works only while the object lives.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() { ::close(fd_); }

void MemoryFile::assign(const uint8_t* data, size_t size) {
  // Without this, a shorter input would keep the tail of a longer one before it.
  Check(::ftruncate(fd_, 0) == 0, "the memory file empties");
  for (size_t done = 0; done < size;) {
    const ssize_t written = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
    Check(written > 0, "the memory file takes the input");
    // pwrite may take only part of the data; the next round goes on from there.
    done += static_cast<size_t>(written);
  }
}

std::vector<uint8_t> MemoryFile::bytes() const {
  std::vector<uint8_t> bytes;
  uint8_t buffer[1 << 16];
  for (ssize_t got; (got = ::pread(fd_, buffer, sizeof(buffer), static_cast<off_t>(bytes.size()))) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + got);
  return bytes;
}

const std::string& WriteScratchFile(const uint8_t* data, size_t size) {
  static MemoryFile scratch;
  scratch.assign(data, size);
  return scratch.path();
}

namespace {

const std::filesystem::path* private_directory = nullptr;  // never destroyed: exit still needs it

void RemovePrivateDirectory() {
  // The error_code overload does not report failures by throwing, which would terminate the
  // process during exit.
  std::error_code ignored;
  std::filesystem::remove_all(*private_directory, ignored);
}

}  // namespace

const std::filesystem::path& PrivateDirectory() {
  if (private_directory == nullptr) {
    // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
    // real name.
    std::string name = (std::filesystem::temp_directory_path() / "quarle-fuzz-XXXXXX").string();
    Check(::mkdtemp(name.data()) != nullptr, "a private directory can be made");
    private_directory = new std::filesystem::path(name);
    std::atexit(RemovePrivateDirectory);
  }
  return *private_directory;
}

std::vector<std::string> SplitArguments(std::string_view input) {
  std::vector<std::string> args;
  if (input.empty()) return args;
  for (std::size_t start = 0;;) {
    const std::size_t zero = input.find('\0', start);
    // At the last argument `zero` is npos and substr clamps the huge count to the rest. "a", zero,
    // "b", zero gives "a", "b" and an empty argument.
    args.emplace_back(input.substr(start, zero - start));
    if (zero == std::string_view::npos) return args;
    start = zero + 1;
  }
}

}  // namespace fuzzing
