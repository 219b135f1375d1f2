// Writes the empty learning table: 131,071 entries of 8 zero bytes.
#include <cstdio>
#include <string>

#include "base/durable_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_learning_table <lomb.dat>\n");
    return 2;
  }
  if (!write_file_atomically(argv[1], std::string(131071 * 8, '\0'))) {
    std::fprintf(stderr, "make_learning_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
