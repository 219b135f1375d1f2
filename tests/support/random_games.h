// Games of legal moves from the start position, each half-move chosen by a caller among the
// moves with their whole paths, kept in the record as the program keeps a move played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/board_after_move.h"
#include "engine/move_generation.h"
#include "engine/path_moves.h"
#include "game_state/game_state.h"
#include "playing/setup_panel.h"
#include "record/game_record.h"

// Plays a legal move of the side to move on search_board and keeps it: the snapshot of the
// half-move and its line in lines.
inline void record_path_move(const PathMove& move, MoveLines& lines) {
  play_on_board(search_board, move.record, search_board);
  record_played_move(move.record.from, move.record.to, move.record.count, &lines);
}

// Plays up to plies half-moves of the side to move and its opponent after the last one of the
// record, with choose(moves) giving the index of each; a negative index ends the game there, as
// does a side without a move.
template <typename Choose>
void play_chosen_moves(int plies, MoveLines& lines, Choose&& choose) {
  for (int p = 0; p < plies; ++p) {
    const std::vector<PathMove> moves = legal_path_moves(side_to_move);
    if (moves.empty()) return;
    const int i = choose(moves);
    if (i < 0 || i >= static_cast<int>(moves.size())) return;
    record_path_move(moves[i], lines);
  }
}

// The same from the start position, White "Ana" against Black "Bob".
template <typename Choose>
void play_chosen_game(int plies, MoveLines& lines, Choose&& choose) {
  set_player_name(white_name, "Ana");
  set_player_name(black_name, "Bob");
  reset_to_start_position();
  lines.clear();
  play_chosen_moves(plies, lines, choose);
}

// Whether a move takes one piece while another capture between its from and to squares takes
// more: its from and to are then its whole path, though the other capture comes first.
inline bool one_piece_beside_a_longer(const std::vector<PathMove>& moves, const PathMove& move) {
  if (move.record.count != 1) return false;
  for (const PathMove& other : moves)
    if (other.record.from == move.record.from && other.record.to == move.record.to &&
        other.record.count > 1)
      return true;
  return false;
}

// A seeded choice that seeks the captures whose from and to squares do not tell them: three times
// in four it takes a capture of one piece beside a longer one when there is one, else three times
// in four a move after which the other side has one; seven times in eight it keeps the board full
// with a plain move after which the other side has no capture; else any move.
class CaptureSeekingChoice {
 public:
  explicit CaptureSeekingChoice(unsigned seed) : state_(seed) {}
  int operator()(const std::vector<PathMove>& moves) {
    std::vector<int> picks;
    for (size_t i = 0; i < moves.size(); ++i)
      if (one_piece_beside_a_longer(moves, moves[i])) picks.push_back(static_cast<int>(i));
    if (!picks.empty() && next() % 4 != 0) return pick(picks);
    const int side = is_white_piece(search_board[moves[0].record.from]) ? kWhite : kBlack;
    if (next() % 4 != 0) {
      picks = moves_whose_reply(
          [](const MoveRecord* list, int n) {
            for (int a = 0; a < n; ++a)
              for (int b = 0; b < n && list[a].count == 1; ++b)
                if (list[b].count > 1 && list[b].from == list[a].from && list[b].to == list[a].to)
                  return true;
            return false;
          },
          moves, 1 - side);
      if (!picks.empty()) return pick(picks);
    }
    if (moves[0].record.count == 0 && next() % 8 != 0) {
      picks = moves_whose_reply(
          [](const MoveRecord* list, int n) { return n == 0 || list[0].count == 0; }, moves,
          1 - side);
      if (!picks.empty()) return pick(picks);
    }
    return static_cast<int>(next() % moves.size());
  }

 private:
  unsigned next() {
    state_ = state_ * 1103515245u + 12345u;
    return state_ >> 16;
  }
  int pick(const std::vector<int>& picks) { return picks[next() % picks.size()]; }
  // The moves after which the list of the other side's moves passes test(list, count).
  template <typename Test>
  static std::vector<int> moves_whose_reply(Test test, const std::vector<PathMove>& moves,
                                            int other) {
    Board kept;
    std::memcpy(kept, search_board, sizeof kept);
    std::vector<int> found;
    for (size_t i = 0; i < moves.size(); ++i) {
      std::memcpy(search_board, moves[i].after, sizeof(Board));
      recount_pieces();
      current_ply = 2;
      const int n = generate_moves_in_board_order(other);
      if (test(move_lists[2], n)) found.push_back(static_cast<int>(i));
    }
    std::memcpy(search_board, kept, sizeof kept);
    recount_pieces();
    return found;
  }
  unsigned state_;
};

// What the record holds of half-moves 0 to game_length: each slot's squares, from and to and
// the number taken, one line a slot.
inline std::vector<std::string> record_halves() {
  std::vector<std::string> out;
  for (int k = 0; k <= game_length; ++k) {
    const HistorySnapshot& s = game_history[k];
    std::string text = std::to_string(k) + ": " + std::to_string(s.from) + "-" +
                       std::to_string(s.to) + " x" + std::to_string(s.capture_count) + " ";
    for (uint8_t q : s.squares) text += char('0' + q);
    out.push_back(text);
  }
  return out;
}
