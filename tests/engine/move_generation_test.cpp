/*
 * Checks the move generator against ReferenceGenerator, a separate recursive generator, on a table
 * of hand-built positions with exact expected lists and on thousands of random positions. Every
 * generation goes through generated(), and describe() turns each MoveRecord into text so that
 * whole lists compare as strings. Further tests check that turning the board half round with
 * colours swapped gives the same moves mirrored, perft counts from the start, how add_capture
 * drops shorter sequences and refuses a full list, and that root generation fills ply 1. All tests
 * share the engine's global board and move lists, so each one sets them up before generating.
 */
#include "engine/move_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/move_ordering.h"
#include "engine/perft.h"
#include "engine/search_state.h"
#include "support/board_setup.h"

namespace {

// Short aliases keep the piece lists compact; the code below treats each king code as its man code
// plus one.
constexpr uint8_t W = kWhiteMan, WK = kWhiteKing, B = kBlackMan, BK = kBlackKing;

// "24-19", or "29x9:25,14" with "+" when the man is crowned on the way.
std::string describe(int from, int to, const std::vector<int>& taken, bool promoted) {
  // The taken squares follow a colon in capture order, so "29x9:25,14" took 25 first; with no
  // taken squares the text uses "-" and has no colon.
  std::ostringstream text;
  text << from << (taken.empty() ? "-" : "x") << to;
  for (size_t k = 0; k < taken.size(); ++k) text << (k ? "," : ":") << taken[k];
  if (promoted) text << "+";
  return text.str();
}

std::string describe(const MoveRecord& r) {
  // The first count entries of captured are copied so that engine records and reference paths
  // share one formatter.
  return describe(r.from, r.to, std::vector<int>(r.captured, r.captured + r.count), r.promoted);
}

// Generates at ply 2 with nothing to order by, so the list keeps the generation order.
std::vector<std::string> generated(int side) {
  init_move_lists();
  current_ply = 2;
  follow_pv = 0;
  hash_move_from = 0;
  iteration_depth = 0;
  // generate_moves writes its records into move_lists at current_ply and returns how many it
  // wrote, so the loop reads row 2.
  const int n = generate_moves(side);
  std::vector<std::string> moves;
  for (int i = 0; i < n; ++i) moves.push_back(describe(move_lists[2][i]));
  return moves;
}

std::string joined(const std::vector<std::string>& moves) {
  std::string text;
  for (const auto& m : moves) text += (text.empty() ? "" : " ") + m;
  return text;
}

// An independent statement of the rules: for each taken piece, decide first which landing
// squares let the king go on, follow only those, or end on every landing when none does.
class ReferenceGenerator {
 public:
  // Works on a private copy of the board, so the board it is given is not touched; captures are
  // searched first and, when any exist, only they are returned, which makes capturing compulsory.
  std::vector<std::string> moves(const uint8_t* board, int side) {
    std::memcpy(b_, board, sizeof b_);
    // Square 0 is what neighbours gives past the edge; marking it off-board keeps it from reading
    // as empty.
    b_[0] = kOffBoard;
    own_man_ = side == kWhite ? W : B;
    enemy_man_ = side == kWhite ? B : W;
    out_.clear();
    std::vector<int> order;
    // White scans squares 32 down to 1 and Black 1 up to 32, the order the engine's lists are
    // expected in; at the start White lists 24-19 before 21-17.
    for (int k = 0; k < 32; ++k) order.push_back(side == kWhite ? 32 - k : k + 1);
    for (int s : order) {
      from_ = s;
      path_.clear();
      if (b_[s] == own_man_) {
        man(s);
      } else if (b_[s] == own_man_ + 1) {
        // The king is lifted off its start square while its captures are searched, so it may pass
        // over it or land back on it, as the 22x22 sequences of KingReturnsToItsSquareTakenBlock
        // do.
        b_[s] = kEmpty;
        king(s, -1, false);
        b_[s] = uint8_t(own_man_ + 1);
      }
    }
    if (!out_.empty()) return out_;
    for (int s : order) {
      if (b_[s] == own_man_) {
        // Men step only forward, directions 0 and 1 for White and 2 and 3 for Black, one square
        // onto an empty one.
        for (int d : side == kWhite ? std::vector<int>{0, 1} : std::vector<int>{2, 3})
          if (int t = neighbours[d][s]; t && b_[t] == kEmpty)
            out_.push_back(describe(s, t, {}, false));
      } else if (b_[s] == own_man_ + 1) {
        // A king lists every empty square up to the edge or the first piece in each direction;
        // from 18 in KingSlides this gives 13 moves.
        for (int d = 0; d < 4; ++d)
          for (int t = neighbours[d][s]; t && b_[t] == kEmpty; t = neighbours[d][t])
            out_.push_back(describe(s, t, {}, false));
      }
    }
    return out_;
  }

 private:
  // One capture a king can make from a square: its direction, the square of the piece taken, and
  // each empty square beyond where the king may land.
  struct Jump {
    int direction;
    int taken;
    std::vector<int> landings;
  };

  bool enemy(int s) const { return s && (b_[s] == enemy_man_ || b_[s] == enemy_man_ + 1); }

  // arrival is the direction of the jump that brought the king here, or -1 at the start; 3 -
  // arrival is the reverse direction, which is never searched, so the king cannot turn straight
  // back.
  std::vector<Jump> king_jumps(int k, int arrival) const {
    std::vector<Jump> jumps;
    for (int d = 0; d < 4; ++d) {
      if (arrival >= 0 && d == 3 - arrival) continue;
      int t = neighbours[d][k];
      // Along the arrival line only a piece right next to the landing counts: if that square is
      // empty, a farther landing on the same line reaches the same piece, so skipping it keeps
      // each sequence from being listed twice.
      if (d == arrival) {
        if (t && b_[t] == kEmpty) continue;
      } else {
        while (t && b_[t] == kEmpty) t = neighbours[d][t];
      }
      if (!enemy(t)) continue;
      Jump jump{d, t, {}};
      // Landings run over consecutive empty squares and stop at the first piece, at the edge, or
      // at a piece already taken.
      for (int l = neighbours[d][t]; l && b_[l] == kEmpty; l = neighbours[d][l])
        jump.landings.push_back(l);
      if (!jump.landings.empty()) jumps.push_back(jump);
    }
    return jumps;
  }

  // For each jump, only landings from which another jump exists are followed; when none exists,
  // every landing ends a sequence. Returns whether any jump existed, which tells man() whether a
  // crowned man's capture ends on its landing.
  bool king(int k, int arrival, bool promoted) {
    const std::vector<Jump> jumps = king_jumps(k, arrival);
    for (const Jump& jump : jumps) {
      const uint8_t taken = b_[jump.taken];
      // Marking the piece kTaken rather than emptying it leaves it blocking the line for the rest
      // of the sequence, and the lookahead below already sees it as taken.
      b_[jump.taken] = kTaken;
      path_.push_back(jump.taken);
      std::vector<int> going_on;
      for (int l : jump.landings)
        if (!king_jumps(l, jump.direction).empty()) going_on.push_back(l);
      if (going_on.empty()) {
        for (int l : jump.landings) out_.push_back(describe(from_, l, path_, promoted));
      } else {
        for (int l : going_on) king(l, jump.direction, promoted);
      }
      path_.pop_back();
      // Putting the piece and the path back after each jump leaves b_ as it was for the next
      // direction and for the caller.
      b_[jump.taken] = taken;
    }
    return !jumps.empty();
  }

  // A man captures in all four directions by jumping an adjacent enemy onto the empty square
  // straight behind it; returns whether it found a capture, so the caller knows whether its own
  // landing ends the sequence.
  bool man(int a) {
    bool found = false;
    const uint8_t code = b_[a];
    for (int d = 0; d < 4; ++d) {
      const int t = neighbours[d][a];
      const int l = t ? neighbours[d][t] : 0;
      if (!enemy(t) || !l || b_[l] != kEmpty) continue;
      found = true;
      // Crowning depends only on the landing row, 1 to 4 for White and 29 to 32 for Black, so a
      // backward capture onto the man's own first row does not crown (the 22x31:26 case).
      const bool crowned = code == W ? l <= 4 : l >= 29;
      const uint8_t taken = b_[t];
      b_[t] = kTaken;
      b_[a] = kEmpty;
      path_.push_back(t);
      if (crowned) {
        // A man crowned mid-capture goes on at once as a king from its landing, with the direction
        // it arrived in; only when no king jump exists does the sequence end there with "+".
        if (!king(l, d, true)) out_.push_back(describe(from_, l, path_, true));
      } else {
        // The man is placed on its landing so the next jumps start from there, and is removed
        // again afterwards.
        b_[l] = code;
        if (!man(l)) out_.push_back(describe(from_, l, path_, false));
        b_[l] = kEmpty;
      }
      path_.pop_back();
      b_[a] = code;
      b_[t] = taken;
    }
    return found;
  }

  // Working copy of the board, indexed by square 1 to 32 with 0 as the off-board cell; taken
  // pieces are marked in it during a search and restored after.
  uint8_t b_[kBoardCells];
  uint8_t own_man_ = 0;
  uint8_t enemy_man_ = 0;
  // Start square of the sequence being searched, written as the "from" of each recorded move;
  // path_ holds the taken squares in order.
  int from_ = 0;
  std::vector<int> path_;
  std::vector<std::string> out_;
};

// Random positions with men and kings; no man on its crowning row.
void set_up_random_board(std::mt19937& random, int density_percent) {
  // Each square is filled with probability density_percent using codes 1 to 4; a man drawn on its
  // crowning row is bumped to the king code, so no uncrowned man stands there.
  std::memset(search_board, 0, sizeof search_board);
  for (int s = 1; s <= 32; ++s) {
    if (int(random() % 100) >= density_percent) continue;
    uint8_t code = uint8_t(1 + random() % 4);
    if ((code == W && s <= 4) || (code == B && s >= 29)) ++code;
    search_board[s] = code;
  }
  recount_pieces();
}

// One table row: pieces placed by square and code on an empty board, the side to move, and the
// expected moves joined by single spaces in generation order.
struct GenerationCase {
  const char* name;
  std::vector<std::pair<int, uint8_t>> pieces;
  int side;
  const char* moves;
};

// Lets gtest name a case by its name instead of dumping its bytes.
void PrintTo(const GenerationCase& c, std::ostream* os) {
  *os << c.name;
}

class GenerationTable : public ::testing::TestWithParam<GenerationCase> {};

TEST_P(GenerationTable, ListsTheMovesInGenerationOrder) {
  const GenerationCase& c = GetParam();
  std::memset(search_board, 0, sizeof search_board);
  for (const auto& [square, code] : c.pieces) search_board[square] = code;
  recount_pieces();
  Board before;
  std::memcpy(before, search_board, sizeof before);
  const std::vector<std::string> moves = generated(c.side);
  EXPECT_EQ(joined(moves), c.moves);
  // Comparing with the copy made before generating catches any square that generation leaves
  // changed.
  EXPECT_EQ(std::memcmp(before, search_board, sizeof before), 0)
      << "the board must be left as found";
  // capture_count must be nonzero exactly when the list holds captures; since captures are
  // compulsory, the first move decides.
  EXPECT_EQ(capture_count != 0, !moves.empty() && moves[0].find('x') != std::string::npos);
  ReferenceGenerator reference;
  EXPECT_EQ(joined(reference.moves(search_board, c.side)), c.moves);
}

std::vector<std::pair<int, uint8_t>> start_pieces() {
  std::vector<std::pair<int, uint8_t>> pieces;
  for (int s = 1; s <= 12; ++s) pieces.push_back({s, B});
  for (int s = 21; s <= 32; ++s) pieces.push_back({s, W});
  return pieces;
}

// With the extra black man on 14, KingMustLandWhereItGoesOn keeps only sequences that go on, so
// the six landings of KingLandsAnywhereBehind give way to two longer captures.
INSTANTIATE_TEST_SUITE_P(
    Positions, GenerationTable,
    ::testing::Values(
        GenerationCase{"StartWhite", start_pieces(), kWhite,
                       "24-19 24-20 23-18 23-19 22-17 22-18 21-17"},
        GenerationCase{"StartBlack", start_pieces(), kBlack,
                       "9-13 9-14 10-14 10-15 11-15 11-16 12-16"},
        GenerationCase{"KingLandsAnywhereBehind",
                       {{29, WK}, {25, B}},
                       kWhite,
                       "29x22:25 29x18:25 29x15:25 29x11:25 29x8:25 29x4:25"},
        GenerationCase{"KingMustLandWhereItGoesOn",
                       {{29, WK}, {25, B}, {14, B}},
                       kWhite,
                       "29x9:25,14 29x5:25,14"},
        GenerationCase{"BlackKingMustLandWhereItGoesOn",
                       {{4, BK}, {8, W}, {19, W}},
                       kBlack,
                       "4x24:8,19 4x28:8,19"},
        GenerationCase{"FreeChoiceAndBackwardCapture",
                       {{11, W}, {7, B}, {16, B}, {24, B}},
                       kWhite,
                       "11x2:7+ 11x27:16,24"},
        GenerationCase{"CaptureIsCompulsory", {{27, W}, {1, WK}, {23, B}}, kWhite, "27x18:23"},
        GenerationCase{"CrownedManGoesOnAsKing", {{11, W}, {7, B}, {9, B}}, kWhite, "11x13:7,9+"},
        GenerationCase{
            "BlackManCrownedGoesOnAsKing", {{22, B}, {26, W}, {24, W}}, kBlack, "22x20:26,24+"},
        GenerationCase{
            "BackwardOntoOwnFirstRowIsNoCrowning", {{22, W}, {26, B}}, kWhite, "22x31:26"},
        GenerationCase{"ManMustComplete", {{30, W}, {26, B}, {19, B}}, kWhite, "30x16:26,19"},
        GenerationCase{"KingReturnsToItsSquareTakenBlock",
                       {{22, WK}, {17, B}, {9, B}, {10, B}, {18, B}},
                       kWhite,
                       "22x22:17,9,10,18 22x25:17,9,10,18 22x29:17,9,10,18 "
                       "22x22:18,10,9,17 22x26:18,10,9,17 22x31:18,10,9,17"},
        GenerationCase{"KingSlides",
                       {{18, WK}, {1, B}},
                       kWhite,
                       "18-14 18-9 18-5 18-15 18-11 18-8 18-4 18-22 18-25 18-29 18-23 18-27 "
                       "18-32"},
        GenerationCase{"NoPieceNoMove", {{1, B}}, kWhite, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Seven white kings among men and kings of both colours branch into 88 sequences; the reference
// must match both count and order.
TEST(MoveGeneration, ManyKingsGiveEightyEightSequences) {
  set_up_board({{1, WK},
                {3, WK},
                {4, WK},
                {5, WK},
                {21, WK},
                {30, WK},
                {32, WK},
                {6, B},
                {8, B},
                {14, B},
                {16, B},
                {23, B},
                {7, BK},
                {15, BK},
                {22, BK},
                {24, BK}});
  const std::vector<std::string> moves = generated(kWhite);
  EXPECT_EQ(moves.size(), 88u);
  ReferenceGenerator reference;
  EXPECT_EQ(moves, reference.moves(search_board, kWhite));
}

TEST(MoveGeneration, AgreesWithTheReferenceOnRandomPositions) {
  // A fixed seed lets a reported position number be replayed; the density cycles from 25% to 64%.
  std::mt19937 random(20261215);
  ReferenceGenerator reference;
  int captures = 0;
  for (int i = 0; i < 4000; ++i) {
    set_up_random_board(random, 25 + i % 40);
    const int side = int(random() % 2);
    Board before;
    std::memcpy(before, search_board, sizeof before);
    const std::vector<std::string> moves = generated(side);
    ASSERT_EQ(moves, reference.moves(search_board, side)) << "position " << i;
    ASSERT_EQ(std::memcmp(before, search_board, sizeof before), 0);
    if (capture_count) ++captures;
  }
  EXPECT_GT(captures, 1000);  // the sample must exercise captures
}

// s -> 33 - s with the colours swapped.
void turn_board_half() {
  Board turned{};
  for (int s = 1; s <= 32; ++s) {
    const uint8_t code = search_board[s];
    turned[33 - s] = code == 0 ? 0 : uint8_t(code <= 2 ? code + 2 : code - 2);
  }
  std::memcpy(search_board, turned, sizeof turned);
  recount_pieces();
}

// Like generated(), but every square s of each record is mapped back through 33 - s, so moves on
// the turned board read as moves on the original.
std::vector<std::string> turned_moves(int side) {
  init_move_lists();
  current_ply = 2;
  iteration_depth = 0;
  follow_pv = 0;
  hash_move_from = 0;
  const int n = generate_moves(side);
  std::vector<std::string> moves;
  for (int i = 0; i < n; ++i) {
    const MoveRecord& r = move_lists[2][i];
    std::vector<int> taken;
    for (int k = 0; k < r.count; ++k) taken.push_back(33 - r.captured[k]);
    moves.push_back(describe(33 - r.from, 33 - r.to, taken, r.promoted));
  }
  return moves;
}

TEST(MoveGeneration, HalfTurnGivesTheMirroredMoves) {
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    set_up_random_board(random, 30 + i % 30);
    const int side = int(random() % 2);
    std::vector<std::string> moves = generated(side);
    turn_board_half();
    std::vector<std::string> mirrored = turned_moves(1 - side);
    // Both lists are sorted because the two sides scan the board in opposite directions, so only
    // the sets must agree.
    std::sort(moves.begin(), moves.end());
    std::sort(mirrored.begin(), mirrored.end());
    ASSERT_EQ(moves, mirrored) << "position " << i;
  }
}

TEST(MoveGeneration, PerftOfTheStartPosition) {
  // Leaf counts with White to move; depth 1 gives the 7 moves of StartWhite.
  const uint64_t expected[] = {7, 49, 302, 1469, 7482, 37986};
  for (int depth = 1; depth <= 6; ++depth) {
    set_up_start_board();
    iteration_depth = 0;
    follow_pv = 0;
    hash_move_from = 0;
    EXPECT_EQ(perft(kWhite, depth), expected[depth - 1]) << "depth " << depth;
  }
}

TEST(MoveGeneration, ShorterSequencesOfThePathAreRemovedWherevertheyStand) {
  init_move_lists();
  // add_capture reads the taken squares from capture_path[1] to capture_path[capture_count] and
  // the crowning flag from capture_promoted.
  current_ply = 3;
  // Two records of the piece on 5: one takes 9, one takes 10.
  capture_promoted = 0;
  capture_count = 1;
  capture_path[1] = 9;
  add_capture(5, 14, 3);
  capture_path[1] = 10;
  add_capture(5, 15, 3);
  // A longer capture through 9: the record taking 9 goes, the one taking 10 stays.
  capture_count = 2;
  capture_path[1] = 9;
  capture_path[2] = 18;
  add_capture(5, 23, 3);
  ASSERT_EQ(move_counts[3], 2);
  // The shorter record is dropped even though it is not the last one, and the new record comes
  // after the one that stays.
  EXPECT_EQ(describe(move_lists[3][0]), "5x15:10");
  EXPECT_EQ(describe(move_lists[3][1]), "5x23:9,18");
}

TEST(MoveGeneration, FullListRefusesMoreMoves) {
  init_move_lists();
  current_ply = 4;
  capture_count = 0;
  // Quiet records with capture_count 0 fill the ply's list up to kMaxMoves.
  for (int i = 0; i < kMaxMoves; ++i) add_capture(1 + i % 32, 5, 4);
  ASSERT_EQ(move_counts[4], kMaxMoves);
#ifdef NDEBUG
  // Without assertions the extra record is dropped and the count stays at the limit; with
  // assertions the call aborts with "move list full".
  add_capture(1, 5, 4);
  EXPECT_EQ(move_counts[4], kMaxMoves);
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(add_capture(1, 5, 4), "move list full");
#endif
}

TEST(MoveGeneration, GenerateRootMovesFillsTheRootList) {
  set_up_start_board();
  // generate_root_moves sets current_ply to 1 itself and returns the count; from the start Black
  // has 7 quiet moves.
  EXPECT_EQ(generate_root_moves(kBlack), 7);
  EXPECT_EQ(current_ply, 1);
  EXPECT_EQ(move_counts[1], 7);
  EXPECT_EQ(capture_count, 0);
}

}  // namespace
