// kelvoro-engine: the engine from the command line. Each argument is one command line; with
// no arguments the commands are read from standard input, one a line.
#include <iostream>
#include <string>

#include "bench/engine_tool/engine_tool.h"

int main(int argc, char** argv) {
  bool ok = true;
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) ok = run_command_line(argv[i], std::cout) && ok;
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (line == "quit") break;
      ok = run_command_line(line, std::cout) && ok;
      std::cout.flush();
    }
  }
  return ok ? 0 : 1;
}
