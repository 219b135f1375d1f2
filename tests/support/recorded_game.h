// Records as the program writes them: a position in slot 0 with its side to move, then
// half-moves replayed by the text import against the legal moves, each stored in the record.
#pragma once

#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/algebraic_squares.h"
#include "engine/board.h"
#include "files/text_import.h"
#include "game_state/game_state.h"
#include "playing/setup_panel.h"
#include "record/game_record.h"
#include "support/list_lines.h"

// Both boards hold the pieces: square names, a "K" before a king's ("Kd4 c3").
inline void place_position(const std::string& white, const std::string& black) {
  std::memset(search_board, kEmpty, sizeof(Board));
  search_board[0] = kOffBoard;
  for (const bool is_white : {true, false}) {
    std::istringstream words(is_white ? white : black);
    for (std::string word; words >> word;) {
      const bool king = word[0] == 'K';
      const int s =
          algebraic_square(king ? std::string_view(word).substr(1) : std::string_view(word));
      const uint8_t man = is_white ? kWhiteMan : kBlackMan;
      if (s != 0) search_board[s] = king ? uint8_t(man + 1) : man;
    }
  }
  std::memcpy(shown_board, search_board, sizeof(Board));
  recount_pieces();
}

inline void place_start_position() {
  place_position("a3 c3 e3 g3 b2 d2 f2 h2 a1 c1 e1 g1", "b8 d8 f8 h8 a7 c7 e7 g7 b6 d6 f6 h6");
}

// The position on the board becomes slot 0 of an empty record, side to move.
inline void start_record(int side) {
  side_to_move = static_cast<uint8_t>(side);
  restart_record_from_board();
}

// Plays the half-moves after the last one of the record; returns how many were legal and
// played (the first one that is not ends the replay).
inline int play_half_moves(const std::vector<std::string>& texts, MoveLines* lines = nullptr) {
  ImportedGame game;
  game.white = player_name(white_name);
  game.black = player_name(black_name);
  for (const std::string& text : texts) game.moves.push_back(read_half_move(text));
  ListLines own_lines;
  return replay_imported_game(game, lines != nullptr ? *lines : own_lines).replayed;
}
