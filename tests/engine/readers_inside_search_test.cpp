// Positions read while a search runs, as the window's commands read the game on show: the static
// score of a position alone and its legal moves with their paths, asked at every poll, leave the
// search exactly as it was and answer what they answer outside it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/evaluation.h"
#include "engine/path_moves.h"
#include "search_fixture.h"

namespace {

using namespace search_test;

// A middle game of 8 against 8 men, White to move.
void set_up_searched_position() {
  set_up_board({{1, kBlackMan},
                {2, kBlackMan},
                {6, kBlackMan},
                {7, kBlackMan},
                {9, kBlackMan},
                {11, kBlackMan},
                {14, kBlackMan},
                {16, kBlackMan},
                {18, kWhiteMan},
                {21, kWhiteMan},
                {23, kWhiteMan},
                {24, kWhiteMan},
                {26, kWhiteMan},
                {27, kWhiteMan},
                {29, kWhiteMan},
                {31, kWhiteMan}});
}

// The position the readers are asked about: a white king with captures that diverge, a man
// that must take, Black's men and a king.
const uint8_t* read_position() {
  static Board b{};
  b[0] = kOffBoard;
  b[22] = kWhiteKing;
  b[27] = kWhiteMan;
  b[30] = kWhiteMan;
  b[18] = kBlackMan;
  b[10] = kBlackMan;
  b[11] = kBlackMan;
  b[23] = kBlackMan;
  b[3] = kBlackKing;
  return b;
}

struct ReadAnswers {
  int white = 0;
  int black = 0;
  std::vector<PathMove> moves;
};

ReadAnswers read_the_position() {
  const uint8_t* b = read_position();
  ReadAnswers a;
  a.white = evaluate_position_alone(b, kWhite);
  a.black = evaluate_position_alone(b, kBlack);
  a.moves = legal_path_moves_of(b, kWhite);
  return a;
}

bool same_moves(const std::vector<PathMove>& a, const std::vector<PathMove>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(PathMove)) != 0) return false;
  return true;
}

struct SearchOutcome {
  int result;
  int16_t score;
  int64_t nodes;
  uint8_t variant_flags[2];
  uint8_t man_table[kBoardCells];
};

SearchOutcome search_the_position() {
  clear_hash_table();
  set_up_searched_position();
  max_search_depth = 9;
  SearchOutcome o;
  o.result = think(kWhite);
  o.score = last_score;
  o.nodes = node_count;
  o.variant_flags[0] = variant_type1;
  o.variant_flags[1] = variant_type2;
  std::memcpy(o.man_table, active_man_table, sizeof o.man_table);
  return o;
}

class ReadersInsideASearch : public SearchTest {};

TEST_F(ReadersInsideASearch, LeaveTheSearchAsItWasAndAnswerAsOutsideIt) {
  const ReadAnswers outside = read_the_position();
  ASSERT_FALSE(outside.moves.empty());
  search_the_position();  // the context a search of this position leaves, for both runs below
  const SearchOutcome alone = search_the_position();

  static Board root;
  static int polls, polls_in_a_line;
  static bool answers_differ;
  static const ReadAnswers* expected;
  std::memcpy(root, search_board, sizeof root);
  polls = polls_in_a_line = 0;
  answers_differ = false;
  expected = &outside;
  engine_host.process_messages = [] {
    ++polls;
    if (std::memcmp(search_board, root, sizeof root) != 0) ++polls_in_a_line;
    const ReadAnswers inside = read_the_position();
    if (inside.white != expected->white || inside.black != expected->black ||
        !same_moves(inside.moves, expected->moves))
      answers_differ = true;
  };
  const SearchOutcome read_in = search_the_position();
  engine_host.process_messages = pump;

  EXPECT_GT(polls_in_a_line, 0) << "no poll came in the middle of a line";
  EXPECT_FALSE(answers_differ);
  EXPECT_EQ(read_in.nodes, alone.nodes);
  EXPECT_EQ(read_in.result, alone.result);
  EXPECT_EQ(read_in.score, alone.score);
  EXPECT_EQ(read_in.variant_flags[0], alone.variant_flags[0]);
  EXPECT_EQ(read_in.variant_flags[1], alone.variant_flags[1]);
  EXPECT_EQ(std::memcmp(read_in.man_table, alone.man_table, kBoardCells), 0);
}

// The score of a position alone owes nothing to the search that ran before it: neither the
// opening's phase and man table a search of the start leaves nor the ending's phase and moved
// man a search of the position itself leaves.
TEST_F(ReadersInsideASearch, ScoreOfAPositionAloneIgnoresTheLastSearch) {
  Board ending{};
  ending[0] = kOffBoard;
  for (int s : {21, 22, 26}) ending[s] = kWhiteMan;
  for (int s : {5, 6, 10}) ending[s] = kBlackMan;
  max_search_depth = 4;
  set_up_start_board();
  think(kBlack);
  const int white_after_start = evaluate_position_alone(ending, kWhite);
  const int black_after_start = evaluate_position_alone(ending, kBlack);
  std::memcpy(search_board, ending, sizeof(Board));
  recount_pieces();
  think(kWhite);
  EXPECT_EQ(evaluate_position_alone(ending, kWhite), white_after_start);
  EXPECT_EQ(evaluate_position_alone(ending, kBlack), black_after_start);
}

}  // namespace
