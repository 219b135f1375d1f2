// The player register: PlayerRegister::load over any pair of files ("joueurs.dat", then the
// bytes after the first zero byte as "points.dat"; no zero byte: no "points.dat"). A refused
// pair leaves the register as it was and says why; an accepted one holds the computer and a
// rating of 1 to 9999 on every line, and a player added to it is there when it is read again.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "session/player_register.h"

namespace {

bool same_lines(const std::vector<RegisterLine>& a, const std::vector<RegisterLine>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].points != b[i].points) return false;
  return true;
}

void write_pair(std::string_view names, const std::string_view* points) {
  write_fuzz_file(kNamesFile, names);
  if (points != nullptr)
    write_fuzz_file(kPointsFile, *points);
  else
    std::remove((fuzz_folder() + "/" + kPointsFile).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlayerRegister reg(fuzz_folder());
  std::string error;
  const std::string_view good_points = "2000\r\n1500\r\n";
  write_pair("Ordinateur\r\nAna\r\n", &good_points);
  FUZZ_CHECK(reg.load(&error));
  const std::vector<RegisterLine> before = reg.lines();

  const std::string_view bytes = as_text(data, size);
  const size_t split = bytes.find('\0');
  const std::string_view points =
      split == std::string_view::npos ? std::string_view{} : bytes.substr(split + 1);
  write_pair(bytes.substr(0, split), split == std::string_view::npos ? nullptr : &points);
  if (!reg.load(&error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(same_lines(before, reg.lines()));
    return 0;
  }
  FUZZ_CHECK(reg.size() >= 1);
  for (const RegisterLine& line : reg.lines())
    FUZZ_CHECK(line.rating() >= 1 && line.rating() <= 9999);

  const std::vector<RegisterLine> read = reg.lines();
  FUZZ_CHECK(reg.add_player("Zoé", 1500, &error));
  PlayerRegister again(fuzz_folder());
  FUZZ_CHECK(again.load(&error));
  FUZZ_CHECK(again.size() == static_cast<int>(read.size()) + 1);
  FUZZ_CHECK(again.lines().back().name == "Zoé" && again.lines().back().rating() == 1500);
  for (size_t i = 0; i < read.size(); ++i) FUZZ_CHECK(again.lines()[i].points == read[i].points);
  return 0;
}
