#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host/headless/headless_host.h"
#include "platform/memory_inspection.h"

namespace fuzzing {
namespace {

class QuietHost : public host::HeadlessHost {
 public:
  int message_box(const host::MessageBoxRequest&) override { return 1; }
};

std::size_t blocks_before = 0;

}  // namespace

void BeginInput() {
  static QuietHost quiet;
  host::Install(&quiet);
  blocks_before = platform::LiveGlobalBlocks();
}

void EndInput() {
  if (platform::LiveGlobalBlocks() != blocks_before) {
    std::fprintf(stderr, "a global block outlived the input\n");
    std::abort();
  }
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
