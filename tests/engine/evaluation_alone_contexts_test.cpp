// The static score of a position alone, as the set-up panel shows it, for positions with a king
// table of their own (kings and men on the long diagonal; four kings against one) and openings
// whose structure picks a man table (the centre, the left flank): the score is the one the
// position gets with nothing run before, whatever search or evaluation ran before it or is
// running, and the engine's state comes back exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/evaluation_terms.h"
#include "engine/move_ordering.h"
#include "search_fixture.h"

namespace {

using namespace search_test;

struct Position {
  const char* name;
  std::array<uint8_t, kBoardCells> cells{};
};

Position make_position(const char* name, std::initializer_list<int> white_men,
                       std::initializer_list<int> white_kings, std::initializer_list<int> black_men,
                       std::initializer_list<int> black_kings) {
  Position p{name};
  p.cells[0] = kOffBoard;
  for (int s : white_men) p.cells[s] = kWhiteMan;
  for (int s : white_kings) p.cells[s] = kWhiteKing;
  for (int s : black_men) p.cells[s] = kBlackMan;
  for (int s : black_kings) p.cells[s] = kBlackKing;
  return p;
}

// An opening that recognises one structure (entries first .. first + 6 of the parameter block's
// condition squares): White's men on all its squares, Black's on all but the last, so that the
// structure's man table counts; the back ranks and the squares given filled with men.
Position structure_opening(const char* name, int first, std::initializer_list<int> white_men,
                           std::initializer_list<int> black_men) {
  Position p{name};
  p.cells[0] = kOffBoard;
  for (int s : white_men) p.cells[s] = kWhiteMan;
  for (int s : black_men) p.cells[s] = kBlackMan;
  int last_black = 0;
  for (int e = first; e < first + 7; ++e) {
    if (white_condition_squares[e] != 0) p.cells[white_condition_squares[e]] = kWhiteMan;
    if (black_condition_squares[e] != 0) {
      last_black = black_condition_squares[e];
      p.cells[last_black] = kBlackMan;
    }
  }
  p.cells[last_black] = kEmpty;
  for (int s = 1; s <= 4; ++s)
    if (p.cells[s] == kEmpty) p.cells[s] = kBlackMan;
  for (int s = 29; s <= 32; ++s)
    if (p.cells[s] == kEmpty) p.cells[s] = kWhiteMan;
  return p;
}

// The parameter block must be loaded first: the openings are built from it.
std::vector<Position> positions() {
  return {
      // g3 and b6 held: no capture, so that it is searched.
      structure_opening("centre opening", 0, {24}, {9}),
      structure_opening("left-flank opening", 7, {}, {}),
      // Black without e7 and h6: the white men facing them are valued by the structures'
      // tables otherwise.
      make_position("opening without a structure", {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32},
                    {}, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}, {}),
      // The long-diagonal king table: two or more white kings, two to four white men, a black
      // king or more and at most four black men.
      make_position("2 kings 2 men against a king and 4 men", {30, 31}, {28, 29}, {1, 2, 5, 6},
                    {4}),
      make_position("3 kings 4 men against 2 kings", {21, 24, 27, 30}, {11, 18, 29}, {}, {2, 7}),
      make_position("4 kings against 1", {}, {13, 18, 27, 30}, {}, {3}),
      make_position("1 king against 4", {}, {31}, {}, {6, 11, 15, 20}),
  };
}

// The engine state a reading may touch.
struct EngineState {
  Board board;
  uint8_t counts[5];
  uint8_t kings[kBoardCells];
  uint8_t men[kBoardCells];
  uint8_t type1, type2, phase, root;
  int32_t king_worth;
  int8_t ply;
  int32_t piece_square, tempo;
  uint8_t zones[10], centres[2];

  static EngineState now() {
    EngineState s;
    std::memcpy(s.board, search_board, sizeof s.board);
    std::memcpy(s.counts, piece_counts, sizeof s.counts);
    std::memcpy(s.kings, king_table, sizeof s.kings);
    std::memcpy(s.men, active_man_table, sizeof s.men);
    s.type1 = variant_type1;
    s.type2 = variant_type2;
    s.phase = game_phase;
    s.root = root_piece;
    s.king_worth = king_value;
    s.ply = current_ply;
    s.piece_square = piece_square_score;
    s.tempo = tempo_score;
    std::memcpy(s.zones, zone_counts, sizeof s.zones);
    std::memcpy(s.centres, centre_sums, sizeof s.centres);
    return s;
  }
};

// The parts of two states that differ, by name; empty when none does.
std::string differences(const EngineState& a, const EngineState& b) {
  std::string text;
  auto check = [&text](bool same, const char* name) {
    if (!same) text += std::string(" ") + name;
  };
  check(std::memcmp(a.board, b.board, sizeof a.board) == 0, "board");
  check(std::memcmp(a.counts, b.counts, sizeof a.counts) == 0, "piece_counts");
  check(std::memcmp(a.kings, b.kings, sizeof a.kings) == 0, "king_table");
  check(std::memcmp(a.men, b.men, sizeof a.men) == 0, "active_man_table");
  check(a.type1 == b.type1, "variant_type1");
  check(a.type2 == b.type2, "variant_type2");
  check(a.phase == b.phase, "game_phase");
  check(a.root == b.root, "root_piece");
  check(a.king_worth == b.king_worth, "king_value");
  check(a.ply == b.ply, "current_ply");
  check(a.piece_square == b.piece_square, "piece_square_score");
  check(a.tempo == b.tempo, "tempo_score");
  check(std::memcmp(a.zones, b.zones, sizeof a.zones) == 0, "zone_counts");
  check(std::memcmp(a.centres, b.centres, sizeof a.centres) == 0, "centre_sums");
  return text;
}

// Nothing run before: the engine's board empty and every value a search leaves cleared.
void clear_engine_state() {
  std::memset(search_board, kEmpty, sizeof search_board);
  search_board[0] = kOffBoard;
  recount_pieces();
  std::memset(king_table, 0, sizeof king_table);
  std::memset(active_man_table, 0, sizeof active_man_table);
  variant_type1 = variant_type2 = 0;
  game_phase = 0;
  root_piece = kEmpty;
  king_value = 0;
  current_ply = 0;
  piece_square_score = tempo_score = 0;
  std::memset(zone_counts, 0, sizeof zone_counts);
  std::memset(centre_sums, 0, sizeof centre_sums);
}

void search(const Position& p, int side, int depth) {
  std::memcpy(search_board, p.cells.data(), sizeof search_board);
  recount_pieces();
  max_search_depth = depth;
  think(side);
}

class EvaluationAloneContexts : public SearchTest {
 public:
  void SetUp() override {
    SearchTest::SetUp();
    positions_ = positions();
    clear_engine_state();
    for (const Position& p : positions_)
      for (int side : {kWhite, kBlack})
        neutral_.push_back(evaluate_position_alone(p.cells.data(), side));
  }

  // Every position read for both sides where the engine stands now: its score is the neutral
  // one and the engine's state comes back whole after each reading.
  void expect_every_reading_as_alone(const std::string& context) {
    size_t k = 0;
    for (const Position& p : positions_) {
      for (int side : {kWhite, kBlack}) {
        SCOPED_TRACE(context + ", " + p.name + (side == kWhite ? ", White" : ", Black"));
        const EngineState before = EngineState::now();
        EXPECT_EQ(evaluate_position_alone(p.cells.data(), side), neutral_[k++]);
        EXPECT_EQ(differences(before, EngineState::now()), "");
      }
    }
  }

  const Position& named(const std::string& name) const {
    for (const Position& p : positions_)
      if (name == p.name) return p;
    ADD_FAILURE() << "no position " << name;
    return positions_[0];
  }

  std::vector<Position> positions_;
  std::vector<int16_t> neutral_;
};

TEST_F(EvaluationAloneContexts, TheOpeningsPickTheirStructuresAndTheEndingsTheirKingTables) {
  // The table's cases are what they claim: each opening's search keeps its structure, each
  // ending's king table is its own.
  search(named("centre opening"), kWhite, 3);
  EXPECT_EQ(variant_type1, 1);
  EXPECT_EQ(variant_type2, 0);
  search(named("left-flank opening"), kWhite, 3);
  EXPECT_EQ(variant_type1, 0);
  EXPECT_EQ(variant_type2, 1);
  search(named("opening without a structure"), kWhite, 3);
  EXPECT_EQ(variant_type1 + variant_type2, 0);
  search(named("2 kings 2 men against a king and 4 men"), kWhite, 1);
  EXPECT_TRUE(std::equal(king_table, king_table + kBoardCells, long_diagonal_king_table));
  search(named("3 kings 4 men against 2 kings"), kBlack, 1);
  EXPECT_TRUE(std::equal(king_table, king_table + kBoardCells, long_diagonal_king_table));
  search(named("4 kings against 1"), kBlack, 1);
  EXPECT_EQ(king_table[1], 40);
  search(named("1 king against 4"), kWhite, 1);
  EXPECT_EQ(king_table[5], 40);
}

struct Context {
  const char* name;
  std::vector<std::pair<const char*, int>> searches;  // position, side; in turn
  std::vector<const char*> evaluations;               // then each read alone
};

const Context kContexts[] = {
    {"after a search of the centre opening", {{"centre opening", kWhite}}, {}},
    {"after a search of the left-flank opening", {{"left-flank opening", kBlack}}, {}},
    {"after the left-flank opening and the long diagonal",
     {{"left-flank opening", kWhite}, {"2 kings 2 men against a king and 4 men", kWhite}},
     {}},
    {"after the centre opening and four kings against one",
     {{"centre opening", kBlack}, {"4 kings against 1", kWhite}},
     {}},
    {"after the long diagonal and one king against four",
     {{"3 kings 4 men against 2 kings", kWhite}, {"1 king against 4", kBlack}},
     {}},
    {"after evaluations of the kings and of the left flank",
     {{"centre opening", kWhite}},
     {"4 kings against 1", "2 kings 2 men against a king and 4 men", "left-flank opening"}},
};

class AfterAContext : public EvaluationAloneContexts, public ::testing::WithParamInterface<int> {};

TEST_P(AfterAContext, ReadsEveryPositionAsAlone) {
  const Context& c = kContexts[GetParam()];
  for (const auto& [name, side] : c.searches) search(named(name), side, 5);
  for (const char* name : c.evaluations)
    for (int side : {kWhite, kBlack}) evaluate_position_alone(named(name).cells.data(), side);
  expect_every_reading_as_alone(c.name);
}

INSTANTIATE_TEST_SUITE_P(Contexts, AfterAContext,
                         ::testing::Range(0, static_cast<int>(std::size(kContexts))));

// Inside a search, at its first poll in the middle of a line: the readings answer as alone and
// leave the search where it was, which then ends as it does unread.
class InsideASearch : public EvaluationAloneContexts,
                      public ::testing::WithParamInterface<const char*> {};

InsideASearch* reading_test = nullptr;
Board searched_root;
bool read_in_a_line = false;
constexpr int kReadSearchDepth = 7;

// What a search carries to the next (the table, the root order, the score, the structure its
// man table starts from), so that two runs of one search are alike.
void forget_earlier_searches() {
  clear_hash_table();
  variant_type1 = variant_type2 = 0;
  std::memset(root_from, 0, sizeof root_from);
  std::memset(root_to, 0, sizeof root_to);
  std::memset(root_scores, 0, sizeof root_scores);
  last_score = 0;
}

std::string search_name(const ::testing::TestParamInfo<const char*>& p) {
  const char* const names[] = {"CentreOpening", "LeftFlankOpening", "LongDiagonalKings"};
  return names[p.index];
}

TEST_P(InsideASearch, ReadsEveryPositionAsAloneAndLeavesTheSearchAsItWas) {
  const Position& searched = named(GetParam());
  forget_earlier_searches();
  search(searched, kWhite, kReadSearchDepth);
  const int64_t unread_nodes = node_count;
  const int16_t unread_score = last_score;

  forget_earlier_searches();
  reading_test = this;
  read_in_a_line = false;
  std::memcpy(searched_root, searched.cells.data(), sizeof searched_root);
  engine_host.process_messages = [] {
    if (read_in_a_line || std::memcmp(search_board, searched_root, sizeof searched_root) == 0)
      return;
    read_in_a_line = true;
    reading_test->expect_every_reading_as_alone("inside a search");
  };
  search(searched, kWhite, kReadSearchDepth);
  engine_host.process_messages = pump;
  ASSERT_TRUE(read_in_a_line) << "no poll came in the middle of a line";
  EXPECT_EQ(node_count, unread_nodes);
  EXPECT_EQ(last_score, unread_score);
}

INSTANTIATE_TEST_SUITE_P(Searches, InsideASearch,
                         ::testing::Values("centre opening", "left-flank opening",
                                           "2 kings 2 men against a king and 4 men"),
                         search_name);

}  // namespace
