/*
 * Checks the move list built for one piece and the search for a capture by the order of the pieces
 * it takes. list_piece_moves fills move_lists[1] with records whose taken and landing squares sit
 * in capture_taken_squares and capture_landing_squares, read from index 1. entry turns a record
 * into text such as "29x9 taken 25,14 landing 18,9" so that whole lists compare as strings.
 * find_capture_by_path looks for the capture from one square to another that takes the given
 * pieces in the given order, and leaves its landings in row 0.
 */
#include "engine/move_entry_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_setup.h"

namespace {

constexpr uint8_t W = kWhiteMan, WK = kWhiteKing, B = kBlackMan;

// "29x9 taken 25,14 landing 18,9" for record i of the list just built.
std::string entry(int i) {
  const MoveRecord& r = move_lists[1][i];
  std::string text = std::to_string(r.from) + (r.count ? "x" : "-") + std::to_string(r.to);
  auto row = [&text](const char* name, const uint8_t* row, int n) {
    text += std::string(" ") + name + " ";
    for (int k = 1; k <= n; ++k) {
      if (k > 1) text += ',';
      text += std::to_string(row[k]);
    }
  };
  if (r.count) row("taken", capture_taken_squares[i], r.count);
  // A plain move has count 0 and shows one landing, its destination.
  row("landing", capture_landing_squares[i], r.count ? r.count : 1);
  return text;
}

std::vector<std::string> piece_list(int square, int side) {
  init_move_lists();
  const int n = list_piece_moves(square, side);
  // The returned count and piece_move_count must agree.
  EXPECT_EQ(n, piece_move_count);
  std::vector<std::string> entries;
  for (int i = 0; i < n; ++i) entries.push_back(entry(i));
  return entries;
}

using Entries = std::vector<std::string>;

TEST(PieceMoves, KingCapturesWithEveryLanding) {
  set_up_board({{29, WK}, {25, B}});
  // Each free square beyond the taken man is its own record, from 22 out to 4.
  EXPECT_EQ(piece_list(29, kWhite),
            (Entries{"29x22 taken 25 landing 22", "29x18 taken 25 landing 18",
                     "29x15 taken 25 landing 15", "29x11 taken 25 landing 11",
                     "29x8 taken 25 landing 8", "29x4 taken 25 landing 4"}));
  EXPECT_NE(capture_count, 0);
}

TEST(PieceMoves, IntermediateLandingIsWhereTheKingGoesOn) {
  set_up_board({{29, WK}, {25, B}, {14, B}});
  // Landing 18 lies between the two taken men; only the last landing varies.
  EXPECT_EQ(piece_list(29, kWhite),
            (Entries{"29x9 taken 25,14 landing 18,9", "29x5 taken 25,14 landing 18,5"}));
}

TEST(PieceMoves, ManCapturesAndCrowning) {
  set_up_board({{11, W}, {7, B}, {16, B}, {24, B}});
  EXPECT_EQ(piece_list(11, kWhite),
            (Entries{"11x2 taken 7 landing 2", "11x27 taken 16,24 landing 20,27"}));
  set_up_board({{11, W}, {7, B}, {9, B}});
  // The man crowns on 2 during the capture and goes on as a king to take 9.
  EXPECT_EQ(piece_list(11, kWhite), (Entries{"11x13 taken 7,9 landing 2,13"}));
}

TEST(PieceMoves, PlainMovesOnlyForTheSideToMove) {
  set_up_start_board();
  EXPECT_EQ(piece_list(22, kWhite), (Entries{"22-17 landing 17", "22-18 landing 18"}));
  EXPECT_EQ(capture_count, 0);
  EXPECT_EQ(piece_list(22, kBlack), Entries{});
  EXPECT_EQ(piece_list(26, kWhite), Entries{});  // blocked
  EXPECT_EQ(piece_list(16, kWhite), Entries{});  // empty square
  set_up_board({{18, WK}, {1, B}});
  // The king on 18 has 13 records, counting every square along its diagonals.
  EXPECT_EQ(piece_list(18, kWhite).size(), 13u);
}

class CaptureByPath : public ::testing::Test {
 protected:
  // A king on 22 that can take 17, 9, 10, 18 in either order.
  void SetUp() override {
    set_up_board({{22, WK}, {17, B}, {9, B}, {10, B}, {18, B}});
    init_move_lists();
  }
  int find(int from, int to, std::vector<uint8_t> taken) {
    uint8_t path[kRowRoom] = {};
    // Taken squares go from index 1, as in the capture rows.
    for (size_t k = 0; k < taken.size(); ++k) path[k + 1] = taken[k];
    return find_capture_by_path(from, to, path, int(taken.size()));
  }
  std::string landings_of_row_zero(int n) {
    std::string text;
    for (int k = 1; k <= n; ++k) {
      if (k > 1) text += ',';
      text += std::to_string(capture_landing_squares[0][k]);
    }
    return text;
  }
};

TEST_F(CaptureByPath, FindsTheRecordWithTheTakenOrder) {
  // Four pieces taken around a square bring the king back to 22; taken the other way, the same
  // pieces make a different record with the landings in reverse.
  const int clockwise = find(22, 22, {17, 9, 10, 18});
  ASSERT_NE(clockwise, kNoCapture);
  EXPECT_EQ(capture_count, 4);
  EXPECT_EQ(landings_of_row_zero(4), "13,6,15,22");
  const int anticlockwise = find(22, 22, {18, 10, 9, 17});
  ASSERT_NE(anticlockwise, kNoCapture);
  EXPECT_NE(anticlockwise, clockwise);
  EXPECT_EQ(landings_of_row_zero(4), "15,6,13,22");
  EXPECT_EQ(path_move_count, 6);
}

TEST_F(CaptureByPath, AnythingElseIsNone) {
  EXPECT_EQ(find(22, 25, {18, 10, 9, 17}), kNoCapture);  // that order ends on 26, 22 or 31
  EXPECT_EQ(capture_count, 0);
  EXPECT_EQ(find(22, 22, {17, 9, 10}), kNoCapture);      // a prefix only
  EXPECT_EQ(find(17, 22, {17, 9, 10, 18}), kNoCapture);  // a black piece: Black's captures
  EXPECT_EQ(find(22, 22, {}), kNoCapture);
}

}  // namespace
