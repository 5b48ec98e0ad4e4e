/*
 * Runs Xvfb through an XServer member, which starts it, holds its display number and stops it.
 */
#include "tests/screen/xvfb_server.h"

namespace screen_test {

XvfbServer::XvfbServer(int width, int height, const std::filesystem::path& log_file)
    : server_({XVFB_PATH, "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
               "tcp", "-wr"},
              log_file) {}

}  // namespace screen_test
