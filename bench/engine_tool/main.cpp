// kelvoro-engine: the engine from the command line.
#include <cstdio>

int main() {
  std::puts("kelvoro-engine");
  return 0;
}
