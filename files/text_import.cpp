#include "files/text_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/durable_files.h"
#include "base/shown_text.h"
#include "base/text_encoding.h"
#include "boards/square_names.h"
#include "engine/board.h"
#include "engine/board_after_move.h"
#include "engine/move_generation.h"
#include "engine/path_moves.h"
#include "engine/written_moves.h"
#include "game_state/game_state.h"
#include "playing/setup_panel.h"

int32_t import_choice;
int32_t import_from_squares[kMaxImportedPlies];
int32_t import_to_squares[kMaxImportedPlies];
int32_t import_move_count;

namespace {

constexpr const char* kLayoutRead =
    " L'import lit le format de « Créer un fichier texte » : les noms « Blanc-Noir » sur la "
    "première ligne de chaque partie, puis les coups numérotés.";
constexpr const char* kStartRead =
    " Une partie à partir d'une position posée y donne sa position sur la ligne qui suit "
    "« Kelvoro101 », sous la forme « W:W…:B… ».";
constexpr const char* kBracketsRead =
    " Il n'y lit ni variante entre parenthèses ni commentaire entre accolades.";
constexpr const char* kGameKept = " La partie en cours est gardée.";
constexpr const char* kMarkerLine = "Kelvoro101";
constexpr size_t kQuotedCharacters = 40;

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The text between two positions, bounded by the text.
std::string_view slice(std::string_view text, size_t from, size_t to) {
  if (from > text.size()) from = text.size();
  if (to > text.size()) to = text.size();
  return from < to ? text.substr(from, to - from) : std::string_view{};
}

std::string_view without_blanks(std::string_view line) {
  size_t a = 0, b = line.size();
  while (a < b && is_blank(line[a])) ++a;
  while (b > a && is_blank(line[b - 1])) --b;
  return line.substr(a, b - a);
}

// The line that begins at at, without its end.
std::string_view line_at(std::string_view text, size_t at) {
  const std::string_view rest = slice(text, at, text.size());
  return rest.substr(0, std::min(rest.find('\n'), rest.size()));
}

size_t token_end(std::string_view text, size_t at) {
  while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

std::string_view first_word(std::string_view line) {
  line = without_blanks(line);
  return line.substr(0, token_end(line, 0));
}

bool is_blank_line(std::string_view line) {
  return without_blanks(line).empty();
}

// A line that is a comment whole: one beginning with "%", or with ";".
bool is_comment_line(std::string_view line) {
  const std::string_view text = without_blanks(line);
  return !text.empty() && (text[0] == '%' || text[0] == ';');
}

// Whether the line after the one at at is the export's marker.
bool followed_by_marker(std::string_view text, size_t at) {
  const size_t end = at + line_at(text, at).size();
  return end < text.size() && without_blanks(line_at(text, end + 1)) == kMarkerLine;
}

// Whether the game's second line is the export's marker.
bool has_marker(std::string_view game) {
  return followed_by_marker(game, 0);
}

// The export's results, the other scores of one game either way, "1/2-1/2" and "*".
bool is_result(std::string_view word) {
  if (word == "*" || word == "1/2-1/2") return true;
  if (word.size() != 3 || (word[1] != '-' && word[1] != ':')) return false;
  const std::string score{word[0], word[2]};
  return score == "20" || score == "02" || score == "11" || score == "10" || score == "01";
}

// The names without a result written after them: blanks at the end, then a result that follows
// a blank.
std::string_view without_trailing_result(std::string_view names) {
  names = without_blanks(names);
  const size_t blank = names.find_last_of(" \t");
  if (blank != std::string_view::npos && is_result(names.substr(blank + 1)))
    names = without_blanks(names.substr(0, blank));
  return names;
}

// The names line as the export writes it: "White-Black" and "  2-0", "  1-1", "  0-2" or one
// blank; else as a hand edits it, with any result. White's name ends at the first hyphen;
// Black's runs to the result, hyphens included.
void read_marked_names(std::string_view line, std::string* white, std::string* black) {
  bool result = false;
  for (const char* written : {"  2-0", "  1-1", "  0-2"})
    result = result || (line.size() >= 5 && line.substr(line.size() - 5) == written);
  if (result)
    line.remove_suffix(5);
  else if (line.size() >= 2 && line.back() == ' ' && !is_blank(line[line.size() - 2]))
    line.remove_suffix(1);
  else
    line = without_trailing_result(line);
  const size_t hyphen = line.find('-');
  *white = std::string(without_blanks(line.substr(0, std::min(hyphen, line.size()))));
  *black = hyphen == std::string_view::npos ? std::string()
                                            : std::string(without_blanks(line.substr(hyphen + 1)));
}

// Where the moves of a first line without the marker begin: at "1.", or nowhere.
size_t moves_on_names_line(std::string_view line) {
  return std::min(line.find("1."), line.size());
}

// The names line of a game. After the export's marker, as the export writes it. Else White's
// name up to the first hyphen, Black's up to the next one, both ending where "1." begins; a
// result written after them ("  2-0", " 1/2-1/2") is not part of a name.
void read_names(std::string_view game, std::string* white, std::string* black) {
  std::string_view line = line_at(game, 0);
  if (has_marker(game)) return read_marked_names(line, white, black);
  line = line.substr(0, moves_on_names_line(line));
  const size_t hyphen = line.find('-');
  if (hyphen == std::string_view::npos) {
    white->clear();
    black->clear();
    return;
  }
  *white = std::string(without_blanks(line.substr(0, hyphen)));
  const std::string_view rest = without_trailing_result(line.substr(hyphen + 1));
  *black = std::string(without_blanks(rest.substr(0, std::min(rest.find('-'), rest.size()))));
}

// Where the moves of a game begin: after the export's marker line; else at "1." on the names
// line, or on the line after it.
size_t moves_begin(std::string_view game) {
  const std::string_view first = line_at(game, 0);
  if (has_marker(game))
    return std::min(first.size() + 1 + line_at(game, first.size() + 1).size() + 1, game.size());
  const size_t on_names = moves_on_names_line(first);
  return on_names < first.size() ? on_names : std::min(first.size() + 1, game.size());
}

// The game's text with its comments from at on made blanks, lines and places kept: ";" to the
// end of its line, and a line beginning with "%" or ";".
std::string comments_blanked(std::string_view game, size_t at) {
  std::string text(game);
  for (size_t line = 0; line < text.size(); line += line_at(text, line).size() + 1) {
    const size_t end = line + line_at(text, line).size();
    if (end <= at) continue;
    const size_t from = std::max(line, at);
    const std::string_view rest = slice(text, from, end);
    const size_t semicolon = rest.find(';');
    size_t comment = line >= at && is_comment_line(rest)   ? line
                     : semicolon == std::string_view::npos ? end
                                                           : from + semicolon;
    for (; comment < end; ++comment) text[comment] = ' ';
  }
  return text;
}

// The name as a player-name field holds it: at most 19 characters.
std::string field_name(const std::string& name) {
  PlayerName field;
  set_player_name(field, name);
  return player_name(field);
}

// Square of a two-character name in any of the three namings; 0 when none.
int square_of(char a, char b) {
  for (int s = 1; s <= 32; ++s) {
    const char* alg = square_names_algebraic[s];
    const char* num = square_names_numeric[s];
    if (std::tolower(static_cast<unsigned char>(a)) == alg[0] && b == alg[1]) return s;
    if (a == num[0] && b == num[1]) return s;
  }
  return 0;
}

// Reads one square at token[*at]; a digit standing alone reads with a leading 0 ("9" = "09").
int read_square(std::string_view token, size_t* at) {
  const size_t i = *at;
  if (i >= token.size()) return 0;
  if (i + 1 < token.size()) {
    if (const int s = square_of(token[i], token[i + 1])) {
      *at = i + 2;
      return s;
    }
  }
  const bool lone_digit =
      std::isdigit(static_cast<unsigned char>(token[i])) &&
      (i + 1 >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i + 1])));
  if (lone_digit) {
    if (const int s = square_of('0', token[i])) {
      *at = i + 1;
      return s;
    }
  }
  return 0;
}

bool is_move_number(std::string_view token) {
  size_t i = 0;
  while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
  return i > 0 && i < token.size() && token[i] == '.';
}

enum class Found { kMove, kNone, kSeveral };

// The legal move of moves the half-move names, in the engine's reading of written squares.
// Squares, from and to alone included, that fit captures leaving different boards are refused.
Found find_legal_move(const std::vector<PathMove>& moves, const ImportedHalfMove& move,
                      int* index) {
  if (move.from == 0 || move.to == 0) return Found::kNone;
  std::vector<int> squares{move.from};
  squares.insert(squares.end(), move.landings, move.landings + move.landing_count);
  const MoveReading reading = read_written_move(moves, squares);
  if (reading.index < 0) return Found::kNone;
  if (reading.several) return Found::kSeveral;
  *index = reading.index;
  return Found::kMove;
}

bool is_tag_pair(std::string_view line) {
  return without_blanks(line).substr(0, 1) == "[";
}

// [FEN "..."], or [SetUp "1"].
bool is_set_up_tag(std::string_view line) {
  std::string_view tag = without_blanks(line);
  if (tag.substr(0, 1) != "[") return false;
  tag = without_blanks(tag.substr(1));
  size_t key = 0;
  while (key < tag.size() && std::isalnum(static_cast<unsigned char>(tag[key]))) ++key;
  const std::string name(tag.substr(0, key));
  const std::string_view value = without_blanks(tag.substr(key));
  return same_ignoring_case(name, "FEN") ||
         (same_ignoring_case(name, "SetUp") && value.substr(0, 3) == "\"1\"");
}

// A line that begins with a move number ("1.", "1.c3-d4") or a half-move ("c3-d4", "22-18").
bool begins_with_moves(std::string_view line) {
  line = without_blanks(line);
  const std::string_view first = line.substr(0, token_end(line, 0));
  if (first.empty()) return false;
  if (is_move_number(first)) return true;
  const WrittenSquares written = split_move_text(first, read_square);
  return written.squares.size() >= 2 && written.end == first.size();
}

// "W:..." or "B:...", either case.
bool is_start_line(std::string_view line) {
  line = without_blanks(line);
  return line.size() >= 2 && line[1] == ':' &&
         (line[0] == 'W' || line[0] == 'w' || line[0] == 'B' || line[0] == 'b');
}

// The first bracket of the moves, from at on, within span: where it is and what it holds. A
// variation or a comment is the text from its opening bracket to the one that closes it, other
// brackets nested in it included.
struct BracketFault {
  LayoutFault fault = LayoutFault::kNone;
  size_t at = 0;
};

BracketFault first_bracket(std::string_view text, size_t at, size_t end) {
  const size_t open = text.find_first_of("(){}", at);
  if (open == std::string_view::npos || open >= end) return {};
  const char c = text[open];
  if (c == ')' || c == '}') return {LayoutFault::kUnopenedBracket, open};
  const char close = c == '(' ? ')' : '}';
  int depth = 0;
  for (size_t i = open; i < end; ++i) {
    depth += text[i] == c ? 1 : text[i] == close ? -1 : 0;
    if (depth == 0) return {c == '(' ? LayoutFault::kVariation : LayoutFault::kComment, open};
  }
  return {c == '(' ? LayoutFault::kUnclosedVariation : LayoutFault::kUnclosedComment, open};
}

bool is_bracket_fault(LayoutFault fault) {
  return fault == LayoutFault::kVariation || fault == LayoutFault::kComment ||
         fault == LayoutFault::kUnclosedVariation || fault == LayoutFault::kUnclosedComment ||
         fault == LayoutFault::kUnopenedBracket;
}

// A line as far as a message quotes it: whole, or from the move before its column when that
// lies past its 30th byte, after "…".
std::string from_the_move_before(std::string_view line, size_t column) {
  if (column <= 30) return std::string(line);
  size_t from = column;
  while (from > 0 && is_blank(line[from - 1])) --from;
  while (from > 0 && !is_blank(line[from - 1])) --from;
  return from == 0 ? std::string(line) : "…" + std::string(line.substr(from));
}

// A game's place in the text, and the line it begins on (from 1).
struct Span {
  size_t begin, end;
  int first_line;
};

// Whether the line at at, after a blank line, begins a game: a line followed by the export's
// marker does; else a line of names, "White-Black", that does not go on with the moves (a move
// number, a half-move, a start line or a result first).
bool begins_a_game(std::string_view text, size_t at) {
  if (followed_by_marker(text, at)) return true;
  const std::string_view line = line_at(text, at);
  return line.find('-') != std::string_view::npos && !begins_with_moves(line) &&
         !is_start_line(line) && !is_result(first_word(line));
}

// The first line from at on that is neither blank nor a comment (a line followed by the marker
// holds names, whatever they look like); line counts the lines passed.
size_t next_line_of_text(std::string_view text, size_t at, int* line) {
  while (at < text.size()) {
    const std::string_view here = line_at(text, at);
    if (!is_blank_line(here) && (!is_comment_line(here) || followed_by_marker(text, at))) return at;
    at += here.size() + 1;
    ++*line;
  }
  return text.size();
}

// The games of the text, each from its names line to the blank line before the next one.
std::vector<Span> game_spans(std::string_view text) {
  std::vector<Span> spans;
  int line = 1;
  size_t at = next_line_of_text(text, 0, &line);
  while (at < text.size()) {
    Span span{at, text.size(), line};
    size_t here = at + line_at(text, at).size() + 1;
    ++line;
    at = text.size();
    while (here < text.size()) {
      const std::string_view words = line_at(text, here);
      if (!is_blank_line(words)) {
        here += words.size() + 1;
        ++line;
        continue;
      }
      int next_line = line;
      const size_t next = next_line_of_text(text, here, &next_line);
      if (next == text.size() || begins_a_game(text, next)) {
        span.end = here;
        at = next;
        line = next_line;
        break;
      }
      here = next;
      line = next_line;
    }
    spans.push_back(span);
  }
  return spans;
}

// Where the game of span leaves the layout: moves on its first line, a tag pair on any line (a
// set-up tag among the tags that follow it), or a bracket in its moves outside comments,
// whichever comes first. After the export's marker the first line holds the names alone.
LayoutBreak layout_break_of(std::string_view text, const Span& span) {
  const std::string_view game = slice(text, span.begin, span.end);
  const std::string_view first = line_at(game, 0);
  const bool marked = has_marker(game);
  if (!marked && begins_with_moves(first))
    return {LayoutFault::kMovesForNames, span.first_line, std::string(first)};
  const size_t begin = moves_begin(game);
  const std::string moves = comments_blanked(game, begin);
  const BracketFault bracket = first_bracket(moves, begin, moves.size());
  int line = span.first_line;
  for (size_t at = 0; at < game.size(); ++line) {
    const std::string_view here = line_at(game, at);
    if (is_tag_pair(here) && !(marked && at == 0)) {
      int tag_line = line;
      for (size_t t = at; t < game.size() && is_tag_pair(line_at(game, t)); ++tag_line) {
        const std::string_view tag = line_at(game, t);
        if (is_set_up_tag(tag)) return {LayoutFault::kSetUpTag, tag_line, std::string(tag)};
        t += tag.size() + 1;
      }
      return {LayoutFault::kTagPair, line, std::string(here)};
    }
    if (bracket.fault != LayoutFault::kNone && bracket.at < at + here.size() + 1)
      return {bracket.fault, line, from_the_move_before(here, bracket.at - at)};
    at += here.size() + 1;
  }
  return {};
}

// The first place where the text leaves the layout.
LayoutBreak layout_break(std::string_view text, const std::vector<Span>& spans) {
  for (const Span& span : spans) {
    LayoutBreak found = layout_break_of(text, span);
    if (found.fault != LayoutFault::kNone) return found;
  }
  return {};
}

// A text as a message quotes it: its first 40 characters, control characters shown.
std::string shown(std::string_view text) {
  return visible_text(cut_text(text, kQuotedCharacters));
}

// A line of the text as a message quotes it, without its outer blanks.
std::string quoted(std::string_view line) {
  return "« " + shown(without_blanks(line)) + " »";
}

// Half-move index (from 0) that matched no legal move, in words, with its line; then what
// became of the game.
std::string half_move_failure(int index, std::string_view written, int line, bool ambiguous,
                              std::string_view outcome) {
  std::string text = "Demi-coup " + std::to_string(index + 1) +
                     (ambiguous ? " ambigu" : " illisible ou impossible") + ", ligne " +
                     std::to_string(line) + " : \"" + shown(written) + "\"";
  text += ambiguous ? " convient à plusieurs prises qui ne laissent pas la même position ; il "
                      "faut en écrire toutes les cases d'arrivée. "
                    : ". ";
  return text + std::string(outcome);
}

// The word the reading stopped at, in words; then what became of the game.
std::string reading_stop_text(const ReadingStop& stop, std::string_view outcome) {
  const std::string place = ", ligne " + std::to_string(stop.line) + " : \"" + shown(stop.word) +
                            "\" à la place du demi-coup " + std::to_string(stop.half_move + 1);
  switch (stop.fault) {
    case ReadingFault::kNumberOutOfOrder:
      return "Numéro de coup hors de son ordre" + place + ", du coup " +
             std::to_string(stop.half_move / 2 + 1) + ". " + std::string(outcome);
    case ReadingFault::kResultBeforeEnd:
      return "Résultat avant la fin de la partie" + place + ". " + std::string(outcome);
    case ReadingFault::kNoHalfMove:
    case ReadingFault::kNone:
      break;
  }
  return half_move_failure(stop.half_move, stop.word, stop.line, false, outcome);
}

std::string resumed_up_to(int replayed) {
  return "La partie est reprise jusqu'au demi-coup " + std::to_string(replayed) + ".";
}

// The words of a text from a place on, with the line each stands on.
class Words {
 public:
  Words(std::string_view text, size_t at, int line) : text_(text), end_(at), line_(line) {}

  // The next word, empty at the end of the text.
  std::string_view next() {
    at_ = end_;
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
      line_ += text_[at_++] == '\n';
    end_ = token_end(text_, at_);
    return slice(text_, at_, end_);
  }
  // Whether only blanks stand before the word on its line.
  bool first_on_line() const {
    size_t i = at_;
    while (i > 0 && is_blank(text_[i - 1])) --i;
    return i == 0 || text_[i - 1] == '\n';
  }
  // The word's line from the word on.
  std::string_view rest_of_line() const { return line_at(text_, at_); }
  void skip_line() { end_ = at_ + rest_of_line().size(); }
  int line() const { return line_; }

 private:
  std::string_view text_;
  size_t at_ = 0, end_;
  int line_;
};

// Whether a move number stands before the half-move index (from 0) of the game: 1 before the
// first, 2 before the third, ...
bool number_fits(std::string_view word, size_t index) {
  const size_t digits = word.find('.');
  if (digits > 4 || index % 2 != 0) return false;
  return std::stoi(std::string(word.substr(0, digits))) == static_cast<int>(index / 2 + 1);
}

// Whether nothing but marks ("!", "?", "+") follows the squares of a half-move's word: a letter
// or a digit after them is another word run into it.
bool only_marks_after_squares(std::string_view word) {
  const WrittenSquares written = split_move_text(word, read_square);
  return std::none_of(word.begin() + written.end, word.end(),
                      [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Reads the words of moves from at on, the first on line line, into the game.
void read_moves(std::string_view moves, size_t at, int line, ImportedGame* game) {
  Words words(moves, at, line);
  const auto stop = [&](ReadingFault fault, std::string_view word, int on_line) {
    game->stop = {fault, static_cast<int>(game->moves.size()), on_line, std::string(word)};
  };
  bool numbered = false;  // a move number read, its half-move not yet
  std::string_view result;
  int result_line = 0;
  for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
    if (!result.empty()) return stop(ReadingFault::kResultBeforeEnd, result, result_line);
    if (game->moves.empty() && !numbered && game->start_line.empty() && words.first_on_line() &&
        is_start_line(word)) {
      game->start_line = std::string(without_blanks(words.rest_of_line()));
      std::string error;
      game->start_read = parse_fen(game->start_line, game->start, error);
      words.skip_line();
      continue;
    }
    if (is_result(word)) {
      result = word;
      result_line = words.line();
      continue;
    }
    const std::string_view written = word;
    if (is_move_number(word)) {
      if (numbered || !number_fits(word, game->moves.size()))
        return stop(ReadingFault::kNumberOutOfOrder, written, words.line());
      numbered = true;
      word.remove_prefix(word.find('.') + 1);
      if (word.empty()) continue;
    }
    ImportedHalfMove move = read_half_move(word);
    move.line = words.line();
    if (move.to == 0 || !only_marks_after_squares(word))
      return stop(ReadingFault::kNoHalfMove, word, words.line());
    if (static_cast<int>(game->moves.size()) == kMaxImportedPlies) {
      game->cut = true;
      return;
    }
    game->moves.push_back(move);
    numbered = false;
  }
}

}  // namespace

std::string unreadable_text_refusal(std::string_view bytes) {
  std::string why;
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
    why = "il est écrit en UTF-16";
  else if (bytes.find('\0') != std::string_view::npos)
    why = "il tient des octets nuls, comme un fichier binaire";
  else
    return {};
  return "Ce fichier n'est pas un texte que l'import sait lire : " + why +
         " ; l'import lit les textes en UTF-8 ou en Windows-1252." + kLayoutRead + kGameKept;
}

std::string normalised_text(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::string utf8 = decode_text(bytes);
  std::string text;
  text.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r') {
      text += '\n';
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else {
      text += utf8[i];
    }
  }
  return text;
}

TextGameListing list_text_games(std::string_view text) {
  TextGameListing listing;
  const std::vector<Span> spans = game_spans(text);
  listing.outside = layout_break(text, spans);
  if (listing.outside.fault != LayoutFault::kNone) return listing;
  for (const Span& span : spans) {
    ++listing.game_count;
    if (listing.game_count > kMaxListedGames) continue;
    std::string white, black;
    read_names(slice(text, span.begin, span.end), &white, &black);
    listing.white_names.push_back(field_name(white));
  }
  return listing;
}

std::string listing_line(int index, const std::string& white) {
  char number[16];
  std::snprintf(number, sizeof number, "%2d:", index + 1);
  return number + white;
}

ImportedHalfMove read_half_move(std::string_view token) {
  ImportedHalfMove move;
  move.text = std::string(token);
  const WrittenSquares written = split_move_text(token, read_square);
  if (written.squares.size() < 2) return move;
  move.from = written.squares[0];
  move.landing_count = std::min(static_cast<int>(written.squares.size()) - 1, kMaxLandings);
  std::copy_n(written.squares.begin() + 1, move.landing_count, move.landings);
  move.to = move.landings[move.landing_count - 1];
  return move;
}

ImportedGame parse_text_game(std::string_view text, int index) {
  ImportedGame game;
  const std::vector<Span> spans = game_spans(text);
  if (index < 0 || index >= static_cast<int>(spans.size())) return game;
  const Span& span = spans[index];
  const std::string_view body = slice(text, span.begin, span.end);
  read_names(body, &game.white, &game.black);
  game.marked = has_marker(body);
  game.white = field_name(game.white);
  game.black = field_name(game.black);
  const size_t begin = moves_begin(body);
  const std::string moves = comments_blanked(body, begin);
  const int line =
      span.first_line + static_cast<int>(std::count(body.begin(), body.begin() + begin, '\n'));
  read_moves(moves, begin, line, &game);
  return game;
}

bool has_a_move(const ImportedGame& game) {
  for (const ImportedHalfMove& move : game.moves)
    if (move.from != 0 && move.to != 0) return true;
  return false;
}

bool has_a_start_or_move(const ImportedGame& game) {
  return game.marked || !game.start_line.empty() || has_a_move(game) ||
         game.stop.fault != ReadingFault::kNone;
}

bool text_has_a_start_or_move(std::string_view text) {
  const int games = std::min(static_cast<int>(game_spans(text).size()), kMaxListedGames);
  for (int i = 0; i < games; ++i)
    if (has_a_start_or_move(parse_text_game(text, i))) return true;
  return false;
}

void set_import_lists(const ImportedGame& game) {
  std::memset(import_from_squares, 0, sizeof import_from_squares);
  std::memset(import_to_squares, 0, sizeof import_to_squares);
  import_move_count = 0;
  for (const ImportedHalfMove& move : game.moves) {
    if (import_move_count >= kMaxImportedPlies) break;
    import_from_squares[import_move_count] = move.from;
    import_to_squares[import_move_count] = move.to;
    ++import_move_count;
  }
}

void start_imported_game(const ImportedGame& game) {
  set_player_name(white_name, game.white);
  set_player_name(black_name, game.black);
  std::memcpy(search_board, game.start.board, sizeof(Board));
  search_board[0] = kOffBoard;
  std::memcpy(shown_board, search_board, sizeof(Board));
  recount_pieces();
  side_to_move = static_cast<uint8_t>(game.start.side);
  restart_record_from_board();
}

ReplayResult replay_imported_game(const ImportedGame& game, MoveLines& lines) {
  ReplayResult result;
  set_player_name(white_name, game.white);
  set_player_name(black_name, game.black);
  lines.clear();
  search_board[0] = kOffBoard;
  for (size_t i = 0; i < game.moves.size(); ++i) {
    int index = -1;
    std::vector<PathMove> moves;
    if (!record_full()) {
      generate_root_moves(side_to_move);
      moves = legal_path_moves(side_to_move);
    }
    const Found found = find_legal_move(moves, game.moves[i], &index);
    if (found != Found::kMove) {
      result.failed = static_cast<int>(i);
      result.message = half_move_failure(result.failed, game.moves[i].text, game.moves[i].line,
                                         found == Found::kSeveral, resumed_up_to(result.replayed));
      break;
    }
    const MoveRecord played = moves[index].record;
    play_on_board(search_board, played, search_board);
    record_played_move(played.from, played.to, played.count, &lines);
    ++result.replayed;
  }
  if (result.failed < 0 && game.stop.fault != ReadingFault::kNone) {
    result.failed = result.replayed;
    result.message = reading_stop_text(game.stop, resumed_up_to(result.replayed));
  }
  std::memcpy(shown_board, search_board, sizeof(Board));
  recount_pieces();
  count_pieces();
  return result;
}

std::string layout_refusal_text(const LayoutBreak& outside) {
  std::string text = "Ce fichier n'est pas lu : sa ligne " + std::to_string(outside.line);
  switch (outside.fault) {
    case LayoutFault::kTagPair:
      text += " est un en-tête PDN, " + quoted(outside.text) + ", à la place des noms des joueurs.";
      break;
    case LayoutFault::kSetUpTag:
      text += " commence une partie à partir d'une position posée, " + quoted(outside.text) + ".";
      break;
    case LayoutFault::kVariation:
      text += " tient une variante entre parenthèses, " + quoted(outside.text) + ".";
      break;
    case LayoutFault::kComment:
      text += " tient un commentaire entre accolades, " + quoted(outside.text) + ".";
      break;
    case LayoutFault::kUnclosedVariation:
      text += " ouvre une parenthèse que la partie ne referme pas, " + quoted(outside.text) + ".";
      break;
    case LayoutFault::kUnclosedComment:
      text += " ouvre une accolade que la partie ne referme pas, " + quoted(outside.text) + ".";
      break;
    case LayoutFault::kUnopenedBracket:
      text += " ferme une parenthèse ou une accolade qui n'a pas été ouverte, " +
              quoted(outside.text) + ".";
      break;
    case LayoutFault::kMovesForNames:
    case LayoutFault::kNone:
      text += " tient des coups, " + quoted(outside.text) + ", à la place des noms des joueurs.";
      break;
  }
  text += kLayoutRead;
  if (outside.fault == LayoutFault::kSetUpTag) text += kStartRead;
  if (is_bracket_fault(outside.fault)) text += kBracketsRead;
  return text + kGameKept;
}

std::string game_refusal_text(const ImportedGame& game) {
  if (!game.start_read)
    return "Position de départ illisible : " + quoted(game.start_line) + "." + kGameKept;
  if (!has_a_start_or_move(game))
    return "Cette partie ne contient aucun coup : la partie en cours est gardée.";
  if (game.moves.empty()) {
    if (game.stop.fault == ReadingFault::kNone) return {};
    return reading_stop_text(game.stop, kGameKept + 1);
  }
  int index = -1;
  const Found found = find_legal_move(legal_path_moves_of(game.start.board, game.start.side),
                                      game.moves[0], &index);
  if (found == Found::kMove) return {};
  return half_move_failure(0, game.moves[0].text, game.moves[0].line, found == Found::kSeveral,
                           kGameKept + 1);
}

std::string replay_notice_text(const ImportedGame& game, const ReplayResult& result) {
  if (!game.cut || result.failed >= 0) return {};
  return "Cette partie compte plus de " + std::to_string(kMaxImportedPlies) +
         " demi-coups : seuls les " + std::to_string(kMaxImportedPlies) + " premiers sont repris.";
}
