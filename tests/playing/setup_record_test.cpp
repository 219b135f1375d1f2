// A change made with the set-up panel in the middle of a game starts the record again from
// the position on the board, so the record stays a game and its file reads back; a click that
// changes nothing keeps the game.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/host.h"
#include "files/game_files.h"
#include "localisation/languages.h"
#include "localisation/state_captions.h"
#include "record/game_record.h"
#include "support/game_loop_fixture.h"
#include "support/recorded_game.h"
#include "support/test_folder.h"

namespace {

// Every error text the engine host shows is kept here: SetUp points engine_host.show_error at
// record_error, and the test clears the list just before loading the saved file, so a failed load
// can print its first message.
std::vector<std::string> shown_errors;
void record_error(const char* text) {
  shown_errors.emplace_back(text);
}

// One scenario: a game is played from a position, taken back to shown_ply, and then one change is
// made on the set-up panel. restarts says whether the record must begin again from the board or
// stay as it was.
struct SetupChange {
  const char* what;
  const char* white;  // the game's position, empty for the start position
  const char* black;
  std::vector<std::string> moves;
  int shown_ply;
  std::function<void()> change;
  bool restarts;
};

// The caption is set to the wanted state, in French, before the click, so the click handler
// toggles from that state. The caption kind follows which panel is passed.
void click_panel(TPanel* panel, int state) {
  panel->SetCaption(
      state_caption(panel == Form1->Couleurordi ? StatePanel::CouleurOrdi : StatePanel::CouleurJoue,
                    state, kFrench));
  panel->Click();
}

// palette_entry indexes the five palette buttons SpeedButton10 to SpeedButton14 in order, so it
// must be 0 to 4. settle lets the square click take effect before the test looks at the board.
void place(int palette_entry, const char* square) {
  TSpeedButton* palette[] = {Form1->SpeedButton10, Form1->SpeedButton11, Form1->SpeedButton12,
                             Form1->SpeedButton13, Form1->SpeedButton14};
  palette[palette_entry]->Click();
  click_square(algebraic_square(square));
  settle();
}

const std::vector<std::string> kOpening = {"c3-d4", "f6-e5", "d4xf6", "g7xe5"};
// Men on c1 and f8 against men on h4 and a5: the board reads the same turned half a turn.
const std::vector<std::string> kSymmetricStart = {"c1-d2", "a5-b4", "d2-e3", "h4-g3"};

// Built once on first call. In the last case the direction click mirrors a position that reads the
// same turned round, so nothing changes and the game stays.
const std::vector<SetupChange>& setup_changes() {
  static const std::vector<SetupChange> changes = {
      {"a black king placed", "", "", kOpening, 2, [] { place(3, "h4"); }, true},
      {"a man placed where one stands", "", "", kOpening, 2, [] { place(0, "e3"); }, false},
      {"a square emptied at the start", "", "", kOpening, 0, [] { place(4, "a3"); }, true},
      {"the board emptied", "", "", kOpening, 3, [] { Form1->vider1->Click(); }, true},
      {"the move handed over", "", "", kOpening, 2,
       [] { click_panel(Form1->Couleurjoue, kPlayerMoves); }, true},
      {"the computer's colour, the side to move with it", "", "", kOpening, 2,
       [] { click_panel(Form1->Couleurordi, kComputerBlack); }, true},
      {"the computer's colour, the same side to move", "", "", kOpening, 2,
       [] { click_panel(Form1->Couleurordi, kComputerWhite); }, false},
      {"the direction of play", "", "", kOpening, 1, [] { Form1->Bas_Haut->Click(); }, true},
      {"the direction of play of a symmetric position", "c1 f8", "h4 a5", kSymmetricStart, 0,
       [] { Form1->Bas_Haut->Click(); }, false},
  };
  return changes;
}

class SetupRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    start_quick_game();
    engine_host.show_error = record_error;
    Form1->English1Click();
  }
  // Set-up mode is left even after a failed case, so the next test does not start inside the
  // set-up panel.
  void TearDown() override {
    engine_host.show_error = nullptr;
    computer_to_move = 0;
    leave_setup();
  }

  // Leaving the set-up tab ends set-up mode.
  static void leave_setup() {
    // OngletChanging takes allow by reference; it is passed as true so the tab change goes ahead.
    bool allow = true;
    Form1->OngletChanging(allow);
    Form1->Onglet->SetActivePage(Form1->Liste);
  }

  // The game recorded with its lines on the window, shown at its half-move.
  void show_game(const SetupChange& c) {
    // An empty white string selects the start position.
    if (*c.white == '\0')
      place_start_position();
    else
      place_position(c.white, c.black);
    start_record(kWhite);
    ASSERT_EQ(play_half_moves(c.moves, window_move_lines()), static_cast<int>(c.moves.size()));
    // The game is rewound by hand: the ply and its parity pick the side to move (ply 3 gives side
    // 1), then the history snapshot is restored. Square 0 is put back to the off-board sentinel,
    // the shown board is copied and recounted, and the pieces are redrawn.
    game_ply = static_cast<uint8_t>(c.shown_ply);
    side_to_move = static_cast<uint8_t>(c.shown_ply & 1);
    restore_history_snapshot();
    search_board[0] = kOffBoard;
    std::memcpy(shown_board, search_board, sizeof shown_board);
    recount_pieces();
    Form1->placer_pions();
  }
};

TEST_F(SetupRecord, AChangeStartsTheRecordAgainAndTheFileReadsBack) {
  for (const SetupChange& c : setup_changes()) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(show_game(c));
    GameHistory before;
    // The history is copied so that a change which does nothing can be checked byte for byte.
    std::memcpy(before, game_history, sizeof before);
    const int lines_before = Form1->ListBox1->Items().Count();
    Form1->Installeruneposition1Click();
    ASSERT_EQ(setup_mode, 1);
    c.change();
    if (c.restarts) {
      EXPECT_EQ(game_ply, 0);
      EXPECT_EQ(game_length, 0);
      EXPECT_EQ(final_side_to_move, side_to_move);
      // Squares 1 to kSquares are compared, skipping the sentinel at index 0. After a restart,
      // history entry 0 holds the board with no move and no captures.
      EXPECT_EQ(std::memcmp(game_history[0].squares, search_board + 1, kSquares), 0);
      EXPECT_EQ(std::memcmp(shown_board + 1, search_board + 1, kSquares), 0);
      EXPECT_EQ(game_history[0].from, 0);
      EXPECT_EQ(game_history[0].to, 0);
      EXPECT_EQ(game_history[0].capture_count, 0);
      EXPECT_EQ(Form1->ListBox1->Items().Count(), 0);
    } else {
      EXPECT_EQ(game_ply, c.shown_ply);
      EXPECT_EQ(game_length, static_cast<int>(c.moves.size()));
      EXPECT_EQ(std::memcmp(game_history, before, sizeof before), 0);
      EXPECT_EQ(Form1->ListBox1->Items().Count(), lines_before);
    }
    // The side and board are kept so the saved file can be checked against them once it is read
    // back.
    const uint8_t side = side_to_move;
    Board board;
    std::memcpy(board, search_board, sizeof board);
    const std::string path = test_path("after set-up.dam");
    ASSERT_TRUE(save_game_file(path));
    shown_errors.clear();
    EXPECT_TRUE(load_game_file(path)) << (shown_errors.empty() ? "" : shown_errors[0]);
    finish_game_read();
    EXPECT_EQ(side_to_move, side);
    EXPECT_EQ(std::memcmp(search_board + 1, board + 1, kSquares), 0);
    // The computer flags are cleared and set-up is left, so the next case starts from a played
    // game.
    computer_to_move = 0;
    leave_setup();
    computer_start = 0;
  }
}

}  // namespace
