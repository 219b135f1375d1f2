#include "players/player_register.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/file_groups.h"
#include "base/text_encoding.h"
#include "engine/file_messages.h"

namespace {

// The lines of a text file; CR LF, LF or CR alone end a line. False when it cannot be read.
bool read_lines(const std::string& path, std::vector<std::string>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  out->clear();
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out->push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) out->push_back(line);
  return true;
}

// A rating line: blanks, an optional plus sign, digits and blanks, its value 1 to 9999.
bool is_rating_line(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == '+') ++i;
  int32_t value = 0;
  size_t digits = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (line[i] - '0');
    if (value > kMaxRating) return false;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return digits > 0 && i == line.size() && value >= 1;
}

}  // namespace

int32_t leading_integer(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) value = INT32_MAX;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int32_t RegisterLine::rating() const {
  return leading_integer(points);
}

PlayerRegister::PlayerRegister(std::string folder) : folder_(std::move(folder)) {}

std::string PlayerRegister::path(const char* file) const {
  return folder_.empty() ? std::string(file) : folder_ + "/" + file;
}

bool PlayerRegister::finish_pending_save(std::string* error) {
  const std::string names = path(kNamesFile), points = path(kPointsFile);
  const auto same = [](const std::string& a, const std::string& b) {
    return std::filesystem::path(a).lexically_normal() ==
           std::filesystem::path(b).lexically_normal();
  };
  const auto belongs = [&](const std::string& file) {
    return same(file, names) || same(file, points);
  };
  std::string failed;
  switch (finish_group_journal(path(kRegisterJournal), {names, points}, belongs, &failed)) {
    case GroupJournalOutcome::Finished:
      return true;
    case GroupJournalOutcome::Refused:
      *error = std::string(kRegisterJournal) + " ne nomme pas " + kNamesFile + " et " + kPointsFile;
      return false;
    case GroupJournalOutcome::Failed:
      *error = write_failure_text(failed);
      return false;
  }
  return false;
}

bool PlayerRegister::load(std::string* error) {
  if (!finish_pending_save(error)) return false;
  std::vector<std::string> names, points;
  if (!read_lines(path(kNamesFile), &names)) {
    *error = std::string("Impossible de lire ") + kNamesFile;
    return false;
  }
  if (!read_lines(path(kPointsFile), &points)) {
    *error = std::string("Impossible de lire ") + kPointsFile;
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
  lines_ = std::move(lines);
  return true;
}

bool PlayerRegister::save(const std::vector<RegisterLine>& lines, std::string* error) {
  std::string names, points;
  for (const RegisterLine& l : lines) {
    names += utf8_to_windows1252(l.name) + "\r\n";
    points += l.points + "\r\n";
  }
  const GroupSaveResult saved = save_files_as_one(
      path(kRegisterJournal), {{path(kNamesFile), names}, {path(kPointsFile), points}});
  if (saved.outcome != GroupSaveOutcome::Saved) {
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
  if (utf8_to_windows1252(name).size() > static_cast<size_t>(kMaxPlayerNameLength)) {
    *error = "Le nom du joueur a plus de " + std::to_string(kMaxPlayerNameLength) + " caractères";
    return false;
  }
  return true;
}

bool PlayerRegister::add_player(const std::string& name, int32_t rating, std::string* error) {
  if (!acceptable_player_name(name, error) || !load(error)) return false;
  std::vector<RegisterLine> lines = lines_;
  char points[16];
  std::snprintf(points, sizeof points, "%4d", static_cast<int>(rating));
  lines.push_back({name, points});
  return save(lines, error);
}

bool PlayerRegister::delete_player(int line, int32_t* white_line, int32_t* black_line,
                                   std::string* error) {
  if (line <= 0) {
    *error = line == 0 ? "L'ordinateur ne peut pas être effacé" : "Aucun joueur choisi";
    return false;
  }
  if (!load(error)) return false;
  if (line >= size()) {
    *error = "Ce joueur n'est plus dans le registre";
    return false;
  }
  std::vector<RegisterLine> lines = lines_;
  lines.erase(lines.begin() + line);
  if (!save(lines, error)) return false;
  *white_line = -1;
  *black_line = -1;
  return true;
}

bool PlayerRegister::record_ratings(int white_line, int32_t white, int black_line, int32_t black,
                                    std::string* error) {
  if (!load(error)) return false;
  std::vector<RegisterLine> lines = lines_;
  for (const auto& [line, rating] : {std::pair{white_line, white}, std::pair{black_line, black}}) {
    if (line < 0) continue;
    if (line >= static_cast<int>(lines.size())) {
      *error = "Le registre des joueurs a changé : classement non enregistré";
      return false;
    }
    lines[line].points = std::to_string(rating);
  }
  return save(lines, error);
}

bool choose_match_player(const PlayerRegister& reg, const std::string& typed, int selected,
                         MatchPlayer* player, std::string* error) {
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
  if (reg.lines()[selected].name != typed) {
    *error = "Le nom tapé n'est pas celui du joueur choisi";
    return false;
  }
  *player = MatchPlayer{selected, reg.lines()[selected].rating()};
  return true;
}
