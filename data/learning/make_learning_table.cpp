// Writes the empty learning table: 131,071 entries of 8 zero bytes.
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_learning_table <lomb.dat>\n");
    return 2;
  }
  const std::string target = argv[1];
  const std::string temporary = target + ".tmp";
  const std::vector<char> zeros(131071 * 8, 0);
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  bool ok = f && std::fwrite(zeros.data(), 1, zeros.size(), f) == zeros.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::fprintf(stderr, "make_learning_table: cannot write %s\n", target.c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
