/*
 * Defines the shown game's globals with their start values and converts player names between UTF-8
 * and the fixed Windows-1252 name fields.
 */
#include "game_state/game_state.h"

#include <cstring>

#include "base/text_encoding.h"

GameHistory game_history;
uint8_t game_ply;
int32_t game_length;
uint8_t side_to_move;
uint8_t final_side_to_move;
uint8_t last_move_from;
uint8_t last_move_to;
uint8_t computer_plays_black = 1;
PlayerName white_name = "Inconnu";
PlayerName black_name = "Kelvoro";
int32_t white_piece_count;
int32_t black_piece_count;

uint8_t board_flipped;
uint8_t match_state;
uint8_t game_result = 3;
int32_t white_rating;
int32_t black_rating;
uint8_t learning_session;

uint8_t computer_to_move = 1;
uint8_t computer_start;
uint8_t computer_opponent = 1;
int32_t click_pending;
int32_t click_x;
int32_t click_y;
uint8_t skip_pondering;
uint8_t quit_requested;

uint8_t setup_mode;
int16_t setup_piece;
int16_t selected_piece;

bool record_full() {
  return game_ply >= kMaxGamePly;
}

void set_player_name(PlayerName& field, std::string_view utf8) {
  const std::string bytes = utf8_to_windows1252(utf8);
  size_t n = 0;
  while (n < bytes.size() && n < kNameBytes - 1 && bytes[n] != '\0') ++n;
  std::memset(field, 0, kNameBytes);
  std::memcpy(field, bytes.data(), n);
}

std::string player_name(const PlayerName& field) {
  // strnlen stops at 20 bytes, so a field with no zero still converts without reading past its
  // end.
  return windows1252_to_utf8(std::string_view(field, strnlen(field, kNameBytes)));
}
