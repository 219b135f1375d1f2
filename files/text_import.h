// Games read back from text files: the export's layout, with squares in the algebraic names
// ("b8" .. "g1", any case) or the numeric ones ("32" .. "01"), replayed from the start position
// against the legal moves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "record/game_record.h"

constexpr int kMaxListedGames = 50;
constexpr int kMaxImportedPlies = 250;
constexpr int kMaxLandings = 14;

// The game chosen in the list: 0 for the first, 255 cancelled, -1 OK without a line, 256 while
// the list waits.
extern int32_t import_choice;
// The squares of the chosen game's half-moves (0 for a square not read), and their number.
extern int32_t import_from_squares[kMaxImportedPlies];
extern int32_t import_to_squares[kMaxImportedPlies];
extern int32_t import_move_count;

// A file's bytes as UTF-8 text with LF line ends: UTF-8 taken as it is (without a byte-order
// mark), anything else read as Windows-1252; CR LF and CR become LF.
std::string normalised_text(std::string_view bytes);

// The games of a text: White's name of each of the first 50, and how many there are.
struct TextGameListing {
  std::vector<std::string> white_names;
  int game_count = 0;
};
TextGameListing list_text_games(std::string_view text);
// "%2d:" and White's name.
std::string listing_line(int index, const std::string& white);

struct ImportedHalfMove {
  int from = 0;  // 0 when the text names no square there
  int to = 0;
  // The landing squares the text gives, the last one being to; 1 for a plain from-to text.
  int landings[kMaxLandings] = {};
  int landing_count = 0;
  std::string text;  // as written, for messages
};

// A half-move as a game's text writes it: squares in any of the three namings joined by one
// separator character each ("c3-d4", "f6xd4", "A1-C3-E5", "9-13"), the first kMaxLandings landings
// kept; characters after the last square are ignored. No square when fewer than two are read.
ImportedHalfMove read_half_move(std::string_view token);

struct ImportedGame {
  std::string white;
  std::string black;
  std::vector<ImportedHalfMove> moves;  // at most 250; reading stops after an unreadable one
};
// Game index (from 0) of a text; an index past the last game gives an empty game.
ImportedGame parse_text_game(std::string_view text, int index);
// Whether a half-move of the game names both its squares.
bool has_a_move(const ImportedGame& game);
// Whether a game of the text, among the first 50, has a move.
bool text_has_a_move(std::string_view text);
// Copies the half-moves' squares into the import lists.
void set_import_lists(const ImportedGame& game);

struct ReplayResult {
  int replayed = 0;
  int failed = -1;  // index of the half-move that matched no legal move, -1 when none
  std::string message;
};
// Plays the game's half-moves on search_board from the position there (the start position of a
// new-game reset), recording each one and writing its move line; the list is cleared first.
// Each half-move plays the move the engine reads from its squares: the move whose whole path
// they are, else the first legal move they fit. Stops at the first half-move that matches
// no legal move of the side to move, or whose landings fit captures that leave different boards,
// keeping what was played; the result then says which one. Sets the names from the game.
ReplayResult replay_imported_game(const ImportedGame& game, MoveLines& lines);
