#include <gtest/gtest.h>

#include "engine/evaluation.h"
#include "engine/move_ordering.h"
#include "engine/node_search.h"
#include "search_fixture.h"

namespace {

using namespace search_test;

class NodeSearch : public SearchTest {
 protected:
  // The state think gives the node search, for a search of side at this depth.
  void prepare(int side, int depth) {
    root_side = static_cast<uint8_t>(side);
    root_opponent = static_cast<uint8_t>(1 - side);
    own_man = side == kWhite ? kWhiteMan : kBlackMan;
    own_king = own_man + 1;
    opponent_man = side == kWhite ? kBlackMan : kWhiteMan;
    opponent_king = opponent_man + 1;
    iteration_depth = depth;
    search_game_ply = 0;
    for (uint8_t& e : ply_extensions) e = 0;
    depth_adjust = 0;
    promotion_extension = 0;
    quiet_run = 0;
    material_balance = 0;
    follow_pv = 0;
    compute_hash_keys();
    piece_square_score = eval_piece_square(side);
    tempo_score = eval_tempo(side);
    count_zone_men(side);
    node_count = 0;
  }
};

// Six men, so neither the endgame tables nor the pruning take part.
void set_up_middle() {
  set_up_board({{9, kBlackMan},
                {10, kBlackMan},
                {12, kBlackMan},
                {21, kWhiteMan},
                {23, kWhiteMan},
                {30, kWhiteMan}});
}

struct KindCase {
  bool max_node;  // search_max at ply 5, else search_min at ply 4
  int root;       // side of the search that probes
  uint8_t kind;   // stored by an earlier search
  int alpha, beta;
  int expected;  // the node's answer, or 99999 when it must search
};

TEST_F(NodeSearch, TranspositionKindsAreReadForBothSides) {
  constexpr int kSearched = 99999;
  const int s = 120;  // stored score
  const KindCase cases[] = {
      // search_max for White: its own kinds, and search_min kinds of a search for Black.
      {true, kWhite, 1, -500, 500, s},
      {true, kWhite, 100, -500, 500, s},
      {true, kWhite, 52, -500, 500, -s},
      {true, kWhite, 151, -500, 500, -s},
      {true, kWhite, 3, -500, 100, s},
      {true, kWhite, 3, -500, 500, kSearched},
      {true, kWhite, 54, -500, -130, -s},
      {true, kWhite, 5, 130, 500, s},
      {true, kWhite, 5, 100, 500, kSearched},
      {true, kWhite, 56, -110, 500, -s},
      // search_max for Black reads the search_min kinds of a search for White.
      {true, kBlack, 2, -500, 500, s},
      {true, kBlack, 51, -500, 500, -s},
      {true, kBlack, 150, -500, 500, -s},
      {true, kBlack, 53, -500, -130, -s},
      // Kinds of the other node kind are not read.
      {true, kWhite, 51, -500, 500, kSearched},
      // search_min for White.
      {false, kWhite, 51, -500, 500, s},
      {false, kWhite, 150, -500, 500, s},
      {false, kWhite, 2, -500, 500, -s},
      {false, kWhite, 101, -500, 500, -s},
      {false, kWhite, 53, 130, 500, s},
      {false, kWhite, 53, 100, 500, kSearched},
      {false, kWhite, 4, -110, 500, -s},
      {false, kWhite, 55, -500, 100, s},
      {false, kWhite, 6, -500, -130, -s},
      {false, kWhite, 1, -500, 500, kSearched},
  };
  for (const KindCase& c : cases) {
    set_up_middle();
    prepare(c.root, 6);
    clear_hash_table();
    const int ply = c.max_node ? 5 : 4;
    store_hash_entry(s, ply, c.kind, 0, 0);
    const int v = c.max_node ? search_max(c.alpha, c.beta, ply) : search_min(c.alpha, c.beta, ply);
    if (c.expected == kSearched) {
      EXPECT_GT(node_count, 1) << int(c.kind) << " root " << c.root;
    } else {
      EXPECT_EQ(v, c.expected) << int(c.kind) << " root " << c.root;
      EXPECT_EQ(node_count, 1) << int(c.kind) << " root " << c.root;
    }
  }
}

TEST_F(NodeSearch, BlockedSideBeyondTheHorizonIsEvaluated) {
  // Black's man on a7 is held by the white men on b6 and c5; White has moves.
  const auto blocked = [] {
    set_up_board({{5, kBlackMan},
                  {9, kWhiteMan},
                  {14, kWhiteMan},
                  {30, kWhiteMan},
                  {31, kWhiteMan},
                  {32, kWhiteMan}});
  };
  blocked();
  prepare(kWhite, 2);
  EXPECT_EQ(search_min(-32000, 32000, 2), kWinScore - 2);  // within the depth: won
  blocked();
  prepare(kWhite, 1);
  current_ply = 2;
  const int static_value = evaluate(kWhite, -32000, 32000);
  blocked();
  prepare(kWhite, 1);
  EXPECT_EQ(search_min(-32000, 32000, 2), static_value);
}

TEST_F(NodeSearch, StoppedNodeAnswersItsEvaluationOrZero) {
  set_up_middle();
  prepare(kWhite, 6);
  stop_search = true;
  current_ply = 3;
  const int static_value = evaluate(kWhite, -32000, 32000);
  set_up_middle();
  prepare(kWhite, 6);
  EXPECT_EQ(search_max(-32000, 32000, 3), static_value);
  abandon_search = true;
  EXPECT_EQ(search_max(-32000, 32000, 3), 0);
  EXPECT_EQ(search_min(-32000, 32000, 4), 0);
}

}  // namespace
