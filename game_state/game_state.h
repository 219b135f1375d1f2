// The state of the game on show: the record, the players and the turn flags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One half-move of the record: the position after it and what led there. Stored in game files
// as 88 bytes, field by field (see game_record.h).
struct HistorySnapshot {
  uint8_t header;  // not a square; slot 0 carries the game length while in a file
  uint8_t squares[32];
  uint8_t capture_count;
  uint8_t from;
  uint8_t to;
  int32_t white_clock;
  int32_t black_clock;
  char white_name[20];
  char black_name[20];
  uint8_t computer_plays_black;
  uint8_t spare[3];
};

constexpr int kHistorySlots = 255;
// Slots 253 and 254 carry the settings in a game file: a move reaching this ply draws the game.
constexpr int kMaxGamePly = 252;
constexpr int kNameBytes = 20;  // 19 Windows-1252 characters and the terminating zero

using GameHistory = HistorySnapshot[kHistorySlots];

// True once the record has reached kMaxGamePly: the game is then a draw and no move is played.
bool record_full();
using PlayerName = char[kNameBytes];

extern GameHistory game_history;
extern uint8_t game_ply;     // the half-move on show
extern int32_t game_length;  // half-moves in the record
extern uint8_t side_to_move;
extern uint8_t final_side_to_move;  // side to move after the record's last half-move
extern uint8_t last_move_from;
extern uint8_t last_move_to;
extern uint8_t computer_plays_black;
extern PlayerName white_name;
extern PlayerName black_name;
extern int32_t white_piece_count;
extern int32_t black_piece_count;

extern uint8_t board_flipped;  // 1 while the board is shown from Black's side
extern uint8_t match_state;    // 0 unrated, 1 rated match in progress, 5 rated match finished
extern uint8_t game_result;    // 2 White won, 1 draw, 0 Black won, 3 none
extern int32_t white_rating;   // the ratings a rated match is played with
extern int32_t black_rating;
extern uint8_t learning_session;  // 1 while the computer plays, analyses and learns game after game

// Turn flags.
extern uint8_t computer_to_move;
extern uint8_t computer_start;
extern uint8_t computer_opponent;  // 0 while two people play
extern int32_t click_pending;
extern int32_t click_x;
extern int32_t click_y;
extern uint8_t skip_pondering;
extern uint8_t quit_requested;

// Set-up panel and move entry.
extern uint8_t setup_mode;
extern int16_t setup_piece;
extern int16_t selected_piece;

// Writes a UTF-8 name into a name field as at most 19 Windows-1252 bytes, zero-filled.
void set_player_name(PlayerName& field, std::string_view utf8);
// The name held in a field, as UTF-8; stops at the 20th byte when no zero comes first.
std::string player_name(const PlayerName& field);
