// A ready engine for search tests: the shipped keys and parameters, a fresh
// transposition table, quiet flags and fake host hooks.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/endgame_tables.h"
#include "engine/host.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/parameters.h"
#include "engine/search_state.h"
#include "engine/think.h"
#include "engine/transposition_table.h"
#include "support/board_setup.h"
#include "support/test_folder.h"

namespace search_test {

struct ListOperation {
  HostList list;
  int index;  // -1 for a clear
  std::string line;
};

// What the fake host saw, and what it answers.
inline std::vector<ListOperation> list_operations;
inline std::vector<std::pair<int, int>> iterations;  // depth, score
inline std::vector<std::array<int, 3>> game_record;  // from, to, count of half-moves 1, 2, ...
inline int game_ply_now = 0;
inline int64_t clock_now = 0;
inline int64_t clock_step = 0;  // added at every clock reading
inline int64_t side_clocks[2];
inline int pump_calls = 0;
inline int stop_at_pump = 0;  // raise stop_search at this call of the pump, 0 never
inline bool abandon_with_stop = false;
inline int64_t nodes_at_stop = -1;

inline void pump() {
  if (++pump_calls == stop_at_pump) {
    stop_search = true;
    abandon_search = abandon_with_stop;
    nodes_at_stop = node_count;
  }
}
inline int64_t clock() {
  return clock_now += clock_step;
}
inline int64_t side_clock(int side) {
  return side_clocks[side];
}
inline void list_clear(HostList list) {
  list_operations.push_back({list, -1, ""});
}
inline void list_add(HostList list, const std::string& line) {
  list_operations.push_back({list, -2, line});
}
inline void list_set(HostList list, int index, const std::string& line) {
  list_operations.push_back({list, index, line});
}
inline int game_ply() {
  return game_ply_now;
}
inline void game_move(int k, int* from, int* to) {
  const bool known = k >= 1 && k <= static_cast<int>(game_record.size());
  *from = known ? game_record[k - 1][0] : 0;
  *to = known ? game_record[k - 1][1] : 0;
}
inline int game_move_count(int k) {
  return k >= 1 && k <= static_cast<int>(game_record.size()) ? game_record[k - 1][2] : 0;
}
inline void iteration_done(int depth, int score) {
  iterations.push_back({depth, score});
}

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(read_hash_keys(std::string(KELVORO_GAME_DIR) + "/" + kHashKeyFileName, &error))
        << error;
    ASSERT_TRUE(load_parameter_file(std::string(KELVORO_GAME_DIR) + "/Parametres/defaut.par"));
    hash_size_option = 100;
    hash_ply_allowance = 2;
    resize_hash_table();
    init_move_lists();
    // No endgame tables unless a test loads them: results come from the search itself.
    load_endgame_tables(test_path("no-endgame-tables"));
    reset_flags();
    list_operations.clear();
    iterations.clear();
    game_record.clear();
    game_ply_now = 0;
    clock_now = clock_step = 0;
    side_clocks[0] = side_clocks[1] = 0;
    pump_calls = stop_at_pump = 0;
    abandon_with_stop = false;
    nodes_at_stop = -1;
    engine_host = EngineHost{};
    engine_host.process_messages = pump;
    engine_host.clock_seconds = clock;
    engine_host.side_clock = side_clock;
    engine_host.list_clear = list_clear;
    engine_host.list_add = list_add;
    engine_host.list_set = list_set;
    engine_host.game_ply = game_ply;
    engine_host.game_move = game_move;
    engine_host.game_move_count = game_move_count;
    engine_host.iteration_done = iteration_done;
  }
  void TearDown() override {
    free_hash_tables();
    engine_host = EngineHost{};
    reset_flags();
  }
  static void reset_flags() {
    stop_search = abandon_search = pondering = analysis_running = false;
    analysis_start_ply = 0;
    use_opening_library = false;
    soft_time_budget = hard_time_budget = kUnlimitedBudget;
    max_search_depth = kMaxIterationDepth;
    rated_clock_limit = 0;
    last_score = 0;
  }
  // The root-move lines written to the root list, in order.
  static std::vector<ListOperation> root_lines() {
    std::vector<ListOperation> lines;
    for (const ListOperation& op : list_operations)
      if (op.list == HostList::RootMoves && op.index >= 0) lines.push_back(op);
    return lines;
  }
};

inline int count_side(int side) {
  return side == kWhite ? piece_counts[kWhiteMan] + piece_counts[kWhiteKing]
                        : piece_counts[kBlackMan] + piece_counts[kBlackKing];
}

// Exhaustive check, independent of the search: can side, to move at ply, take all
// the opponent's pieces or leave it without a move within plies plies?
inline bool forces_win(int side, int ply, int plies);

inline bool loses_within(int side, int ply, int plies) {
  current_ply = static_cast<int8_t>(ply);
  const int n = generate_moves(side);
  if (n == 0) return true;
  if (plies <= 0) return false;
  Board board;
  uint8_t counts[5];
  std::memcpy(board, search_board, sizeof board);
  std::memcpy(counts, piece_counts, sizeof counts);
  bool all_lose = true;
  for (int i = 0; i < n && all_lose; ++i) {
    current_ply = static_cast<int8_t>(ply);
    make_move(i);
    all_lose = forces_win(1 - side, ply + 1, plies - 1);
    std::memcpy(search_board, board, sizeof board);
    std::memcpy(piece_counts, counts, sizeof counts);
  }
  return all_lose;
}

inline bool forces_win(int side, int ply, int plies) {
  if (plies <= 0) return false;
  current_ply = static_cast<int8_t>(ply);
  const int n = generate_moves(side);
  Board board;
  uint8_t counts[5];
  std::memcpy(board, search_board, sizeof board);
  std::memcpy(counts, piece_counts, sizeof counts);
  bool wins = false;
  for (int i = 0; i < n && !wins; ++i) {
    current_ply = static_cast<int8_t>(ply);
    make_move(i);
    wins = count_side(1 - side) == 0 || loses_within(1 - side, ply + 1, plies - 1);
    std::memcpy(search_board, board, sizeof board);
    std::memcpy(piece_counts, counts, sizeof counts);
  }
  return wins;
}

// Whether root move index of the list left by think wins within plies plies.
inline bool root_move_wins(const Board& position, int index, int plies) {
  const MoveRecord chosen = move_lists[1][index];
  std::memcpy(search_board, position, sizeof search_board);
  recount_pieces();
  current_ply = 1;
  const int n = generate_moves(kWhite);
  for (int i = 0; i < n; ++i) {
    const MoveRecord& m = move_lists[1][i];
    if (m.from != chosen.from || m.to != chosen.to || m.count != chosen.count) continue;
    current_ply = 1;
    make_move(i);
    return count_side(kBlack) == 0 || loses_within(kBlack, 2, plies - 1);
  }
  return false;
}

}  // namespace search_test
