// Writes the files of a first start into the game folder: the last game "last32.dam" (a new
// game at level 5, budgets 160 and 178 s, 3 minutes per 30 moves, English) and the player
// register "joueurs.dat" and "points.dat" holding the computer alone.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/durable_files.h"

namespace {

constexpr int kSlotBytes = 88;
constexpr int kFileBytes = 22442;

void put_int32(std::string& image, int at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<char>(v >> (8 * i));
}

std::string new_game_image() {
  std::string image(kFileBytes, '\0');
  // Slot 0: game length 0, the start position, no move, clocks at zero.
  for (int s = 1; s <= 12; ++s) image[s] = 3;
  for (int s = 21; s <= 32; ++s) image[s] = 1;
  std::memcpy(&image[44], "Inconnu", 7);
  std::memcpy(&image[64], "Kelvoro", 7);
  image[84] = 1;                               // the computer plays Black
  put_int32(image, kSlotBytes * 253 + 36, 3);  // minutes per 30 moves
  image[kSlotBytes * 254 + 34] = 1;            // English
  image[kSlotBytes * 254 + 35] = 5;            // level code
  put_int32(image, kSlotBytes * 254 + 36, 160);
  put_int32(image, kSlotBytes * 254 + 40, 178);
  image[22440] = 0;  // half-move on show
  image[22441] = 0;  // White to move
  return image;
}

bool write_file(const std::string& path, const std::string& data) {
  if (write_file_atomically(path, data)) return true;
  std::fprintf(stderr, "make_last_game: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_last_game <game folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = write_file(folder + "/last32.dam", new_game_image()) &&
                  write_file(folder + "/joueurs.dat", "Kelvoro\r\n") &&
                  write_file(folder + "/points.dat", "2050\r\n");
  return ok ? 0 : 1;
}
