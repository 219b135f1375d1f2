// Text import: the games of any bytes read as a text file, each replayed from its start. A text
// that leaves the layout lists no game. Every game read holds at most 250 half-moves naming
// squares 1 to 32 (0 for none); a game the import does not refuse plays at least its first
// half-move, unless it is a start line alone; the replay records them in range, writes one move
// line for each move number and plays legal moves only, each from the position the record holds
// before it, each the one written. A text that lists games is taken as holding something to
// import exactly when one of them does; a refusal quotes no control character, and only NUL
// bytes or UTF-16 make a file no text. The same bytes also choose a start, the start position or
// any placement with either side to move, the moves of a game from it and the players' names,
// which the export writes and the import brings back, half-move by half-move, each a legal move,
// from the export's text and from that text edited by hand without changing its game.
// Read as Windows-1252, the bytes give the characters the C library's own table gives them.
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/text_encoding.h"
#include "boards/square_names.h"
#include "engine/board.h"
#include "engine/fen.h"
#include "engine/move_generation.h"
#include "files/text_export.h"
#include "files/text_import.h"
#include "fuzz/fuzz_support.h"
#include "game_state/game_state.h"
#include "playing/setup_panel.h"
#include "record/game_record.h"
#include "tests/support/list_lines.h"
#include "tests/support/random_games.h"

namespace {

// Each byte of Windows-1252 in UTF-8, from iconv; the five bytes the code page leaves undefined
// stand for the C1 controls of their numbers.
std::string windows1252_reference[256];

void make_windows1252_reference() {
  iconv_t to_utf8 = iconv_open("UTF-8", "WINDOWS-1252");
  FUZZ_CHECK(to_utf8 != reinterpret_cast<iconv_t>(-1));
  for (int b = 0; b < 256; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
      windows1252_reference[b] = {char(0xC2), char(b)};
      continue;
    }
    char in = static_cast<char>(b), out[8];
    char* in_at = &in;
    char* out_at = out;
    size_t in_left = 1, out_left = sizeof out;
    FUZZ_CHECK(iconv(to_utf8, &in_at, &in_left, &out_at, &out_left) != size_t(-1));
    windows1252_reference[b].assign(out, out_at);
  }
  iconv_close(to_utf8);
}

// The bytes read as Windows-1252 and back.
void check_windows1252(std::string_view bytes) {
  std::string expected;
  for (const char c : bytes) expected += windows1252_reference[static_cast<uint8_t>(c)];
  FUZZ_CHECK(windows1252_to_utf8(bytes) == expected);
  FUZZ_CHECK(utf8_to_windows1252(expected) == bytes);
}

void check_read(const ImportedGame& game) {
  FUZZ_CHECK(game.moves.size() <= size_t(kMaxImportedPlies));
  FUZZ_CHECK(game.white.size() < 3 * kNameBytes && game.black.size() < 3 * kNameBytes);
  for (const ImportedHalfMove& move : game.moves) {
    FUZZ_CHECK(move.from >= 0 && move.from <= kSquares && move.to >= 0 && move.to <= kSquares);
    FUZZ_CHECK(move.landing_count >= 0 && move.landing_count <= kMaxLandings);
    for (int k = 0; k < move.landing_count; ++k)
      FUZZ_CHECK(move.landings[k] >= 1 && move.landings[k] <= kSquares);
  }
}

void check_replay(const ImportedGame& game, const ReplayResult& result, const ListLines& lines) {
  FUZZ_CHECK(result.replayed >= 0 && result.replayed <= static_cast<int>(game.moves.size()));
  if (game_refusal_text(game).empty()) FUZZ_CHECK(result.replayed >= 1 || game.moves.empty());
  FUZZ_CHECK(std::memcmp(game_history[0].squares, game.start.board + 1, kSquares) == 0);
  FUZZ_CHECK(result.failed == -1 || result.failed == result.replayed);
  FUZZ_CHECK((result.failed == -1) == result.message.empty());
  FUZZ_CHECK(game_ply == result.replayed && game_length == result.replayed);
  FUZZ_CHECK(lines.size() == (result.replayed + 1) / 2);
  for (int k = 1; k <= game_ply; ++k) {
    const HistorySnapshot& slot = game_history[k];
    FUZZ_CHECK(slot.from >= 1 && slot.from <= kSquares && slot.to >= 1 && slot.to <= kSquares);
    FUZZ_CHECK(slot.capture_count <= kMaxTaken);
    for (uint8_t code : slot.squares) FUZZ_CHECK(code <= kBlackKing);
  }
  FUZZ_CHECK(first_illegal_half_move(game_ply, game.start.side) == 0);
}

// The direction from a to b when they lie on one diagonal, else -1.
int direction_between(int a, int b) {
  for (int d = 0; d < kDirections; ++d)
    for (int s = neighbours[d][a]; s != 0; s = neighbours[d][s])
      if (s == b) return d;
  return -1;
}

// Whether the legal moves of the position before half-move k, first_side having moved first, hold
// a capture of one piece from from to to.
bool one_piece_capture_between(int k, int first_side, int from, int to) {
  Board kept;
  std::memcpy(kept, search_board, sizeof kept);
  std::memcpy(search_board + 1, game_history[k - 1].squares, kSquares);
  recount_pieces();
  const int n = generate_root_moves(first_side ^ ((k - 1) & 1));
  bool found = false;
  for (int i = 0; i < n && !found; ++i)
    found =
        move_lists[1][i].from == from && move_lists[1][i].to == to && move_lists[1][i].count == 1;
  std::memcpy(search_board, kept, sizeof kept);
  recount_pieces();
  return found;
}

// The pieces a capture written with a landing for every piece took, from the boards before and
// after it: between two written squares in turn, on one diagonal, exactly one piece, never one
// met before, and those pieces the ones gone.
void check_written_path(const ImportedHalfMove& written, int k) {
  const uint8_t* before = game_history[k - 1].squares;  // square s at s - 1
  const uint8_t* after = game_history[k].squares;
  std::vector<int> squares{written.from};
  squares.insert(squares.end(), written.landings, written.landings + written.landing_count);
  uint32_t jumped = 0;
  for (size_t j = 0; j + 1 < squares.size(); ++j) {
    const int d = direction_between(squares[j], squares[j + 1]);
    FUZZ_CHECK(d >= 0);
    int pieces = 0;
    for (int s = neighbours[d][squares[j]]; s != squares[j + 1]; s = neighbours[d][s]) {
      if (before[s - 1] == kEmpty || s == written.from) continue;
      ++pieces;
      FUZZ_CHECK((jumped & (uint32_t{1} << (s - 1))) == 0);
      jumped |= uint32_t{1} << (s - 1);
    }
    FUZZ_CHECK(pieces == 1);
  }
  uint32_t gone = 0;
  for (int s = 1; s <= kSquares; ++s)
    if (before[s - 1] != kEmpty && after[s - 1] == kEmpty && s != written.from)
      gone |= uint32_t{1} << (s - 1);
  FUZZ_CHECK(gone == jumped);
}

// Each half-move recorded is the one written: its from and to squares; from and to alone, the
// capture of one piece between them when there is one, their whole path; a landing written for
// every piece taken, the pieces along that path.
void check_recorded_as_written(const ImportedGame& game, int replayed) {
  for (int k = 1; k <= replayed; ++k) {
    const ImportedHalfMove& written = game.moves[k - 1];
    const HistorySnapshot& slot = game_history[k];
    FUZZ_CHECK(slot.from == written.from && slot.to == written.to);
    if (written.landing_count == 1 &&
        one_piece_capture_between(k, game.start.side, written.from, written.to))
      FUZZ_CHECK(slot.capture_count == 1);
    if (slot.capture_count != 0 && written.landing_count == slot.capture_count)
      check_written_path(written, k);
  }
}

// The start the bytes choose, taking what they use: one byte in three a placement with either
// side to move (a byte each for the side and for each square, a piece code or empty), else the
// start position.
FenPosition chosen_start(const uint8_t* data, size_t size, size_t* at) {
  FenPosition start = new_game_position();
  if (size < 2 + kSquares || data[0] % 3 != 0) return start;
  start.side = data[1] & 1;
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t code = data[1 + s] % 8;
    start.board[s] = code <= kBlackKing ? code : uint8_t{kEmpty};
  }
  *at = 2 + kSquares;
  return start;
}

// A player's name of at most 19 printable ASCII characters, chosen by the bytes from at.
std::string chosen_name(const uint8_t* data, size_t size, size_t at) {
  std::string name;
  const size_t length = at < size ? data[at] % 20 : 0;
  for (size_t i = at + 1; i < size && name.size() < length; ++i)
    name += static_cast<char>(0x20 + data[i] % 95);
  return name;
}

std::string without_outer_blanks(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  return a == std::string::npos ? std::string()
                                : text.substr(a, text.find_last_not_of(' ') + 1 - a);
}

// Whether the text ends in a result after a blank, blanks after it left out: "Ana-Bob  1-0 ".
bool ends_in_a_result(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  const size_t blank = text.rfind(' ');
  if (blank == std::string::npos) return false;
  const std::string word = text.substr(blank + 1);
  for (const char* result :
       {"*", "1/2-1/2", "2-0", "0-2", "1-1", "1-0", "0-1", "2:0", "0:2", "1:1", "1:0", "0:1"})
    if (word == result) return true;
  return false;
}

// The record on show exported under names the bytes choose: listed, and read back with the same
// record, the names as the export's layout keeps them (White's up to its first hyphen). Black's
// name ending in a result and blanks is the names line of a hand that wrote that result after
// the names, blanks after it: the import takes the result off.
void check_names_round_trip(const uint8_t* data, size_t size,
                            const std::vector<std::string>& played, int last_side) {
  const std::string white = chosen_name(data, size, 0);
  const std::string black = chosen_name(data, size, 20);
  for (int result : {2, 3}) {
    const std::string text = normalised_text(game_export_text(white, black, result));
    const TextGameListing listing = list_text_games(text);
    FUZZ_CHECK(listing.outside.fault == LayoutFault::kNone && listing.game_count == 1);
    const ImportedGame game = parse_text_game(text, 0);
    FUZZ_CHECK(!game.cut);
    reset_to_start_position();
    start_imported_game(game);
    ListLines read;
    const ReplayResult replay = replay_imported_game(game, read);
    FUZZ_CHECK(replay.failed == -1 && record_halves() == played && side_to_move == last_side);
    if (white.find('-') == std::string::npos) {
      FUZZ_CHECK(player_name(white_name) == without_outer_blanks(white));
      const bool result_and_blanks = result == 3 && !black.empty() && black.back() == ' ' &&
                                     ends_in_a_result(white + "-" + black);
      FUZZ_CHECK(result_and_blanks || player_name(black_name) == without_outer_blanks(black));
    }
  }
}

// The export's text as a player edits it by hand, its game kept: a blank line after the marker,
// the move numbers left out, after each line a comment holding moves, a line of "%" and a blank
// line, the next line indented.
std::string hand_edited(const std::string& text, size_t head) {
  std::string edited = text.substr(0, head) + "\n";
  for (size_t at = head; at < text.size();) {
    const size_t end = std::min(text.find_first_of(" \n", at), text.size());  // the word's end
    size_t digits = at;
    while (digits < end && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    const size_t from = digits > at && digits < end && text[digits] == '.' ? digits + 1 : at;
    edited += text.substr(from, end - from);
    if (end < text.size()) edited += text[end] == '\n' ? " ; 3.c3-d4 (x\n% 4.b2-c3 {\n\n  " : " ";
    at = end + 1;
  }
  return edited;
}

// A game whose half-moves the bytes choose, one byte each, from the start they choose, exported in
// either naming and read back: the start line when the start is not a new game's, then the same
// record, slot by slot, of legal moves; so too its text edited by hand; under names the bytes
// choose too.
void check_round_trip(const uint8_t* data, size_t size) {
  size_t at = 0;
  const FenPosition start = chosen_start(data, size, &at);
  ListLines lines;
  set_player_name(white_name, "Ana");
  set_player_name(black_name, "Bob");
  reset_to_start_position();
  std::memcpy(search_board, start.board, sizeof(Board));
  std::memcpy(shown_board, start.board, sizeof(Board));
  recount_pieces();
  side_to_move = static_cast<uint8_t>(start.side);
  restart_record_from_board();
  play_chosen_moves(kMaxImportedPlies, lines, [&](const std::vector<PathMove>& moves) {
    return at < size ? static_cast<int>(data[at++] % moves.size()) : -1;
  });
  const std::vector<std::string> played = record_halves();
  const int last_side = side_to_move;
  const FenPosition new_game_start = new_game_position();
  const bool new_game =
      start.side == kWhite && std::memcmp(start.board, new_game_start.board, sizeof(Board)) == 0;
  for (const SquareNameTable* names : {&square_names_algebraic, &square_names_numeric}) {
    use_square_names(*names);
    const std::string text = normalised_text(game_export_text("Ana", "Bob", 3));
    const std::string head = "Ana-Bob \nKelvoro101\n";
    FUZZ_CHECK(text.substr(0, head.size()) == head);
    FUZZ_CHECK((text.substr(head.size(), 2) == (start.side == kWhite ? "W:" : "B:")) != new_game);
    std::vector<std::string> texts{text};
    if (names == &square_names_algebraic) texts.push_back(hand_edited(text, head.size()));
    for (const std::string& read_text : texts) {
      const TextGameListing listing = list_text_games(read_text);
      const ImportedGame game = parse_text_game(read_text, 0);
      reset_to_start_position();
      start_imported_game(game);
      ListLines read;
      const ReplayResult result = replay_imported_game(game, read);
      if (listing.outside.fault != LayoutFault::kNone || listing.game_count != 1 ||
          result.failed != -1 || record_halves() != played || side_to_move != last_side) {
        std::fprintf(stderr, "this text does not come back as its game:\n%s\n%s\n",
                     read_text.c_str(), result.message.c_str());
        std::abort();
      }
      // The game was played and replayed on play_on_board alone: make_move checks each board.
      FUZZ_CHECK(first_illegal_half_move(game_ply, start.side) == 0);
    }
  }
  use_square_names(square_names_algebraic);
  check_names_round_trip(data, size, played, last_side);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  init_move_lists();
  use_square_names(square_names_algebraic);
  make_windows1252_reference();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check_windows1252(as_text(data, size));
  const std::string text = normalised_text(as_text(data, size));
  FUZZ_CHECK(text.find('\r') == std::string::npos);
  const TextGameListing listing = list_text_games(text);
  FUZZ_CHECK(listing.white_names.size() == size_t(std::min(listing.game_count, kMaxListedGames)));
  const bool refused = listing.outside.fault != LayoutFault::kNone;
  FUZZ_CHECK(!refused || (listing.game_count == 0 && listing.outside.line >= 1 &&
                          !layout_refusal_text(listing.outside).empty()));
  // The messages quote the text with its control characters marked, tabs kept.
  if (refused)
    for (const char c : layout_refusal_text(listing.outside))
      FUZZ_CHECK(c == '\t' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F));
  FUZZ_CHECK(unreadable_text_refusal(as_text(data, size)).empty() ==
             (as_text(data, size).find('\0') == std::string_view::npos &&
              as_text(data, size).substr(0, 2) != "\xFF\xFE" &&
              as_text(data, size).substr(0, 2) != "\xFE\xFF"));
  bool any_game = false;
  for (int index = 0; index < listing.game_count && index < kMaxListedGames; ++index) {
    const ImportedGame game = parse_text_game(text, index);
    check_read(game);
    any_game = any_game || has_a_start_or_move(game);
    set_import_lists(game);
    FUZZ_CHECK(import_move_count == static_cast<int>(game.moves.size()));
    reset_to_start_position();
    start_imported_game(game);
    ListLines lines;
    const ReplayResult result = replay_imported_game(game, lines);
    check_replay(game, result, lines);
    check_recorded_as_written(game, result.replayed);
    game_export_text(player_name(white_name), player_name(black_name), 1);
  }
  if (!refused) FUZZ_CHECK(text_has_a_start_or_move(text) == any_game);
  check_round_trip(data, size);
  return 0;
}
