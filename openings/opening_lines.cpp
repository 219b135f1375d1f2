/*
 * Turns typed text into opening lines of a fixed form, one "%2d-%2d " piece per half-move, and
 * reads library files through the same parser. scan_library is the pass both readers share: it
 * skips blank lines, parses every other line, notes each bad one with its line number, and sorts
 * the good ones. read_library refuses the whole file on the first bad line, while
 * read_library_good_lines keeps what parsed. The set names are built from a chosen path around the
 * ".ovv" extension, and record_opening_line writes the game's moves with the same move text.
 */
#include "openings/opening_lines.h"

#include <algorithm>
#include <cstdio>

#include "base/durable_files.h"
#include "base/file_messages.h"
#include "game_state/game_state.h"
#include "platform/text_files.h"

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A square number of one or two digits at p, p moved past it; -1 when there is none or a
// third digit follows.
int read_square(const std::string& text, size_t& p) {
  int n = 0, digits = 0;
  for (; p < text.size() && is_digit(text[p]); ++p, ++digits) {
    if (digits == 2) return -1;
    n = n * 10 + (text[p] - '0');
  }
  if (digits == 0 || n < 1 || n > 32) return -1;
  return n;
}

// The half-move that starts at p, as the user typed it: up to a blank that does not follow
// the sign.
std::string half_move_at(const std::string& text, size_t p) {
  size_t end = p;
  while (end < text.size() && end - p < 16) {
    if (is_blank(text[end]) && end > p && text[end - 1] != '-' && text[end - 1] != 'x') break;
    ++end;
  }
  std::string shown = text.substr(p, end - p);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return shown;
}

}  // namespace

// Squares from 1 to 32 fit the buffer: six characters plus the terminator. A one-digit square is
// padded with a space, so (9, 14) gives " 9-14 ".
std::string opening_move_text(int from, int to) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d-%2d ", from, to);
  return text;
}

// The line is built in parsed and copied to line only at the end, so line is never touched on
// failure. For example, "12-16 9-14" gives "12-16  9-14 ".
bool parse_opening_line(const std::string& text, std::string& line, std::string& fault) {
  std::string parsed;
  int moves = 0;
  size_t p = 0;
  for (;;) {
    while (p < text.size() && is_blank(text[p])) ++p;
    if (p == text.size()) break;
    const size_t start = p;
    const int from = read_square(text, p);
    int to = -1;
    // The sign has to follow the from square directly. Blanks are allowed only after it. When from
    // was refused, to stays -1.
    if (from > 0 && p < text.size() && (text[p] == '-' || text[p] == 'x')) {
      ++p;
      while (p < text.size() && is_blank(text[p])) ++p;
      to = read_square(text, p);
      // After the to square only a blank or the end of the text may come, so "12-16x" is refused
      // as a whole move.
      if (p < text.size() && !is_blank(text[p])) to = -1;
    }
    if (to < 0) {
      // The move number is the count of moves already accepted plus one. The quoted text starts at
      // the first character of the bad move.
      fault = "Ouverture incorrecte, coup " + std::to_string(moves + 1) + " : « " +
              half_move_at(text, start) + " »";
      return false;
    }
    // The count is raised before the check, so the 253rd half-move is the first one refused.
    if (++moves > kMaxLineMoves) {
      fault = "Ouverture trop longue : plus de " + std::to_string(kMaxLineMoves) + " coups";
      return false;
    }
    parsed += opening_move_text(from, to);
  }
  // Text made only of blanks, or no text at all, gets here without a move.
  if (moves == 0) {
    fault = "Ouverture vide";
    return false;
  }
  line = std::move(parsed);
  return true;
}

// std::string's operator< compares bytes. Equal lines stay, one next to the other.
void sort_library(std::vector<std::string>& lines) {
  std::stable_sort(lines.begin(), lines.end());
}

namespace {

// The good lines of a library file in their own form, and a fault in words for each bad one;
// false when the file cannot be read.
bool scan_library(const std::string& path, std::vector<std::string>& good,
                  std::vector<std::string>& faults) {
  std::vector<std::string> text;
  if (!read_text_lines(path, text)) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // An empty line passes all_of as well and is skipped. Skipped lines still count in i, so the
    // numbers in the faults match the file's own lines.
    if (std::all_of(text[i].begin(), text[i].end(), is_blank)) continue;
    std::string line, line_fault;
    if (parse_opening_line(text[i], line, line_fault))
      good.push_back(std::move(line));
    else
      faults.push_back("ligne " + std::to_string(i + 1) + " (" + line_fault + ")");
  }
  sort_library(good);
  return true;
}

}  // namespace

// Only the first bad line is reported. lines gets the new content only after every check has
// passed.
bool read_library(const std::string& path, std::vector<std::string>& lines, std::string& fault) {
  std::vector<std::string> read, faults;
  if (!scan_library(path, read, faults)) {
    fault = read_failure_text(resolve_path(path));
    return false;
  }
  if (!faults.empty()) {
    fault = damaged_file_text("Bibliothèque d'ouvertures endommagée", path, faults.front());
    return false;
  }
  lines = std::move(read);
  return true;
}

// Bad lines are dropped instead of failing the read. lines and dropped are left untouched only
// when the file can't be read.
bool read_library_good_lines(const std::string& path, std::vector<std::string>& lines,
                             std::vector<std::string>& dropped) {
  std::vector<std::string> read, faults;
  if (!scan_library(path, read, faults)) return false;
  lines = std::move(read);
  dropped = std::move(faults);
  return true;
}

// A path shorter than four characters never matches. "A.OVV" matches.
bool ends_with_set_extension(const std::string& path) {
  return path.size() >= 4 && same_ignoring_case(path.substr(path.size() - 4), ".ovv");
}

// "x" gives "x.ovv", and "x.OVV" is kept as it is.
std::string library_set_file(const std::string& chosen) {
  return ends_with_set_extension(chosen) ? chosen : chosen + ".ovv";
}

// Both "x" and "x.Ovv" give the base "x".
std::string library_set_base(const std::string& chosen) {
  return ends_with_set_extension(chosen) ? chosen.substr(0, chosen.size() - 4) : chosen;
}

// Side 0 gets "_b.ouv". Any other value gets "_n.ouv".
std::string library_set_member(const std::string& base, int side) {
  return base + (side == 0 ? "_b.ouv" : "_n.ouv");
}

// The history is read from index 1. It stops at whichever comes first: past game_ply, past
// kOfferedLineMoves, at kHistorySlots, or at an entry whose from square is 0.
std::string record_opening_line() {
  std::string line;
  for (int i = 1; i <= game_ply && i <= kOfferedLineMoves && i < kHistorySlots; ++i) {
    if (game_history[i].from == 0) break;
    line += opening_move_text(game_history[i].from, game_history[i].to);
  }
  return line;
}
