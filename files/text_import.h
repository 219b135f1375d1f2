// Games read back from text files: the export's layout, with squares in the algebraic names
// ("b8" .. "g1", any case) or the numeric ones ("32" .. "01"), replayed against the legal moves
// from the start position, or from the position a start line gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fen.h"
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

// Why a file is no text the import reads: NUL bytes, or UTF-16 with its byte-order mark. Empty
// when it is text.
std::string unreadable_text_refusal(std::string_view bytes);

// Where a text leaves the layout: a game whose first line is a tag pair ("[Event ...]") or holds
// moves where the names should be, a game from a set-up position ([FEN ...], [SetUp "1"]), or
// moves that hold a variation "( ... )" or a comment "{ ... }", one left open, or a closing
// bracket that closes nothing. A game whose second line is the export's marker has its names on
// its first line, whatever they look like.
enum class LayoutFault {
  kNone,
  kTagPair,
  kSetUpTag,
  kMovesForNames,
  kVariation,
  kComment,
  kUnclosedVariation,
  kUnclosedComment,
  kUnopenedBracket,
};
struct LayoutBreak {
  LayoutFault fault = LayoutFault::kNone;
  int line = 0;      // from 1
  std::string text;  // that line
};

// The games of a text: White's name of each of the first 50, and how many there are. A blank
// line ends a game where the next line that is no comment begins another: a line followed by the
// export's marker, or a line of names "White-Black" that does not go on with the moves (with a
// move number, a half-move, a start line or a result). A text that leaves the layout anywhere
// lists no game; outside says where.
struct TextGameListing {
  std::vector<std::string> white_names;
  int game_count = 0;
  LayoutBreak outside;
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
  int line = 0;      // the line of the file it stands on, from 1
};

// A half-move as a game's text writes it: squares in any of the three namings joined by one
// separator character each ("c3-d4", "f6xd4", "A1-C3-E5", "9-13"), the first kMaxLandings landings
// kept; characters after the last square are ignored. No square when fewer than two are read.
ImportedHalfMove read_half_move(std::string_view token);

// The word at which the reading of a game's moves stopped: one that is no half-move, a move
// number out of its order, or a result with more words after it.
enum class ReadingFault { kNone, kNoHalfMove, kNumberOutOfOrder, kResultBeforeEnd };
struct ReadingStop {
  ReadingFault fault = ReadingFault::kNone;
  int half_move = 0;  // the half-move in whose place it stands, from 0
  int line = 0;       // from 1
  std::string word;   // as written
};

// A game's text after its names: the export's marker, a start line before the first move, then
// words, each a move number ("12.", which may hold the half-move after it: "12.c3-d4"), a
// half-move or, last, a result; ";" to the end of its line and a line beginning with "%" are
// comments. A move number, when there is one, stands before the half-moves 1, 3, 5 ... of the
// game and gives their move; a half-move without its number is the next one.
struct ImportedGame {
  std::string white;
  std::string black;
  // The position the game starts from: the one its start line gives, a line before the first
  // move that begins with "W:" or "B:" ("W:Wa1,c1:Bb8"); else a new game's.
  FenPosition start = new_game_position();
  std::string start_line;               // as written; empty when there is none
  bool start_read = true;               // false when the start line gives no position
  std::vector<ImportedHalfMove> moves;  // at most 250, each naming its from and to squares
  ReadingStop stop;                     // where the reading stopped before the game's end
  bool cut = false;                     // whether the text holds more half-moves
  bool marked = false;                  // whether its second line is the export's marker
};
// Game index (from 0) of a text; an index past the last game gives an empty game.
ImportedGame parse_text_game(std::string_view text, int index);
// Whether a half-move of the game names both its squares.
bool has_a_move(const ImportedGame& game);
// Whether the game has something to import or to refuse in words: a start line, a move, a word
// its reading stopped at, or the export's marker (a game exported before its first half-move is
// a new game with its names).
bool has_a_start_or_move(const ImportedGame& game);
// Whether a game of the text, among the first 50, has a start line or a move.
bool text_has_a_start_or_move(std::string_view text);
// Copies the half-moves' squares into the import lists.
void set_import_lists(const ImportedGame& game);

// Puts the game's start on both boards with its side to move and starts the record from it: slot
// 0 holds it with the game's names, nothing is played.
void start_imported_game(const ImportedGame& game);

struct ReplayResult {
  int replayed = 0;
  int failed = -1;  // index of the half-move that matched no legal move, -1 when none
  std::string message;
};
// Plays the game's half-moves on search_board from the position there (the game's start, or a
// record to go on), recording each one and writing its move line; the list is cleared first.
// Each half-move plays the move the engine reads from its squares: the move whose whole path
// they are, else the legal moves they fit when these all leave one board. Stops at the first
// half-move that matches no legal move of the side to move, or whose squares fit captures that
// leave different boards, or at the word the reading stopped at, keeping what was played; the
// result then says which one and where. Sets the names from the game.
ReplayResult replay_imported_game(const ImportedGame& game, MoveLines& lines);

// The messages of the import; its command puts the file's name before each.
// A text that leaves the layout: where, what it holds there, and what the import reads.
std::string layout_refusal_text(const LayoutBreak& outside);
// Why the game is not imported, the game on show staying: its start line gives no position, it
// has neither a start line nor a half-move, its first word after them cannot be read, or its
// first half-move names no legal move of its start. Empty when it is imported (a start line
// alone gives its position).
std::string game_refusal_text(const ImportedGame& game);
// What the replay of the game left out, when it played every half-move taken: the half-moves
// after the 250th. Empty when it left out nothing.
std::string replay_notice_text(const ImportedGame& game, const ReplayResult& result);
