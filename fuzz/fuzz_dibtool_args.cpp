// Any command line of dibtool, its arguments split at zero bytes, run in a private directory
// that holds a few images, a text file and a directory. The exit status is 0, 1 or 2; a run
// that fails leaves the directory as it was (no fragment, no file of its own); one that
// succeeds changes or makes at most the one file that an argument names, and that file
// reads back: a BMP file through ReadDIB, a PNG file through the tests' decoder. Names with
// "/" lose it and "." or ".." become the directory's directory "d", so that nothing is
// written outside. Only the command itself runs in that directory, so that the fuzzer's own
// files go where it was started; standard input and output are /dev/null, and what dibtool
// says on standard error goes there too.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dib/dib.h"
#include "fuzz/fuzz_support.h"
#include "platform/text_encoding.h"
#include "tests/support/png_decoder.h"
#include "tools/dibtool/commands.h"

namespace {

using fuzzing::Check;
namespace fs = std::filesystem;

using Listing = std::map<std::string, std::string>;  // name: bytes ("/" for a directory)

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path& Directory() { return fuzzing::PrivateDirectory(); }

Listing ListDirectory() {
  Listing listing;
  for (const auto& entry : fs::directory_iterator(Directory()))
    listing[entry.path().filename().string()] = entry.is_directory() ? "/" : ReadBytes(entry.path());
  return listing;
}

// A 5 x 3 image of three colours at 8 bits, written by the library itself as it is, at 24
// bits and as BI_RLE8.
Listing MakeFixtures() {
  constexpr DWORD kRow = 8, kColors = 3;
  std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 4 * kColors + 3 * kRow);
  auto* lpBI = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
  *lpBI = {sizeof(BITMAPINFOHEADER), 5, 3, 1, 8, BI_RGB, 3 * kRow, 0, 0, kColors, 0};
  const RGBQUAD colors[kColors] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}};
  std::memcpy(lpBI + 1, colors, sizeof(colors));
  uint8_t* bits = block.data() + sizeof(BITMAPINFOHEADER) + sizeof(colors);
  for (DWORD y = 0; y < 3; ++y)
    for (DWORD x = 0; x < 5; ++x) bits[y * kRow + x] = static_cast<uint8_t>((x + y) % kColors);
  const HGLOBAL hDIB = fuzzing::MakeBlock(block.data(), block.size());
  const HPALETTE hPal = CreateDIBPalette(hDIB);
  const HBITMAP hDDB = DIBtoDDB(hDIB, hPal);
  const HGLOBAL hTrue = DDBtoDIB(hDDB, hPal, 24, BI_RGB);
  const HGLOBAL hRLE = DDBtoDIB(hDDB, hPal, 8, BI_RLE8);
  Check(WriteDIB((Directory() / "a.bmp").c_str(), hDIB) && WriteDIB((Directory() / "b.bmp").c_str(), hTrue) &&
            WriteDIB((Directory() / "r.bmp").c_str(), hRLE),
        "the fixtures are written");
  for (const HGLOBAL hBlock : {hDIB, hTrue, hRLE}) GlobalFree(hBlock);
  DeleteObject(hDDB);
  DeleteObject(hPal);
  std::ofstream(Directory() / "t.txt") << "not an image\n";
  fs::create_directory(Directory() / "d");
  return ListDirectory();
}

// Puts back what a run changed: `now` is the directory as it is.
void Restore(const Listing& fixtures, const Listing& now) {
  std::error_code ignored;
  for (const auto& [name, bytes] : now)
    if (!fixtures.contains(name)) fs::remove_all(Directory() / name, ignored);
  for (const auto& [name, bytes] : fixtures)
    if (bytes != "/" && (!now.contains(name) || now.at(name) != bytes))
      std::ofstream(Directory() / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> Confined(std::vector<std::string> args) {
  for (std::string& arg : args) {
    std::replace(arg.begin(), arg.end(), '/', '_');
    if (arg == "." || arg == "..") arg = "d";
  }
  return args;
}

bool EndsWithPng(const std::string& name) {
  return name.size() >= 4 &&
         std::equal(name.end() - 4, name.end(), ".png", [](char a, char b) { return (a | 0x20) == b; });
}

void CheckReadsBack(const std::string& name, const std::string& bytes) {
  if (EndsWithPng(name)) {
    const testing_support::RgbPng png = testing_support::DecodeRgbPng({bytes.begin(), bytes.end()});
    Check(png.error.empty(), "a PNG file written decodes");
    return;
  }
  const HGLOBAL hDIB = ReadDIB(platform::Utf8ToCp1252((Directory() / name).string()).c_str());  // as dibtool named it
  Check(hDIB != 0, "a BMP file written reads back");
  GlobalFree(hDIB);
}

// Gives the directory as the run left it.
Listing CheckOutcome(int status, const std::vector<std::string>& args, const Listing& before) {
  Check(status == dibtool::kExitSuccess || status == dibtool::kExitRefused || status == dibtool::kExitUsage,
        "the exit status is 0, 1 or 2");
  const Listing after = ListDirectory();
  if (status != dibtool::kExitSuccess) {
    Check(after == before, "a failed run leaves the directory as it was");
    return after;
  }
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : after)
    if (!before.contains(name) || before.at(name) != bytes) changed.push_back(name);
  for (const auto& [name, bytes] : before) Check(after.contains(name), "a run removes no file");
  Check(changed.size() <= 1, "a run writes at most one file");
  if (changed.empty()) return after;
  Check(std::find(args.begin(), args.end(), changed.front()) != args.end(), "the file written is one named");
  CheckReadsBack(changed.front(), after.at(changed.front()));
  return after;
}

// Runs the command line in the private directory, its messages unseen. The sanitizers and
// the fuzzer write to the descriptor, not through this stream, and still report.
int RunInDirectory(const std::vector<std::string>& args) {
  static std::FILE* const unseen = std::fopen("/dev/null", "w");
  const int home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(home >= 0 && ::chdir(Directory().c_str()) == 0, "the private directory can be entered");
  std::FILE* const messages = std::exchange(stderr, unseen);
  const int status = dibtool::RunCommandLine(args);
  stderr = messages;
  Check(::fchdir(home) == 0, "the fuzzer's directory can be entered again");
  ::close(home);
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Listing fixtures = [] {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    Check(null >= 0 && ::dup2(null, STDIN_FILENO) >= 0 && ::dup2(null, STDOUT_FILENO) >= 0, "/dev/null opens");
    ::close(null);
    fuzzing::BeginInput();
    return MakeFixtures();
  }();
  const std::vector<std::string> args = Confined(fuzzing::SplitArguments({reinterpret_cast<const char*>(data), size}));
  fuzzing::BeginInput();
  const int status = RunInDirectory(args);
  const Listing after = CheckOutcome(status, args, fixtures);
  fuzzing::EndInput();
  Restore(fixtures, after);
  return 0;
}
