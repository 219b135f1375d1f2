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

// Start and end of each game: games are separated by an empty line; the listing also ends where
// the text after a separator begins with two blanks or holds nothing but blanks.
struct Span {
  size_t begin, end;
};

std::vector<Span> game_spans(std::string_view text) {
  std::vector<Span> spans;
  size_t at = 0;
  while (at < text.size() && text[at] == '\n') ++at;
  while (at < text.size()) {
    const size_t separator = text.find("\n\n", at);
    const size_t end = separator == std::string_view::npos ? text.size() : separator;
    spans.push_back({at, end});
    if (separator == std::string_view::npos) break;
    at = separator;
    while (at < text.size() && text[at] == '\n') ++at;
    if (slice(text, at, at + 2) == "  ") break;
    size_t probe = at;
    while (probe < text.size() && std::isspace(static_cast<unsigned char>(text[probe]))) ++probe;
    if (probe == text.size()) break;
  }
  return spans;
}

// The line that begins at at, without its end.
std::string_view line_at(std::string_view text, size_t at) {
  const std::string_view rest = slice(text, at, text.size());
  return rest.substr(0, std::min(rest.find('\n'), rest.size()));
}

// Whether the game's second line is the export's marker.
bool has_marker(std::string_view game) {
  const size_t first_end = game.find('\n');
  return first_end != std::string_view::npos &&
         without_blanks(line_at(game, first_end + 1)) == kMarkerLine;
}

// The names line as the export writes it: "White-Black" and "  2-0", "  1-1", "  0-2" or one
// blank. White's name ends at the first hyphen; Black's runs to the result, hyphens included.
void read_marked_names(std::string_view line, std::string* white, std::string* black) {
  bool result = false;
  for (const char* written : {"  2-0", "  1-1", "  0-2"})
    result = result || (line.size() >= 5 && line.substr(line.size() - 5) == written);
  if (result)
    line.remove_suffix(5);
  else if (!line.empty() && line.back() == ' ')
    line.remove_suffix(1);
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
// result written after them ("  2-0") is not part of a name.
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
  std::string_view rest = line.substr(hyphen + 1);
  // A trailing result: blank, digit, hyphen, digit.
  if (rest.size() >= 4) {
    const std::string_view tail = rest.substr(rest.size() - 4);
    if (is_blank(tail[0]) && std::isdigit(static_cast<unsigned char>(tail[1])) && tail[2] == '-' &&
        std::isdigit(static_cast<unsigned char>(tail[3])))
      rest = rest.substr(0, rest.size() - 3);
  }
  *black = std::string(without_blanks(rest.substr(0, std::min(rest.find('-'), rest.size()))));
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

size_t token_end(std::string_view text, size_t at) {
  while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

size_t skip_blanks(std::string_view text, size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

bool is_move_number(std::string_view token) {
  size_t i = 0;
  while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
  return i > 0 && i < token.size() && token[i] == '.';
}

bool is_result(std::string_view token) {
  return token == "2-0" || token == "0-2" || token == "1-1" || token == "1-0" || token == "0-1" ||
         token == "1/2-1/2" || token == "*";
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

// Where the game of span leaves the layout, its first line being first_line: moves on that
// line, a tag pair on any line (a set-up tag among the tags that follow it), or a bracket in its
// moves, whichever comes first. After the export's marker the first line holds the names alone.
LayoutBreak layout_break_of(std::string_view text, const Span& span, int first_line) {
  const std::string_view game = slice(text, span.begin, span.end);
  const std::string_view first = line_at(text, span.begin);
  const bool marked = has_marker(game);
  if (!marked && begins_with_moves(first))
    return {LayoutFault::kMovesForNames, first_line, std::string(first)};
  const size_t moves_begin = span.begin + (marked ? first.size() : moves_on_names_line(first));
  const BracketFault bracket = first_bracket(text, moves_begin, span.end);
  int line = first_line;
  for (size_t at = span.begin; at < span.end; ++line) {
    const std::string_view here = line_at(text, at);
    if (is_tag_pair(here) && !(marked && at == span.begin)) {
      int tag_line = line;
      for (size_t t = at; t < span.end && is_tag_pair(line_at(text, t)); ++tag_line) {
        const std::string_view tag = line_at(text, t);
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
  int line = 1;
  size_t counted = 0;
  for (const Span& span : spans) {
    line += static_cast<int>(std::count(text.begin() + counted, text.begin() + span.begin, '\n'));
    counted = span.begin;
    LayoutBreak found = layout_break_of(text, span, line);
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

// Half-move index (from 0) that matched no legal move, in words; then what became of the game.
std::string half_move_failure(int index, std::string_view written, bool ambiguous,
                              std::string_view outcome) {
  std::string text = "Demi-coup " + std::to_string(index + 1) +
                     (ambiguous ? " ambigu : \"" : " illisible ou impossible : \"") +
                     shown(written) + "\"";
  text += ambiguous ? " convient à plusieurs prises qui ne laissent pas la même position ; il "
                      "faut en écrire toutes les cases d'arrivée. "
                    : ". ";
  return text + std::string(outcome);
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
  const std::string_view body = slice(text, spans[index].begin, spans[index].end);
  read_names(body, &game.white, &game.black);
  game.marked = has_marker(body);
  game.white = field_name(game.white);
  game.black = field_name(game.black);

  size_t at = body.find('\n');
  if (at == std::string_view::npos) at = body.size();
  const size_t first_stop = std::min(body.find('.', at), body.size());
  for (size_t line = at + 1; line < first_stop; line += line_at(body, line).size() + 1) {
    if (!is_start_line(line_at(body, line))) continue;
    game.start_line = std::string(without_blanks(line_at(body, line)));
    std::string error;
    game.start_read = parse_fen(game.start_line, game.start, error);
    break;
  }
  at = body.find('.', at);
  // One half-move past the last one taken tells a game that is cut.
  constexpr int kRead = kMaxImportedPlies + 1;
  while (at != std::string_view::npos && at < body.size() &&
         static_cast<int>(game.moves.size()) < kRead) {
    size_t start = skip_blanks(body, at + 1);
    size_t end = token_end(body, start);
    std::string_view token = slice(body, start, end);
    if (token.empty() || is_result(token)) break;
    game.moves.push_back(read_half_move(token));
    if (game.moves.back().to == 0) break;
    if (static_cast<int>(game.moves.size()) >= kRead) break;
    start = skip_blanks(body, end);
    end = token_end(body, start);
    token = slice(body, start, end);
    if (!token.empty() && !is_move_number(token) && !is_result(token)) {
      game.moves.push_back(read_half_move(token));
      if (game.moves.back().to == 0) break;
    }
    at = body.find('.', is_move_number(token) ? start : end);
  }
  game.cut = static_cast<int>(game.moves.size()) > kMaxImportedPlies;
  if (game.cut) game.moves.resize(kMaxImportedPlies);
  return game;
}

bool has_a_move(const ImportedGame& game) {
  for (const ImportedHalfMove& move : game.moves)
    if (move.from != 0 && move.to != 0) return true;
  return false;
}

bool has_a_start_or_move(const ImportedGame& game) {
  return game.marked || !game.start_line.empty() || has_a_move(game);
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
      result.message = half_move_failure(
          result.failed, game.moves[i].text, found == Found::kSeveral,
          "La partie est reprise jusqu'au demi-coup " + std::to_string(result.replayed) + ".");
      break;
    }
    const MoveRecord played = moves[index].record;
    play_on_board(search_board, played, search_board);
    record_played_move(played.from, played.to, played.count, &lines);
    ++result.replayed;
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
  if (game.moves.empty()) return {};
  int index = -1;
  const Found found = find_legal_move(legal_path_moves_of(game.start.board, game.start.side),
                                      game.moves[0], &index);
  if (found == Found::kMove) return {};
  return half_move_failure(0, game.moves[0].text, found == Found::kSeveral,
                           "La partie en cours est gardée.");
}

std::string replay_notice_text(const ImportedGame& game, const ReplayResult& result) {
  if (!game.cut || result.failed >= 0) return {};
  return "Cette partie compte plus de " + std::to_string(kMaxImportedPlies) +
         " demi-coups : seuls les " + std::to_string(kMaxImportedPlies) + " premiers sont repris.";
}
