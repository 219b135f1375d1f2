// The player register: PlayerRegister::load over any set of its files. The input's parts,
// split at zero bytes, are "joueurs.dat", "points.dat", the journal "joueurs.jnl" and the
// temporaries and previous copies of a save; a part not given is a file not there. A refused set
// leaves the register as it was and says why; an accepted one holds the computer on its first line
// and a rating of 1 to 9999 on every line, and a player added to it is there when it is read
// again, unless it held her already. A journal is finished only when it names the two files and
// nothing else; any other is set aside, whole, and no file is changed. Without a journal no
// previous copy is touched. The same bytes also make a register of their own, names of older
// files longer than 19 characters among them, and a new name of 0 to 31 characters: the register
// takes it when it has 1 to 19, is not "Inconnu" and is not held already, whatever its case, and
// keeps every older name whole. And they make a save stopped with its journal written: the next
// load must give the register that save wrote.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/durable_files.h"
#include "fuzz/fuzz_support.h"
#include "players/player_register.h"

namespace {

bool same_lines(const std::vector<RegisterLine>& a, const std::vector<RegisterLine>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].points != b[i].points) return false;
  return true;
}

const char* const kRegisterFiles[] = {kNamesFile,        kPointsFile,      kRegisterJournal,
                                      "joueurs.dat.tmp", "points.dat.tmp", "joueurs.jnl.tmp",
                                      "joueurs.dat.old", "points.dat.old"};
constexpr size_t kNamesTemporary = 3, kPointsTemporary = 4, kJournalTemporary = 5,
                 kNamesPrevious = 6, kPointsPrevious = 7;

constexpr const char* kSetAside = "joueurs.jnl.refusé";

// Writes the given files of the register; those not given are removed, and so are journals set
// aside before.
void set_files(const std::vector<std::optional<std::string>>& parts) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fuzz_folder(), ec))
    if (entry.path().filename().string().rfind(kSetAside, 0) == 0)
      std::filesystem::remove(entry.path(), ec);
  for (size_t i = 0; i < std::size(kRegisterFiles); ++i) {
    if (i < parts.size() && parts[i])
      write_fuzz_file(kRegisterFiles[i], *parts[i]);
    else
      std::remove((fuzz_folder() + "/" + kRegisterFiles[i]).c_str());
  }
}

// Writes the parts of the input, split at zero bytes, as the register's files, and returns them.
std::vector<std::optional<std::string>> write_files(std::string_view bytes) {
  std::vector<std::optional<std::string>> parts;
  for (size_t at = 0;;) {
    const size_t zero = bytes.find('\0', at);
    parts.emplace_back(bytes.substr(at, zero == std::string_view::npos ? zero : zero - at));
    if (zero == std::string_view::npos) break;
    at = zero + 1;
  }
  parts.resize(std::size(kRegisterFiles));
  set_files(parts);
  return parts;
}

bool exists(const char* file) {
  return std::filesystem::exists(fuzz_folder() + "/" + file);
}

std::string file_bytes(const char* file) {
  std::ifstream in(fuzz_folder() + "/" + file, std::ios::binary);
  FUZZ_CHECK(in.good());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file as it is now, nothing when it is not there.
std::optional<std::string> file_now(const char* file) {
  if (!exists(file)) return std::nullopt;
  return file_bytes(file);
}

// The random part a journal's first line gives its save ("#" and the part), empty for a journal
// of an earlier build, whose lines are all files.
std::string journal_part(const std::string& text) {
  const size_t end = text.find_first_of("\r\n");
  const std::string first = text.substr(0, end);
  return !first.empty() && first[0] == '#' && is_random_part(first.substr(1)) ? first.substr(1)
                                                                              : std::string();
}

// Whether a journal's text may be finished: two lines, whose file names are the two files, after
// the first line of a save's part.
bool names_the_pair(const std::string& text) {
  std::vector<std::string> names;
  std::string line;
  const std::string part = journal_part(text);
  for (const char c : text.substr(part.empty() ? 0 : 1 + part.size()) + "\n") {
    if (c != '\r' && c != '\n') {
      line += c;
    } else if (!line.empty()) {
      names.push_back(std::filesystem::path(line).filename().string());
      line.clear();
    }
  }
  std::sort(names.begin(), names.end());
  return names == std::vector<std::string>{kNamesFile, kPointsFile};
}

// What a load made of the files the input gave: a journal is finished only when it names the
// pair, else set aside whole with every other file as it was; no previous copy is touched
// without a journal. A journal of a save's part completes the new copies of that part, which the
// input never gives, and leaves the earlier build's temporaries and previous copies alone.
void check_files_after_load(const std::vector<std::optional<std::string>>& given) {
  FUZZ_CHECK(!exists(kRegisterJournal));
  const std::optional<std::string>& journal = given[2];
  const auto unchanged = [&] {
    for (size_t i :
         {size_t{0}, size_t{1}, kNamesTemporary, kPointsTemporary, kNamesPrevious, kPointsPrevious})
      FUZZ_CHECK(file_now(kRegisterFiles[i]) == given[i]);
  };
  if (journal && file_now(kSetAside) == journal) {
    unchanged();
    return;
  }
  FUZZ_CHECK(!exists(kSetAside));
  if (journal) {
    FUZZ_CHECK(names_the_pair(*journal));
    if (!journal_part(*journal).empty()) {
      for (const size_t i : {size_t{0}, size_t{1}, kNamesPrevious, kPointsPrevious})
        FUZZ_CHECK(file_now(kRegisterFiles[i]) == given[i]);
      return;
    }
    for (const size_t i : {size_t{0}, size_t{1}}) {
      const std::optional<std::string>& written = given[i + 3] ? given[i + 3]
                                                  : given[i]   ? given[i]
                                                               : given[i + 6];
      FUZZ_CHECK(file_now(kRegisterFiles[i]) == written);
    }
    return;
  }
  for (const size_t i : {size_t{0}, size_t{1}, kNamesPrevious, kPointsPrevious})
    FUZZ_CHECK(file_now(kRegisterFiles[i]) == given[i]);
}

bool only_the_pair_is_left() {
  for (size_t i = 2; i < std::size(kRegisterFiles); ++i)
    if (exists(kRegisterFiles[i])) return false;
  return true;
}

// The input's bytes in order, then zeros.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  int next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A character of a name: its UTF-8 and its one Windows-1252 byte. No byte of 0x80 to 0xBF, so a
// line of Windows-1252 is never taken for UTF-8.
struct NameCharacter {
  const char* utf8;
  char windows1252;
};
constexpr NameCharacter kAccented[] = {
    {"É", '\xC9'}, {"é", '\xE9'}, {"è", '\xE8'}, {"ê", '\xEA'}, {"ë", '\xEB'}, {"à", '\xE0'},
    {"â", '\xE2'}, {"ç", '\xE7'}, {"Ç", '\xC7'}, {"ï", '\xEF'}, {"î", '\xEE'}, {"ô", '\xF4'},
    {"ö", '\xF6'}, {"Ö", '\xD6'}, {"ü", '\xFC'}, {"ù", '\xF9'}, {"ÿ", '\xFF'}, {"ß", '\xDF'},
    {"ñ", '\xF1'}, {"Ñ", '\xD1'}, {"Å", '\xC5'}, {"ø", '\xF8'}, {"æ", '\xE6'}, {"Ê", '\xCA'},
};
constexpr char kPlain[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -'.";

// A name as a person types it and as the names file holds it.
struct Name {
  std::string utf8, windows1252;
  int characters = 0;
};

Name name_of(Bytes& bytes, int characters) {
  Name name;
  name.characters = characters;
  for (int i = 0; i < characters; ++i) {
    const int b = bytes.next();
    if (b < 24 * 3) {
      const NameCharacter& c = kAccented[b % 24];
      name.utf8 += c.utf8;
      name.windows1252 += c.windows1252;
    } else {
      const char c = kPlain[b % (sizeof kPlain - 1)];
      name.utf8 += c;
      name.windows1252 += c;
    }
  }
  return name;
}

// A register the bytes make: the computer, then up to four players whose names, of 1 to 60
// characters, come from files of older versions too; names and points as the files hold them.
struct MadeRegister {
  std::vector<RegisterLine> lines;
  std::string names, points;
};

MadeRegister register_of(Bytes& bytes) {
  MadeRegister made;
  made.lines.push_back({kComputerPlayer, "2050"});
  made.names = std::string(kComputerPlayer) + "\r\n";
  made.points = "2050\r\n";
  for (int players = bytes.next() % 5; players > 0; --players) {
    const Name name = name_of(bytes, 1 + bytes.next() % 60);
    const int rating = 1 + (bytes.next() * 256 + bytes.next()) % kMaxRating;
    made.lines.push_back({name.utf8, std::to_string(rating)});
    made.names += name.windows1252 + "\r\n";
    made.points += std::to_string(rating) + "\r\n";
  }
  return made;
}

// A new name of 0 to 31 characters added to a register of older names: taken whole when it has
// 1 to 19 characters and is not "Inconnu", else refused for that reason; the older names stay
// as they were, in memory and in the file, either way.
void check_new_name(const uint8_t* data, size_t size) {
  Bytes bytes(data, size);
  const MadeRegister made = register_of(bytes);
  const Name name = name_of(bytes, bytes.next() % 32);
  set_files({made.names, made.points});
  PlayerRegister reg(fuzz_folder());
  std::string error;
  const bool added = reg.add_player(name.utf8, 1234, &error);
  std::string refusal = name.characters == 0          ? "Le nom du joueur est vide"
                        : name.utf8 == kUnknownPlayer ? "Le nom \"Inconnu\" est réservé"
                        : name.characters > 19        ? "Le nom du joueur a plus de 19 caractères"
                                                      : "";
  const auto held = std::find_if(made.lines.begin(), made.lines.end(), [&](const RegisterLine& l) {
    return same_player_name(l.name, name.utf8);
  });
  if (refusal.empty() && held != made.lines.end())
    refusal = "Le registre des joueurs contient déjà " + held->name + " : " + name.utf8 +
              " n'est pas ajouté, aucun fichier n'a été modifié";
  if (!refusal.empty()) {
    FUZZ_CHECK(!added);
    FUZZ_CHECK(error == refusal);
    FUZZ_CHECK(file_bytes(kNamesFile) == made.names);
    FUZZ_CHECK(file_bytes(kPointsFile) == made.points);
    return;
  }
  FUZZ_CHECK(added);
  FUZZ_CHECK(file_bytes(kNamesFile) == made.names + name.windows1252 + "\r\n");
  FUZZ_CHECK(file_bytes(kPointsFile) == made.points + "1234\r\n");
  std::vector<RegisterLine> expected = made.lines;
  expected.push_back({name.utf8, "1234"});
  PlayerRegister again(fuzz_folder());
  FUZZ_CHECK(again.load(&error));
  FUZZ_CHECK(same_lines(again.lines(), expected));
}

// A save of a register stopped after its journal was written, at any of its renames: each file
// in turn is moved aside to its previous copy, then its temporary takes its place. The next load
// completes it: the register is the one the save wrote, its two files too, and no journal,
// temporary or previous copy is left. The journal may be the earlier build's, which moved no
// file aside.
void check_complete_journal(const uint8_t* data, size_t size) {
  Bytes bytes(data, size);
  const MadeRegister old_pair = register_of(bytes);
  const MadeRegister new_pair = register_of(bytes);
  const int stage = bytes.next() % 5;  // renames done
  const bool stale_journal_temporary = bytes.next() % 2 == 1;
  std::vector<std::optional<std::string>> files(std::size(kRegisterFiles));
  const struct {
    size_t file, temporary, previous;
    const std::string &old_bytes, &new_bytes;
  } pair[] = {{0, kNamesTemporary, kNamesPrevious, old_pair.names, new_pair.names},
              {1, kPointsTemporary, kPointsPrevious, old_pair.points, new_pair.points}};
  for (int i = 0; i < 2; ++i) {
    const int done = std::min(std::max(stage - 2 * i, 0), 2);  // 0, moved aside 1, replaced 2
    if (done < 2) files[pair[i].temporary] = pair[i].new_bytes;
    if (done == 0) files[pair[i].file] = pair[i].old_bytes;
    if (done == 2) files[pair[i].file] = pair[i].new_bytes;
    if (done > 0 && bytes.next() % 2 == 0) files[pair[i].previous] = pair[i].old_bytes;
  }
  files[2] = std::string(kNamesFile) + "\r\n" + kPointsFile + "\r\n";
  if (stale_journal_temporary) files[kJournalTemporary] = "joueurs.dat\r\npoi";
  set_files(files);
  PlayerRegister reg(fuzz_folder());
  std::string error;
  FUZZ_CHECK(reg.load(&error));
  FUZZ_CHECK(same_lines(reg.lines(), new_pair.lines));
  FUZZ_CHECK(file_bytes(kNamesFile) == new_pair.names);
  FUZZ_CHECK(file_bytes(kPointsFile) == new_pair.points);
  FUZZ_CHECK(only_the_pair_is_left());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check_new_name(data, size);
  check_complete_journal(data, size);

  PlayerRegister reg(fuzz_folder());
  std::string error;
  write_files(std::string("Kelvoro\r\nAna\r\n") + '\0' + "2000\r\n1500\r\n");
  FUZZ_CHECK(reg.load(&error));
  const std::vector<RegisterLine> before = reg.lines();

  const std::vector<std::optional<std::string>> given = write_files(as_text(data, size));
  const bool loaded = reg.load(&error);
  check_files_after_load(given);
  if (!loaded) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(same_lines(before, reg.lines()));
    return 0;
  }
  FUZZ_CHECK(reg.size() >= 1);
  FUZZ_CHECK(reg.lines()[0].name == kComputerPlayer);
  for (const RegisterLine& line : reg.lines())
    FUZZ_CHECK(line.rating() >= 1 && line.rating() <= 9999);

  const std::vector<RegisterLine> read = reg.lines();
  // A register that holds her already, whatever the case of her letters, refuses her.
  if (std::any_of(read.begin(), read.end(),
                  [](const RegisterLine& l) { return same_player_name(l.name, "Zoé"); })) {
    const std::string names = file_bytes(kNamesFile), points = file_bytes(kPointsFile);
    FUZZ_CHECK(!reg.add_player("Zoé", 1500, &error));
    FUZZ_CHECK(file_bytes(kNamesFile) == names && file_bytes(kPointsFile) == points);
    return 0;
  }
  FUZZ_CHECK(reg.add_player("Zoé", 1500, &error));
  PlayerRegister again(fuzz_folder());
  FUZZ_CHECK(again.load(&error));
  FUZZ_CHECK(again.size() == static_cast<int>(read.size()) + 1);
  FUZZ_CHECK(again.lines().back().name == "Zoé" && again.lines().back().rating() == 1500);
  for (size_t i = 0; i < read.size(); ++i) FUZZ_CHECK(again.lines()[i].points == read[i].points);
  return 0;
}
