// quarle: the screen saver, started the way the desktop starts it ("/s", "/c", ...).
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "shell/scrnsave.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A file that may grow no further (a file size limit) fails the write, which the writer
  // reports and cleans up after, instead of ending the program half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  return app::RunQuarle(args, &WINMAIN, std::cout, std::cerr);
}
