/*
 * Tests the game record: move-list lines written one half-move at a time, trimming after a
 * take-back, full rebuilds with the current move selected, storing and restoring history
 * snapshots, their fixed byte layout, and piece counting. The fixture clears the history and move
 * globals and uses algebraic square names. play() copies the steps of move entry: it trims the old
 * continuation, sets the move globals, advances game_ply and game_length together, stores a
 * snapshot, then writes the line.
 */
#include "record/game_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "boards/square_names.h"
#include "engine/board.h"
#include "record/clocks.h"
#include "support/list_lines.h"

namespace {

// Square numbers of the named squares; with numeric names 22 and 18 print as 11 and 15.
constexpr int kC3 = 22, kD4 = 18, kF6 = 11, kB4 = 17, kE5 = 15, kG5 = 16, kH8 = 4;

class GameRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(game_history, 0, sizeof game_history);
    game_ply = 0;
    game_length = 0;
    capture_count = 0;
    last_move_from = last_move_to = 0;
    use_square_names(square_names_algebraic);
  }
  void TearDown() override { use_square_names(square_names_algebraic); }

  // Records a half-move the way the move entry does.
  void play(int from, int to, int captures = 0) {
    // Playing from before the end of the record first drops the list lines past the current move.
    if (game_ply < game_length) trim_move_list(list);
    capture_count = static_cast<uint8_t>(captures);
    last_move_from = static_cast<uint8_t>(from);
    last_move_to = static_cast<uint8_t>(to);
    ++game_ply;
    // Setting the length to the new ply throws away any continuation left after a take-back.
    game_length = game_ply;
    store_history_snapshot();
    write_move_line(list, static_cast<uint8_t>(to));
  }

  ListLines list;
};

using Lines = std::vector<std::string>;

// The first half-move replaces the stale line. White's half ends in a space that Black's half then
// fills, and selected follows the line of the last move.
TEST_F(GameRecord, FirstHalfMoveClearsTheListAndBlackCompletesTheLine) {
  list.lines = {"stale line of the last game"};
  play(kC3, kD4);
  EXPECT_EQ(list.lines, Lines{" 1.c3-d4 "});
  play(kF6, kD4, 1);
  EXPECT_EQ(list.lines, Lines{" 1.c3-d4 f6xd4"});
  EXPECT_EQ(list.selected, 0);
  play(kB4, kE5);
  EXPECT_EQ(list.lines, (Lines{" 1.c3-d4 f6xd4", " 2.b4-e5 "}));
  EXPECT_EQ(list.selected, 1);
}

// A capture of any length prints only its first and last squares, joined by x.
TEST_F(GameRecord, MultipleCaptureShowsOnlyItsEnds) {
  play(kC3, kD4);
  play(kF6, kE5);
  play(kC3, kD4);
  play(kF6, kE5);
  play(kD4, kH8, 2);
  EXPECT_EQ(list.lines.back(), " 3.d4xh8 ");
}

// Nineteen half-moves reach move 10; its number takes both places of the two-wide field that holds
// " 1.".
TEST_F(GameRecord, NumericNamesAndTwoDigitMoveNumbers) {
  use_square_names(square_names_numeric);
  play(kC3, kD4);
  EXPECT_EQ(list.lines, Lines{" 1.11-15 "});
  use_square_names(square_names_algebraic);
  for (int i = 0; i < 18; ++i) play(kC3, kD4);
  EXPECT_EQ(list.lines.back(), "10.c3-d4 ");
  EXPECT_EQ(list.lines.size(), 10u);
}

TEST_F(GameRecord, MoveAfterTakingBackReplacesTheOldContinuation) {
  for (int i = 0; i < 3; ++i) play(kC3, kD4), play(kF6, kE5);  // six half-moves, three lines
  // Setting game_ply to 3 stands in for taking back three half-moves; the next play becomes ply 4
  // and trims the list to two lines.
  game_ply = 3;                                                // took back three
  play(kG5, kH8);                                              // Black's half of move 2
  EXPECT_EQ(list.lines, (Lines{" 1.c3-d4 f6-e5", " 2.c3-d4 g5-h8"}));
  EXPECT_EQ(game_length, 4);
  game_ply = 2;
  play(kB4, kE5);
  EXPECT_EQ(list.lines, (Lines{" 1.c3-d4 f6-e5", " 2.b4-e5 "}));
}

// A rebuild writes a full line for each pair of half-moves up to game_length and a last half line
// with no trailing space. It selects line (ply - 1) / 2, for example ply 3 gives 1, and -1 at ply
// 0.
TEST_F(GameRecord, RebuildGivesFullLinesThenTheLastHalfLineAndSelectsTheCurrentMove) {
  for (int i = 0; i < 2; ++i) play(kC3, kD4), play(kF6, kE5);
  play(kB4, kE5, 1);  // five half-moves
  struct Case {
    int ply;
    int length;
    Lines lines;
    int selected;
  } cases[] = {
      {4, 4, {" 1.c3-d4 f6-e5", " 2.c3-d4 f6-e5"}, 1},
      {5, 5, {" 1.c3-d4 f6-e5", " 2.c3-d4 f6-e5", " 3.b4xe5"}, 2},
      {0, 4, {" 1.c3-d4 f6-e5", " 2.c3-d4 f6-e5"}, -1},
      {3, 5, {" 1.c3-d4 f6-e5", " 2.c3-d4 f6-e5", " 3.b4xe5"}, 1},
      {0, 0, {}, -1},
  };
  for (const Case& c : cases) {
    game_ply = static_cast<uint8_t>(c.ply);
    game_length = c.length;
    list.lines = {"junk"};
    rebuild_move_list(list);
    EXPECT_EQ(list.lines, c.lines) << c.ply << "/" << c.length;
    EXPECT_EQ(list.selected, c.selected) << c.ply << "/" << c.length;
  }
}

TEST_F(GameRecord, WritingPastTheEndOfAShortListRebuildsIt) {
  for (int i = 0; i < 3; ++i) play(kC3, kD4), play(kF6, kE5);
  // The list now holds fewer lines than the record, so the next write rebuilds the whole list from
  // the history.
  list.lines.resize(1);  // the list lost lines the record still holds
  play(kC3, kD4);
  EXPECT_EQ(list.lines, (Lines{" 1.c3-d4 f6-e5", " 2.c3-d4 f6-e5", " 3.c3-d4 f6-e5", " 4.c3-d4"}));
  EXPECT_EQ(list.selected, 3);
}

// Storing copies squares 1 to 32, the move, the clocks, the computer's side and the names into
// slot game_ply. The header and spare bytes keep what the slot held before.
TEST_F(GameRecord, StoreAndRestoreKeepByteZeroAndSpareAndMoveTheNames) {
  const Board position = {10, 3, 3, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1};
  std::memcpy(search_board, position, sizeof position);
  game_ply = 7;
  game_history[7].header = 10;
  game_history[7].spare[1] = 0x5A;
  std::memset(game_history[7].white_name, 'z', kNameBytes);
  capture_count = 2;
  last_move_from = 9;
  last_move_to = 27;
  set_clock_totals(125, 3601);
  computer_plays_black = 0;
  set_player_name(white_name, "Ève");
  set_player_name(black_name, "Kelvoro");
  store_history_snapshot();

  const HistorySnapshot& slot = game_history[7];
  EXPECT_EQ(slot.header, 10);
  EXPECT_EQ(slot.spare[1], 0x5A);
  EXPECT_EQ(0, std::memcmp(slot.squares, search_board + 1, 32));
  EXPECT_EQ(slot.capture_count, 2);
  EXPECT_EQ(slot.from, 9);
  EXPECT_EQ(slot.to, 27);
  EXPECT_EQ(slot.white_clock, 125);
  EXPECT_EQ(slot.black_clock, 3601);
  EXPECT_EQ(slot.computer_plays_black, 0);
  // The name is stored one byte per character, so È takes one byte, the name ends at byte 3, and
  // byte 4 keeps its old 'z'.
  EXPECT_STREQ(slot.white_name, "\xC8ve");
  EXPECT_EQ(slot.white_name[4], 'z');  // bytes after the zero stay as they were

  std::memset(search_board + 1, 0, 32);
  set_clock_totals(0, 0);
  set_player_name(white_name, "Other");
  computer_plays_black = 1;
  // Restoring splits the clocks back into their parts: 125 gives 2:05 and 3601 gives 60:01.
  restore_history_snapshot();
  EXPECT_EQ(search_board[1], 3);
  EXPECT_EQ(search_board[32], 1);
  EXPECT_EQ(search_board[0], 10);
  EXPECT_EQ(white_clock, 125);
  EXPECT_EQ(white_clock_minutes, 2);
  EXPECT_EQ(white_clock_seconds, 5);
  EXPECT_EQ(black_clock_minutes, 60);
  EXPECT_EQ(black_clock_seconds, 1);
  EXPECT_EQ(player_name(white_name), "Ève");
  EXPECT_EQ(computer_plays_black, 0);
}

// Layout: byte 0 header, 1 to 32 squares, 33 captures, 34 from, 35 to, 36 to 39 and 40 to 43 the
// clocks low byte first, 44 and 64 each start a 20-byte name, 84 the computer's side, then the
// spare bytes from 85. Writing what was read gives the same bytes.
TEST(SnapshotBytes, FieldsSitAtTheirOffsetsLittleEndian) {
  HistorySnapshot s{};
  s.header = 40;
  for (int i = 0; i < 32; ++i) s.squares[i] = static_cast<uint8_t>(i % 5);
  s.capture_count = 3;
  s.from = 30;
  s.to = 12;
  s.white_clock = 0x01020304;
  s.black_clock = -2;
  std::strcpy(s.white_name, "Inconnu");
  std::strcpy(s.black_name, "Kelvoro");
  s.computer_plays_black = 1;
  s.spare[2] = 7;
  uint8_t bytes[kSnapshotBytes];
  write_snapshot_bytes(s, bytes);
  EXPECT_EQ(bytes[0], 40);
  EXPECT_EQ(bytes[1 + 31], 31 % 5);
  EXPECT_EQ(bytes[33], 3);
  EXPECT_EQ(bytes[34], 30);
  EXPECT_EQ(bytes[35], 12);
  EXPECT_EQ(bytes[36], 0x04);
  EXPECT_EQ(bytes[39], 0x01);
  EXPECT_EQ(bytes[40], 0xFE);
  EXPECT_EQ(bytes[43], 0xFF);
  EXPECT_EQ(bytes[44], 'I');
  EXPECT_EQ(bytes[64], 'K');
  EXPECT_EQ(bytes[84], 1);
  EXPECT_EQ(bytes[87], 7);

  HistorySnapshot back{};
  read_snapshot_bytes(bytes, &back);
  uint8_t again[kSnapshotBytes];
  write_snapshot_bytes(back, again);
  EXPECT_EQ(0, std::memcmp(bytes, again, kSnapshotBytes));
}

TEST(SnapshotBytes, ReadingForcesTheLastNameByteToZero) {
  uint8_t bytes[kSnapshotBytes];
  // No zero byte anywhere, so only the forced zero in each name's twentieth byte ends the string,
  // leaving 19 characters.
  std::memset(bytes, 'Q', sizeof bytes);
  HistorySnapshot s{};
  read_snapshot_bytes(bytes, &s);
  EXPECT_EQ(std::strlen(s.white_name), 19u);
  EXPECT_EQ(std::strlen(s.black_name), 19u);
}

// The counters show the position on show, never the engine's board a search works on.
TEST(CountPieces, CountsTheBoardOnShow) {
  // Values 1 and 2 count as White's pieces and 3 and 4 as Black's; square 0 is not counted.
  // search_board is filled with 1 so that any count read from it would show.
  std::memset(shown_board, 0, sizeof shown_board);
  shown_board[0] = 10;
  shown_board[1] = 1;
  shown_board[2] = 2;
  shown_board[3] = 3;
  shown_board[30] = 4;
  shown_board[31] = 4;
  std::memset(search_board, 1, sizeof search_board);
  count_pieces();
  EXPECT_EQ(white_piece_count, 2);
  EXPECT_EQ(black_piece_count, 3);
}

}  // namespace
