// A game file holds a game: every half-move up to its length a legal move from the position
// before it. Records the program writes are read back whole; any other record is refused with
// the file and the half-move named, and nothing changes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/host.h"
#include "engine/move_generation.h"
#include "files/game_files.h"
#include "game_state/game_state.h"
#include "record/game_record.h"
#include "support/file_bytes.h"
#include "support/recorded_game.h"
#include "support/test_folder.h"

namespace {

// Filled by record_error through engine_host.show_error; SetUp and each read clear it, so after
// one refused read it should hold exactly that read's message.
std::vector<std::string> shown_errors;
void record_error(const char* text) {
  shown_errors.emplace_back(text);
}

// Two kings going to and fro: the 252 half-moves a record holds.
std::vector<std::string> to_and_fro() {
  // 63 rounds of the four half-moves give 63 × 4 = 252; after each round both kings stand back on
  // g1 and b8.
  std::vector<std::string> moves;
  for (int i = 0; i < 63; ++i)
    for (const char* move : {"g1-h2", "b8-a7", "h2-g1", "a7-b8"}) moves.push_back(move);
  return moves;
}

// A record as the program writes one: a position, its side to move, the half-moves played
// and the half-move on show.
struct RecordedGame {
  const char* name;
  const char* white;  // empty for the start position
  const char* black;
  // kWhite or kBlack; the code takes first_side ^ 1 as the other side, so the two differ in their
  // lowest bit.
  int first_side;
  std::vector<std::string> moves;
  // From 0 to moves.size(); side_to_move on show follows from its parity.
  int shown_ply;
};

const std::vector<RecordedGame>& recorded_games() {
  // Built once; kDamages and show_another_game find these games by name, so a renamed entry makes
  // game_named fail.
  static const std::vector<RecordedGame> games = {
      {"opening", "", "", kWhite, {"c3-d4", "f6-e5", "d4xf6", "g7xe5"}, 4},
      {"opening taken back", "", "", kWhite, {"c3-d4", "f6-e5", "d4xf6", "g7xe5"}, 1},
      {"start position, Black first", "", "", kBlack, {"f6-e5", "c3-d4", "e5xc3"}, 2},
      {"king goes on where it can", "Ka1", "b2 c5 h8", kWhite, {"a1xd4xb6", "h8-g7"}, 2},
      {"king back on its square", "Kc3", "b4 b6 d6 d4 h8", kWhite, {"c3xa5xc7xe5xc3", "h8-g7"}, 2},
      {"crowned on arrival", "c7 a1", "h6 h8", kWhite, {"c7-d8", "h6-g5", "d8xh4"}, 3},
      {"crowned in the course of a capture",
       "d4 a3 c3 e3 g3 b2 d2 f2 h2 a1 c1 e1 g1",
       "b8 f8 h8 a7 c7 g7 d6 f6 h6 c5 e5 Kh4 Kb4",
       kWhite,
       {"d4xb6xd8xg5", "h6xf4", "a3xc5xe7"},
       3},
      {"men set on their crowning rows",
       "d8 g3",
       "c7 e1 h8",
       kWhite,
       {"d8xb6", "h8-g7", "b6-c7"},
       1},
      {"full record at its last half-move", "Kg1", "Kb8", kWhite, to_and_fro(), 252},
      {"full record at the start", "Kg1", "Kb8", kWhite, to_and_fro(), 0},
      {"full record stepped back", "Kg1", "Kb8", kWhite, to_and_fro(), 251},
  };
  return games;
}

const RecordedGame& game_named(const std::string& name) {
  for (const RecordedGame& g : recorded_games())
    if (name == g.name) return g;
  // The first game is returned after the failure so the caller can go on without a null reference.
  ADD_FAILURE() << "no game " << name;
  return recorded_games().front();
}

// The record of the game in memory, shown at its half-move, as a new game, the set-up panel
// and the moves played would leave it.
::testing::AssertionResult record(const RecordedGame& g) {
  // The history is zeroed first so no slot of an earlier game survives; slot 0's header is then
  // set to kOffBoard.
  std::memset(game_history, 0, sizeof game_history);
  game_history[0].header = kOffBoard;
  set_player_name(white_name, "Zoé");
  set_player_name(black_name, "Kelvoro");
  if (*g.white == '\0')
    place_start_position();
  else
    place_position(g.white, g.black);
  start_record(g.first_side);
  // Fewer half-moves played than listed means a move of the list was not legal from its position,
  // and the failure names how many went through.
  const int played = play_half_moves(g.moves);
  if (played != static_cast<int>(g.moves.size()))
    return ::testing::AssertionFailure()
           << g.name << ": " << played << " of " << g.moves.size() << " half-moves played";
  game_ply = static_cast<uint8_t>(g.shown_ply);
  // The side on show is first_side flipped once per odd ply: for "opening taken back", first_side
  // kWhite and shown_ply 1 give kWhite ^ 1, Black to move.
  side_to_move = static_cast<uint8_t>(g.first_side ^ (g.shown_ply & 1));
  return ::testing::AssertionSuccess();
}

// Everything a read may change.
struct GameOnShow {
  GameHistory history;
  uint8_t ply, side;
  GameSettings settings;
  Board search, shown;
  uint16_t root_count;
  MoveRecord root[kMaxMoves];

  // Copies every global a read may touch, including the engine's root move list in slot 1 of
  // move_counts and move_lists.
  static GameOnShow now() {
    GameOnShow s;
    std::memcpy(s.history, game_history, sizeof s.history);
    s.ply = game_ply;
    s.side = side_to_move;
    s.settings = current_game_settings();
    std::memcpy(s.search, search_board, sizeof s.search);
    std::memcpy(s.shown, shown_board, sizeof s.shown);
    s.root_count = move_counts[1];
    std::memcpy(s.root, move_lists[1], sizeof s.root);
    return s;
  }
  // Settings are compared field by field on the three the tests set apart; the arrays are compared
  // byte for byte.
  bool operator==(const GameOnShow& o) const {
    return std::memcmp(history, o.history, sizeof history) == 0 && ply == o.ply && side == o.side &&
           settings.soft_budget == o.settings.soft_budget && settings.level == o.settings.level &&
           settings.language == o.settings.language &&
           std::memcmp(search, o.search, sizeof search) == 0 &&
           std::memcmp(shown, o.shown, sizeof shown) == 0 && root_count == o.root_count &&
           std::memcmp(root, o.root, sizeof root) == 0;
  }
};

class GameFileMoves : public ::testing::Test {
 protected:
  void SetUp() override {
    shown_errors.clear();
    // Error messages go to shown_errors instead of a dialog; TearDown unhooks this again.
    engine_host.show_error = record_error;
    init_move_lists();
    apply_game_settings({300, 330, 10, 13, 2});
  }
  void TearDown() override { engine_host.show_error = nullptr; }

  // The file image of a recorded game, as "Sauver" writes it.
  static ::testing::AssertionResult image_of(const RecordedGame& g, std::string* image) {
    // The game is recorded first; a failed record is passed on as it is, before anything is saved.
    if (::testing::AssertionResult recorded = record(g); !recorded) return recorded;
    const std::string path = test_path("saved.dam");
    if (!save_game_file(path)) return ::testing::AssertionFailure() << g.name << " not saved";
    *image = read_bytes(path);
    return ::testing::AssertionSuccess();
  }

  // Another game on show, with the engine's root list of its position.
  static ::testing::AssertionResult show_another_game() {
    // A game other than any damaged one is put on show, with its board, counts and root moves, and
    // the settings {1, 2, 3, 4, 5} differ from SetUp's, so a refused read that changed any of them
    // would show in GameOnShow.
    if (::testing::AssertionResult recorded = record(game_named("king back on its square"));
        !recorded)
      return recorded;
    restore_history_snapshot();
    // The board's index 0 is kOffBoard, and squares start at index 1.
    search_board[0] = kOffBoard;
    std::memcpy(shown_board, search_board, sizeof shown_board);
    recount_pieces();
    generate_root_moves(side_to_move);
    apply_game_settings({1, 2, 3, 4, 5});
    return ::testing::AssertionSuccess();
  }
};

TEST_F(GameFileMoves, EveryRecordTheProgramWritesIsReadBack) {
  for (const RecordedGame& g : recorded_games()) {
    SCOPED_TRACE(g.name);
    ASSERT_TRUE(record(g));
    GameHistory written;
    std::memcpy(written, game_history, sizeof written);
    const std::string path = test_path("game.dam");
    ASSERT_TRUE(save_game_file(path));
    // Wiping the history means the comparisons below only pass if load_game_file filled it again
    // from the file.
    std::memset(game_history, 0, sizeof game_history);
    shown_errors.clear();
    ASSERT_TRUE(load_game_file(path)) << (shown_errors.empty() ? "" : shown_errors[0]);
    finish_game_read_state();
    EXPECT_TRUE(shown_errors.empty());
    EXPECT_EQ(game_length, static_cast<int>(g.moves.size()));
    EXPECT_EQ(game_ply, g.shown_ply);
    // The side after the last half-move flips once per half-move from first_side: the 252
    // to-and-fro half-moves from White end with White to move.
    EXPECT_EQ(final_side_to_move, g.first_side ^ static_cast<int>(g.moves.size() & 1));
    // Slots are compared from 1, up to the length, and only below kHistorySlots - 2.
    for (int k = 1; k <= game_length && k < kHistorySlots - 2; ++k)
      EXPECT_EQ(std::memcmp(&game_history[k], &written[k], sizeof written[k]), 0) << k;
    // search_board's squares from index 1 line up with the snapshot's squares from index 0.
    EXPECT_EQ(std::memcmp(search_board + 1, written[g.shown_ply].squares, kSquares), 0);
  }
}

// Byte offsets of a slot's fields in a file image.
int slot_of(int k) {
  // Slot k starts kSnapshotBytes × k bytes in; in slot 0, byte 0 holds the game's length, as the
  // damages that write 5 or 200 there show.
  return kSnapshotBytes * k;
}
char& square_in(std::string& image, int k, const char* name) {
  // algebraic_square counts squares from 1, so it lands on the slot's square bytes, which start at
  // offset 1.
  return image[slot_of(k) + algebraic_square(name)];
}
// Slot k becomes the position of slot k - 1 with one piece moved, as a plain half-move.
void step_in(std::string& image, int k, const char* from, const char* to) {
  // Offset 33 is the capture flag, 34 the from square and 35 the to square, as the damages read
  // them.
  std::memcpy(&image[slot_of(k) + 1], &image[slot_of(k - 1) + 1], kSquares);
  square_in(image, k, to) = square_in(image, k, from);
  square_in(image, k, from) = kEmpty;
  image[slot_of(k) + 33] = 0;
  image[slot_of(k) + 34] = static_cast<char>(algebraic_square(from));
  image[slot_of(k) + 35] = static_cast<char>(algebraic_square(to));
}

struct Damage {
  const char* what;
  const char* game;
  // The message must read "coup half_move impossible depuis la position du coup half_move - 1".
  int half_move;  // the one the message names
  void (*apply)(std::string&);
};

const Damage kDamages[] = {
    {"one half-move past the record", "opening", 5, [](std::string& b) { b[0] = 5; }},
    {"to square moved", "opening", 1, [](std::string& b) { b[slot_of(1) + 35] = 17; }},
    {"from square moved", "opening", 1, [](std::string& b) { b[slot_of(1) + 34] = 26; }},
    {"capture written as a plain move", "opening", 3,
     [](std::string& b) { b[slot_of(3) + 33] = 0; }},
    {"plain move written as a capture", "opening", 1,
     [](std::string& b) { b[slot_of(1) + 33] = 1; }},
    {"taken piece left on the board", "opening", 3,
     [](std::string& b) { square_in(b, 3, "e5") = kBlackMan; }},
    {"piece from nowhere", "opening", 2, [](std::string& b) { square_in(b, 2, "h4") = kWhiteMan; }},
    {"the other side to move", "opening", 1, [](std::string& b) { b[kSideOffset] ^= 1; }},
    {"half-move on show of the other parity", "opening", 1,
     [](std::string& b) { b[kPlyOffset] = 3; }},
    {"a half-move that passes", "opening", 2,
     [](std::string& b) {
       // Slot 2 repeats slot 1's board with flag, from and to zeroed: a half-move in which nothing
       // moves.
       std::memcpy(&b[slot_of(2) + 1], &b[slot_of(1) + 1], kSquares);
       b[slot_of(2) + 33] = b[slot_of(2) + 34] = b[slot_of(2) + 35] = 0;
     }},
    {"plain move where a capture is compulsory", "opening", 3,
     [](std::string& b) { step_in(b, 3, "a3", "b4"); }},
    {"a man stepping backward", "men set on their crowning rows", 3,
     [](std::string& b) { step_in(b, 3, "b6", "a5"); }},
    {"a king stopping where it cannot go on", "king goes on where it can", 1,
     [](std::string& b) {
       // The recorded king takes b2 and c5 on its way to b6; here it stops on c3 after b2, marked
       // as a capture, with c5 still takeable.
       step_in(b, 1, "a1", "c3");
       square_in(b, 1, "b2") = kEmpty;
       b[slot_of(1) + 33] = 1;
     }},
    {"a piece of the loop not taken", "king back on its square", 1,
     [](std::string& b) { square_in(b, 1, "d4") = kBlackMan; }},
    {"not crowned on the far row", "crowned on arrival", 1,
     [](std::string& b) { square_in(b, 1, "d8") = kWhiteMan; }},
    {"not crowned in the course of the capture", "crowned in the course of a capture", 1,
     [](std::string& b) { square_in(b, 1, "g5") = kWhiteMan; }},
    {"crowned without reaching the far row", "men set on their crowning rows", 1,
     [](std::string& b) { square_in(b, 1, "b6") = kWhiteKing; }},
    {"the last half-move of a full record not played", "full record at the start", 252,
     [](std::string& b) { std::memcpy(&b[slot_of(252) + 1], &b[slot_of(250) + 1], kSquares); }},
};

TEST_F(GameFileMoves, RecordsThatAreNotGamesAreRefusedAndChangeNothing) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    std::string image;
    ASSERT_TRUE(image_of(game_named(d.game), &image));
    // The undamaged image must have no fault, so the refusal below comes from the damage alone.
    ASSERT_EQ(game_file_fault(image), "");
    d.apply(image);
    write_bytes(test_path("bad.dam"), image);
    // The damaged file is written before another game is put on show, so the snapshot holds that
    // game and a refused read must leave it as it was.
    ASSERT_TRUE(show_another_game());
    const GameOnShow before = GameOnShow::now();
    shown_errors.clear();
    EXPECT_FALSE(load_game_file(test_path("bad.dam")));
    ASSERT_EQ(shown_errors.size(), 1u);
    EXPECT_EQ(shown_errors[0],
              "Fichier de partie endommagé : bad.dam, coup " + std::to_string(d.half_move) +
                  " impossible depuis la position du coup " + std::to_string(d.half_move - 1));
    // A refused read must leave the history, ply, side, settings, both boards and the root list
    // byte for byte as before.
    EXPECT_TRUE(GameOnShow::now() == before);
  }
}

// The shipped last game with 200 written over its length: the half-moves it would show are
// empty boards.
TEST_F(GameFileMoves, ShippedLastGameWithALengthOfTwoHundredIsRefused) {
  // The game shipped with the program, which has no fault as it stands.
  std::string image = read_bytes(std::string(KELVORO_GAME_DIR) + "/" + kLastGameFile);
  ASSERT_EQ(game_file_fault(image), "");
  // Raising byte 0 to 200 makes the file claim half-moves whose slots hold empty boards, and the
  // first of them is refused.
  image[0] = static_cast<char>(200);
  // The file keeps its shipped name in a fresh folder, so the message names that file.
  const std::string path = (fresh_test_folder() / kLastGameFile).string();
  write_bytes(path, image);
  ASSERT_TRUE(show_another_game());
  const GameOnShow before = GameOnShow::now();
  EXPECT_FALSE(load_game_file(path));
  ASSERT_EQ(shown_errors.size(), 1u);
  EXPECT_EQ(shown_errors[0],
            "Fichier de partie endommagé : last32.dam, coup 1 impossible depuis la position du "
            "coup 0");
  EXPECT_TRUE(GameOnShow::now() == before);
}

}  // namespace
