// Static evaluation at the leaves: positions of random games from the start.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/parameters.h"
#include "engine/search_state.h"

namespace {

// A snapshot of a position after a move with the running evaluation terms computed for White, so
// BM_EvaluateLeaf can restore them without computing them again.
struct Leaf {
  Board board;
  uint8_t counts[5];
  int32_t piece_square, tempo;
  uint8_t zones[10], centre[2];
};

std::vector<Leaf> leaves_of_random_games() {
  load_parameter_file(std::string(KELVORO_GAME_DIR) + "/Parametres/defaut.par");
  std::memcpy(active_man_table, man_tables[1], sizeof active_man_table);
  std::vector<Leaf> leaves;
  // The fixed seed gives the same leaves on every run: 64 games of at most 60 plies, so at most
  // 3840 leaves.
  std::mt19937 rng(1);
  init_move_lists();
  for (int game = 0; game < 64; ++game) {
    // Square 0 is off the board, squares 1..12 hold Black's men and 21..32 White's.
    std::memset(search_board, kEmpty, sizeof search_board);
    search_board[0] = kOffBoard;
    for (int s = 1; s <= 12; ++s) search_board[s] = kBlackMan;
    for (int s = 21; s <= 32; ++s) search_board[s] = kWhiteMan;
    piece_counts[kWhiteMan] = piece_counts[kBlackMan] = 12;
    piece_counts[kWhiteKing] = piece_counts[kBlackKing] = 0;
    int side = kWhite;
    for (int ply = 0; ply < 60; ++ply) {
      // The ply is set back to 2 before each generation, so every move of the game uses the same
      // ply slot.
      current_ply = 2;
      const int n = generate_moves(side);
      // A game ends early when the side to move has no move.
      if (n == 0) break;
      // rng() % n picks an index among the n moves just generated.
      make_move(static_cast<int>(rng() % n));
      side = 1 - side;
      Leaf leaf;
      std::memcpy(leaf.board, search_board, sizeof leaf.board);
      std::memcpy(leaf.counts, piece_counts, sizeof leaf.counts);
      leaf.piece_square = eval_piece_square(kWhite);
      leaf.tempo = eval_tempo(kWhite);
      // count_zone_men fills zone_counts and centre_sums, which are then copied into the leaf.
      count_zone_men(kWhite);
      std::memcpy(leaf.zones, zone_counts, sizeof leaf.zones);
      std::memcpy(leaf.centre, centre_sums, sizeof leaf.centre);
      leaves.push_back(leaf);
    }
  }
  return leaves;
}

void BM_EvaluatePosition(benchmark::State& state) {
  // The leaves are built before the timed loop, so their cost is not measured.
  const std::vector<Leaf> leaves = leaves_of_random_games();
  size_t i = 0;
  for (auto _ : state) {
    // The index wraps with a modulo, so the loop cycles through the leaves however many iterations
    // run.
    const Leaf& leaf = leaves[i++ % leaves.size()];
    std::memcpy(search_board, leaf.board, sizeof search_board);
    std::memcpy(piece_counts, leaf.counts, sizeof piece_counts);
    benchmark::DoNotOptimize(evaluate_position(kWhite));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_EvaluatePosition);

// A leaf of the search: the running terms already kept by make_move.
void BM_EvaluateLeaf(benchmark::State& state) {
  const std::vector<Leaf> leaves = leaves_of_random_games();
  size_t i = 0;
  for (auto _ : state) {
    const Leaf& leaf = leaves[i++ % leaves.size()];
    std::memcpy(search_board, leaf.board, sizeof search_board);
    std::memcpy(piece_counts, leaf.counts, sizeof piece_counts);
    piece_square_score = leaf.piece_square;
    tempo_score = leaf.tempo;
    std::memcpy(zone_counts, leaf.zones, sizeof zone_counts);
    std::memcpy(centre_sums, leaf.centre, sizeof centre_sums);
    // The ply alternates between 3 and 4 as i changes, and last_to_square is cleared so no
    // previous move is seen.
    current_ply = static_cast<int8_t>(3 + i % 2);
    last_to_square = 0;
    // The window from -32000 to 32000 is passed to evaluate for every leaf.
    benchmark::DoNotOptimize(evaluate(kWhite, -32000, 32000));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_EvaluateLeaf);

}  // namespace
