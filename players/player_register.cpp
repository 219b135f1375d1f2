/*
 * Holds the player register as a list of RegisterLine mirrored from the names and points files,
 * with the name and rating checks used around it. Every change builds a GroupLock on the journal,
 * reloads both files through load_locked, edits a copy of lines_ and passes it to save. save
 * writes both files as one group, and lines_ takes the copy only when that save succeeded or was
 * left pending. load_locked first settles any journal a previous save left behind. Notices from
 * these steps gather in notice_ until take_notice returns them.
 */
#include "players/player_register.h"

#include <cstdio>
#include <set>
#include <utility>

#include "base/file_groups.h"
#include "base/file_messages.h"
#include "base/text_encoding.h"
#include "platform/files.h"
#include "platform/text_files.h"

namespace {

// The lines of a text file, as split_lines splits them. False when it cannot be read.
bool read_lines(const std::string& path, std::vector<std::string>* out) {
  std::string text;
  if (!read_whole_file(path, text)) return false;
  *out = split_lines(text);
  return true;
}

// A command by line that found another player there: "Le registre des joueurs a changé : <name>
// n'est plus à sa ligne, <not_done>".
std::string moved_player_text(const std::string& name, const char* not_done) {
  return "Le registre des joueurs a changé : " + name + " n'est plus à sa ligne, " + not_done;
}

// A rating line: blanks, an optional plus sign, digits and blanks, its value 1 to 9999.
bool is_rating_line(const std::string& line) {
  // Blanks are skipped on both sides of the number, and at most one plus sign is taken.
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == '+') ++i;
  int32_t value = 0;
  size_t digits = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (line[i] - '0');
    // Checking the bound at each digit keeps value from overflowing: "10000" is refused at its
    // fifth digit.
    if (value > kMaxRating) return false;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // An empty line, a lone "+", "0" and "12a" all fail; " +42 " and "0042" pass with the value 42.
  return digits > 0 && i == line.size() && value >= 1;
}

// A letter of Windows-1252 in lower case: A to Z, the accented capitals from 0xC0 to 0xDE (but
// the sign ×), and Š, Œ, Ž and Ÿ.
unsigned char lower_letter(unsigned char c) {
  // A capital becomes its lower-case form 0x20 higher. Every other byte comes back unchanged, so
  // the comparison ignores only letter case.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 0x10;
  return c == 0x9F ? 0xFF : c;
}

}  // namespace

bool same_player_name(const std::string& a, const std::string& b) {
  // Both names are first converted to the one-byte code page, so byte i of one name is compared
  // with byte i of the other.
  const std::string x = utf8_to_windows1252(a), y = utf8_to_windows1252(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (lower_letter(static_cast<unsigned char>(x[i])) !=
        lower_letter(static_cast<unsigned char>(y[i])))
      return false;
  return true;
}

int32_t leading_integer(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // Only one sign is consumed: "-" alone gives 0, and "--5" gives 0 because its second '-' stops
  // the digits.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping keeps the int64 from overflowing: "99999999999" gives 2147483647 and "-99999999999"
    // gives -2147483647.
    if (value > INT32_MAX) value = INT32_MAX;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int32_t RegisterLine::rating() const {
  return leading_integer(points);
}

PlayerRegister::PlayerRegister(std::string folder) : folder_(std::move(folder)) {}

std::string PlayerRegister::path(const char* file) const {
  // With an empty folder the bare file name is used, taken relative to the current directory.
  return folder_.empty() ? std::string(file) : folder_ + "/" + file;
}

// The two files, each in the register's folder.
std::optional<std::vector<GroupFile>> PlayerRegister::register_group(
    const std::vector<std::string>& files) const {
  std::vector<GroupFile> found;
  std::set<std::string> names;
  for (const std::string& file : files) {
    const std::optional<GroupFile> in_folder = file_in_folder(file, folder_);
    // A file outside the register's folder rejects the whole group at once.
    if (!in_folder) return std::nullopt;
    found.push_back(*in_folder);
    names.insert(in_folder->name);
  }
  // Comparing against the set also rejects duplicates: two entries both naming joueurs.dat give a
  // one-name set and fail.
  if (files.size() != 2 || names != std::set<std::string>{kNamesFile, kPointsFile})
    return std::nullopt;
  return found;
}

bool PlayerRegister::finish_pending_save(std::string* error) {
  const std::string journal = path(kRegisterJournal);
  // register_group acts as the check on which files the journal may name.
  const GroupJournalResult finished = finish_group_journal(
      journal, [this](const std::vector<std::string>& files) { return register_group(files); });
  const std::string text =
      group_finish_text(finished, journal, std::string(kNamesFile) + " et " + kPointsFile);
  // The same text is either the error, when the files cannot be read afterwards, or a notice.
  // add_notice drops it when it is empty.
  if (!group_files_readable(finished)) {
    *error = text;
    return false;
  }
  add_notice(text);
  return true;
}

void PlayerRegister::add_notice(const std::string& text) {
  if (text.empty()) return;
  if (!notice_.empty()) notice_ += "\n";
  notice_ += text;
}

std::string PlayerRegister::take_notice() {
  // Returns the gathered text and leaves notice_ empty in the same step.
  return std::exchange(notice_, {});
}

bool PlayerRegister::locked(const GroupLock& lock, const std::string& outcome,
                            std::string* error) const {
  // A lock that is not busy is held by this copy of the program for as long as the caller's
  // GroupLock lives.
  if (!lock.busy()) return true;
  *error = group_busy_text(
      std::string("le registre des joueurs (") + kNamesFile + " et " + kPointsFile + ")", outcome);
  return false;
}

namespace {

std::string not_saved(const std::string& what) {
  return what + ", aucun fichier n'a été modifié";
}

}  // namespace

bool PlayerRegister::load(std::string* error, const std::string& instead) {
  // The lock lives until load returns. Because of the &&, nothing is read when another copy holds
  // it.
  const GroupLock lock(path(kRegisterJournal));
  return locked(lock, "il n'est pas lu, " + instead, error) && load_locked(error);
}

bool PlayerRegister::load_locked(std::string* error) {
  // Settling a pending save comes before reading, so the two files read together come from one
  // save.
  if (!finish_pending_save(error)) return false;
  std::vector<std::string> names, points;
  // Each file is read in turn, and the first one that cannot be read names itself in the error.
  for (const auto& [file, lines] : {std::pair{kNamesFile, &names}, std::pair{kPointsFile, &points}})
    if (!read_lines(path(file), lines)) {
      *error = read_failure_text(resolve_path(path(file)));
      return false;
    }
  if (names.size() != points.size()) {
    *error = std::string(kNamesFile) + " et " + kPointsFile + " n'ont pas le même nombre de lignes";
    return false;
  }
  // Line 0 is the computer's, as every save writes it back: a cut or changed first line would
  // rename it.
  if (names.empty() || names[0] != kComputerPlayer) {
    *error = std::string(kNamesFile) + " ne contient pas l'ordinateur";
    return false;
  }
  // The error counts lines from 1: a bad third rating reports "ligne 3".
  for (size_t i = 0; i < points.size(); ++i)
    if (!is_rating_line(points[i])) {
      *error = std::string(kPointsFile) + ", ligne " + std::to_string(i + 1) + " : classement « " +
               points[i] + " » invalide";
      return false;
    }
  std::vector<RegisterLine> lines;
  for (size_t i = 0; i < names.size(); ++i) {
    // Names are kept in Windows-1252; a file written in UTF-8 is read as it stands.
    lines.push_back({decode_text(names[i]), points[i]});
  }
  // lines_ changes only here, so any earlier failure leaves the list that was last read.
  lines_ = std::move(lines);
  return true;
}

bool PlayerRegister::save(const std::vector<RegisterLine>& lines, std::string* error) {
  std::vector<std::string> names, points;
  for (const RegisterLine& l : lines) {
    // Names go back to the one-byte code page on disk, while ratings are written as stored.
    names.push_back(utf8_to_windows1252(l.name));
    points.push_back(l.points);
  }
  const GroupSaveResult saved = save_files_as_one(
      path(kRegisterJournal),
      {{path(kNamesFile), text_of_lines(names)}, {path(kPointsFile), text_of_lines(points)}});
  // A Pending save reports success with a notice, and lines_ takes the new list. Any outcome other
  // than Saved fails and leaves lines_ as it was.
  if (saved.outcome == GroupSaveOutcome::Pending) {
    // The next read completes it: the change is made.
    add_notice(group_save_failure_text(saved, "du registre"));
  } else if (saved.outcome != GroupSaveOutcome::Saved) {
    *error = group_save_failure_text(saved, "du registre");
    return false;
  }
  lines_ = lines;
  return true;
}

bool acceptable_player_name(const std::string& name, std::string* error) {
  if (name.empty()) {
    *error = "Le nom du joueur est vide";
    return false;
  }
  if (name == kUnknownPlayer) {
    *error = std::string("Le nom \"") + kUnknownPlayer + "\" est réservé";
    return false;
  }
  // Length is counted in Windows-1252 bytes, so an accented letter counts as one character.
  if (utf8_to_windows1252(name).size() > static_cast<size_t>(kMaxPlayerNameLength)) {
    *error = "Le nom du joueur a plus de " + std::to_string(kMaxPlayerNameLength) + " caractères";
    return false;
  }
  return true;
}

bool PlayerRegister::add_player(const std::string& name, int32_t rating, std::string* error) {
  // The name is checked before the lock is taken, so a bad name never touches the files.
  if (!acceptable_player_name(name, error)) return false;
  const GroupLock lock(path(kRegisterJournal));
  // Reloading under the lock makes the duplicate check see what another copy may have just
  // written.
  if (!locked(lock, not_saved(name + " n'est pas ajouté"), error) || !load_locked(error))
    return false;
  for (const RegisterLine& held : lines_)
    if (same_player_name(held.name, name)) {
      *error = "Le registre des joueurs contient déjà " + held.name + " : " +
               not_saved(name + " n'est pas ajouté");
      return false;
    }
  std::vector<RegisterLine> lines = lines_;
  char points[16];
  // "%4d" pads to four characters, so a rating of 850 is stored as " 850". Sixteen bytes hold any
  // int.
  std::snprintf(points, sizeof points, "%4d", static_cast<int>(rating));
  lines.push_back({name, points});
  return save(lines, error);
}

bool PlayerRegister::delete_player(int line, const RegisterLine& shown, int32_t* white_line,
                                   int32_t* black_line, std::string* error) {
  if (line <= 0) {
    *error = line == 0 ? "L'ordinateur ne peut pas être effacé" : "Aucun joueur choisi";
    return false;
  }
  const GroupLock lock(path(kRegisterJournal));
  if (!locked(lock, not_saved(shown.name + " n'est pas effacé"), error) || !load_locked(error))
    return false;
  // The check runs against the freshly reloaded files, so a line that changed since shown was read
  // is refused.
  if (line >= size() || lines_[line].name != shown.name || lines_[line].points != shown.points) {
    *error = moved_player_text(shown.name, "joueur non effacé");
    return false;
  }
  std::vector<RegisterLine> lines = lines_;
  lines.erase(lines.begin() + line);
  // The remembered lines are reset only after the save succeeds.
  if (!save(lines, error)) return false;
  *white_line = -1;
  *black_line = -1;
  return true;
}

bool PlayerRegister::record_ratings(const RatedLine& white, const RatedLine& black,
                                    std::string* error) {
  const GroupLock lock(path(kRegisterJournal));
  if (!locked(lock, not_saved("les classements ne sont pas enregistrés"), error) ||
      !load_locked(error))
    return false;
  std::vector<RegisterLine> lines = lines_;
  for (const RatedLine* player : {&white, &black}) {
    // A line of -1 is an unregistered player and is skipped without any check.
    if (player->line < 0) continue;
    // The computer's line holds the computer whatever its rating, which the match may have
    // brought back to 2050.
    if (player->line >= static_cast<int>(lines.size()) ||
        lines[player->line].name != player->name ||
        (player->line > 0 && lines[player->line].rating() != player->played_at)) {
      *error = moved_player_text(player->name, "classement non enregistré");
      // When black fails after white was updated, only the local copy holds the change, and
      // nothing is saved.
      return false;
    }
    // The new rating is written without padding: 1523 becomes "1523".
    lines[player->line].points = std::to_string(player->rating);
  }
  return save(lines, error);
}

bool choose_match_player(const PlayerRegister& reg, const std::string& typed, int selected,
                         MatchPlayer* player, std::string* error) {
  // "Inconnu" plays on line -1 at 1500, whatever line is selected.
  if (typed == kUnknownPlayer) {
    *player = MatchPlayer{};
    return true;
  }
  if (selected < 0 || selected >= reg.size()) {
    *error = "Choisissez un joueur dans la liste";
    return false;
  }
  if (selected == 0) {
    *error = "L'ordinateur ne peut pas jouer comme joueur humain";
    return false;
  }
  // The typed name must match the line exactly; unlike same_player_name, case counts here.
  if (reg.lines()[selected].name != typed) {
    *error = "Le nom tapé n'est pas celui du joueur choisi";
    return false;
  }
  *player = MatchPlayer{selected, reg.lines()[selected].rating()};
  return true;
}
