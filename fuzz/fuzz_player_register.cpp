// The player register: PlayerRegister::load over any set of its files. The input's parts,
// split at zero bytes, are "joueurs.dat", "points.dat", the journal "joueurs.jnl" and the two
// temporaries of a save; a part not given is a file not there. A refused set leaves the
// register as it was and says why; an accepted one holds the computer on its first line and a
// rating of 1 to 9999 on every line, leaves no journal or temporary behind, and a player added to
// it is there when it is read again.
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "players/player_register.h"

namespace {

bool same_lines(const std::vector<RegisterLine>& a, const std::vector<RegisterLine>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].points != b[i].points) return false;
  return true;
}

const char* const kRegisterFiles[] = {kNamesFile, kPointsFile, kRegisterJournal, "joueurs.dat.tmp",
                                      "points.dat.tmp"};

// Writes the parts of the input as the register's files; those not given are removed.
void write_files(std::string_view bytes) {
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    const size_t zero = bytes.find('\0', at);
    parts.push_back(bytes.substr(at, zero == std::string_view::npos ? zero : zero - at));
    if (zero == std::string_view::npos) break;
    at = zero + 1;
  }
  for (size_t i = 0; i < std::size(kRegisterFiles); ++i) {
    if (i < parts.size())
      write_fuzz_file(kRegisterFiles[i], parts[i]);
    else
      std::remove((fuzz_folder() + "/" + kRegisterFiles[i]).c_str());
  }
}

bool exists(const char* file) {
  return std::filesystem::exists(fuzz_folder() + "/" + file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlayerRegister reg(fuzz_folder());
  std::string error;
  write_files(std::string("Kelvoro\r\nAna\r\n") + '\0' + "2000\r\n1500\r\n");
  FUZZ_CHECK(reg.load(&error));
  const std::vector<RegisterLine> before = reg.lines();

  write_files(as_text(data, size));
  if (!reg.load(&error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(same_lines(before, reg.lines()));
    return 0;
  }
  for (size_t i = 2; i < std::size(kRegisterFiles); ++i) FUZZ_CHECK(!exists(kRegisterFiles[i]));
  FUZZ_CHECK(reg.size() >= 1);
  FUZZ_CHECK(reg.lines()[0].name == kComputerPlayer);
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
