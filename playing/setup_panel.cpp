/*
 * Holds the game-state side of the position set-up: the new-game reset, restarting the record from
 * the board, emptying and mirroring both boards, and the three state panels. Each toggle reads the
 * caption back to a state through state_of_caption before it changes anything.
 */
#include "playing/setup_panel.h"

#include <cstring>

#include "engine/board.h"
#include "engine/fen.h"
#include "engine/think.h"
#include "game_state/game_over.h"
#include "game_state/game_state.h"
#include "localisation/state_captions.h"
#include "record/clocks.h"
#include "record/game_record.h"

void reset_to_start_position() {
  board_flipped = 0;
  game_ply = 0;
  game_length = 0;
  zero_clocks();
  stop_search = true;
  side_to_move = kWhite;
  std::memcpy(search_board, new_game_position().board, sizeof(Board));
  std::memcpy(shown_board, search_board, sizeof(Board));
  last_move_from = 0;
  last_move_to = 0;
  capture_count = 0;
  computer_to_move = 0;
  match_state = 0;
  skip_pondering = 1;
  ended_position.clear();
  store_history_snapshot();
}

void restart_record_from_board() {
  game_ply = 0;
  game_length = 0;
  final_side_to_move = side_to_move;
  last_move_from = 0;
  last_move_to = 0;
  capture_count = 0;
  store_history_snapshot();
  if (MoveLines* lines = window_move_lines()) lines->clear();
}

void empty_both_boards() {
  for (int s = 1; s <= 32; ++s) search_board[s] = shown_board[s] = kEmpty;
}

void mirror_position() {
  Board turned;
  turned[0] = search_board[0];
  // Square 0 is kept. For example, squares 1 and 32 swap, and so do 16 and 17; mirroring twice
  // gives the position back.
  for (int s = 1; s <= 32; ++s) turned[s] = search_board[33 - s];
  std::memcpy(search_board, turned, sizeof(Board));
  for (int s = 1; s <= 32; ++s) shown_board[s] = search_board[s];
}

std::string toggle_turn_panel(std::string_view caption, int language) {
  // A caption that matches no state counts as the player's turn, so the move goes to the computer.
  // The record restarts on every toggle.
  const bool computer_moves =
      state_of_caption(StatePanel::CouleurJoue, caption) == std::optional<int>(kComputerMoves);
  computer_to_move = computer_moves ? 0 : 1;
  side_to_move = side_to_move == kWhite ? kBlack : kWhite;
  restart_record_from_board();
  return state_caption(StatePanel::CouleurJoue, computer_moves ? kPlayerMoves : kComputerMoves,
                       language);
}

std::string toggle_computer_colour_panel(std::string_view caption, int language) {
  const bool computer_white =
      state_of_caption(StatePanel::CouleurOrdi, caption) == std::optional<int>(kComputerWhite);
  computer_plays_black = computer_white ? 1 : 0;
  // When the computer takes Black, White is to move; the record restarts only when this changes
  // the side.
  const uint8_t side = computer_white ? kWhite : kBlack;
  if (side != side_to_move) {
    side_to_move = side;
    restart_record_from_board();
  }
  return state_caption(StatePanel::CouleurOrdi, computer_white ? kComputerBlack : kComputerWhite,
                       language);
}

std::string direction_caption(int language) {
  return state_caption(StatePanel::BasHaut, board_flipped ? kFlippedDirection : kNormalDirection,
                       language);
}

std::string toggle_direction_panel(int language) {
  board_flipped = 1 - board_flipped;
  Board before;
  std::memcpy(before, search_board, sizeof(Board));
  mirror_position();
  // A symmetric or empty position is unchanged by the mirror and keeps its record.
  if (std::memcmp(before, search_board, sizeof(Board)) != 0) restart_record_from_board();
  return direction_caption(language);
}
