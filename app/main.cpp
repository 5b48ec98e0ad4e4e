// quarle: the screen saver, started the way the desktop starts it ("/s", "/c", ...).
#include <iostream>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "shell/scrnsave.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunQuarle(args, &WINMAIN, std::cout, std::cerr);
}
