// Navigation, the player swap and a new game in the running program: through the buttons, the
// shortcuts and the dialog, also while the computer searches.
#include <gtest/gtest.h>

#include <QTimer>
#include <vector>

#include "engine/move_entry_lists.h"
#include "engine/move_generation.h"
#include "playing/move_entry.h"
#include "record/game_record.h"
#include "support/game_loop_fixture.h"
#include "support/move_clicks.h"

namespace {

// Holds only when both the displayed board and the engine's search board match history slot ply.
// The boards start at index 1 while history squares start at 0, hence the +1.
bool shows_slot(int ply) {
  return std::memcmp(shown_board + 1, game_history[ply].squares, kSquares) == 0 &&
         std::memcmp(search_board + 1, game_history[ply].squares, kSquares) == 0;
}

// Runs `command` at a poll of the computer's search, once it is under way.
void during_the_computers_search(const std::function<void()>& command) {
  // Large budgets keep the computer's search running long enough for the 10 ms timer to catch it.
  // TearDown puts them back to 1 and 2.
  soft_time_budget = 30;
  hard_time_budget = 40;
  // The timer deletes itself with deleteLater from inside its own slot. It fires only during the
  // computer's own move search, not while pondering on the human's time. It stops before running
  // command, so command runs once.
  auto* watch = new QTimer;
  watch->setInterval(10);
  QObject::connect(watch, &QTimer::timeout, [watch, command] {
    if (!engine_busy() || !computer_to_move || pondering) return;
    watch->stop();
    watch->deleteLater();
    command();
  });
  watch->start();
}

void key(int k, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(Form1->client(), static_cast<Qt::Key>(k), modifiers);
  settle();
}

// TearDown restores the budgets, match_state and the opening library, which the tests below
// change.
class NavigationPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    start_quick_game();
    use_opening_library = false;  // no instant book move
  }
  void TearDown() override {
    soft_time_budget = 1;
    hard_time_budget = 2;
    match_state = 0;
    use_opening_library = true;
  }
};

// Four clicked moves, each answered by the computer, give 8 half-moves on 4 lines.
TEST_F(NavigationPlay, ButtonsAndListFromAPlayedGame) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(play_first_move_by_clicks()) << i;
  ASSERT_EQ(game_ply, 8);
  ASSERT_EQ(game_length, 8);
  ASSERT_EQ(Form1->ListBox1->Items().Count(), 4);
  TForm1& f = *Form1;
  enum Step { Back, Forward, Start, End, Jump1 };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int ply;
    int side;
    int selected;
    int match;
  };
  const Case cases[] = {
      {"back", {Back}, 7, kBlack, 3, 1},
      {"back twice", {Back, Back}, 6, kWhite, 2, 1},
      {"forward at the end", {Forward}, 8, kWhite, -1, 1},
      {"back, forward", {Back, Forward}, 8, kWhite, 3, 0},
      {"start", {Start}, 0, kWhite, -1, 0},
      {"start, forward", {Start, Forward}, 1, kBlack, 0, 0},
      {"start, end", {Start, End}, 8, kWhite, 3, 0},
      {"jump to move 2", {Jump1}, 2, kWhite, 0, 1},
      {"back, jump to move 2", {Back, Jump1}, 3, kBlack, 1, 1},
  };
  // Each case starts again from the end of the record, with the list highlight cleared and the
  // match flag set.
  for (const Case& c : cases) {
    f.SpeedButton5->Click();  // back to the end of the record
    settle();
    ASSERT_EQ(game_ply, 8) << c.what;
    match_state = 1;  // the buttons stay usable in a rated match
    f.ListBox1->SetItemIndex(-1);
    for (Step s : c.steps) {
      switch (s) {
        case Back:
          f.SpeedButton1->Click();
          break;
        case Forward:
          f.SpeedButton2->Click();
          break;
        case Start:
          f.SpeedButton4->Click();
          break;
        case End:
          f.SpeedButton5->Click();
          break;
        case Jump1:
          double_click_line(*f.ListBox1, 1);
          break;
      }
      settle();
    }
    EXPECT_EQ(game_ply, c.ply) << c.what;
    EXPECT_TRUE(shows_slot(c.ply)) << c.what;
    EXPECT_EQ(side_to_move, c.side) << c.what;
    EXPECT_EQ(f.ListBox1->ItemIndex(), c.selected) << c.what;
    EXPECT_EQ(match_state, c.match) << c.what;
    EXPECT_EQ(game_length, 8) << c.what;
    EXPECT_EQ(f.ListBox1->Items().Count(), 4) << c.what;
    // Moving through the record never hands the move to the computer.
    EXPECT_EQ(computer_to_move, 0) << c.what;
  }
  save_window_grab("navigation_after_jump");
}

// Two clicked moves make 4 half-moves. F1 steps back and F2 forward, and with Control they go to
// the start and to the end.
TEST_F(NavigationPlay, ShortcutsStepAndTheComputerAnswersFromThere) {
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(play_first_move_by_clicks()) << i;
  key(Qt::Key_F1);
  key(Qt::Key_F1);
  EXPECT_EQ(game_ply, 2);
  key(Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(game_ply, 0);
  key(Qt::Key_F2);
  EXPECT_EQ(game_ply, 1);
  key(Qt::Key_F2, Qt::ControlModifier);
  EXPECT_EQ(game_ply, 4);
  EXPECT_TRUE(shows_slot(4));
  // Taken back one half-move, the user plays the computer's side and the computer the other.
  key(Qt::Key_F1);
  // At ply 3 the human plays Black, and the computer answers as White. The record is cut at the
  // new move, so its length becomes 5 and not the old 4 plus more.
  ASSERT_EQ(side_to_move, kBlack);
  ASSERT_TRUE(play_first_move_by_clicks());
  EXPECT_EQ(game_ply, 5);
  EXPECT_EQ(game_length, 5);
  EXPECT_EQ(side_to_move, kBlack);
  EXPECT_EQ(computer_plays_black, 0);
}

// The take-back clicked inside the computer's search only sets stop_search and abandon_search, so
// the ply is still 1 there. Once the search returns, the computer's move is dropped and the
// human's half-move is taken back, leaving game_length at 1.
TEST_F(NavigationPlay, TakeBackDuringTheSearchWaitsForItAndDropsTheComputersMove) {
  int ply_inside = -1;
  bool flags_inside = false;
  during_the_computers_search([&] {
    Form1->SpeedButton1->Click();
    ply_inside = game_ply;
    flags_inside = stop_search && abandon_search;
  });
  play_first_move_by_clicks();  // taken back before it returns
  settle();
  EXPECT_EQ(ply_inside, 1);  // not taken back under the running search
  EXPECT_TRUE(flags_inside);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(game_length, 1);  // the computer's move was not played
  EXPECT_TRUE(shows_slot(0));
  EXPECT_EQ(side_to_move, kWhite);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_FALSE(abandon_search);
  EXPECT_EQ(selected_piece, 0);
}

TEST_F(NavigationPlay, NavigationForgetsAPieceSelectedForTheNextMove) {
  ASSERT_TRUE(play_first_move_by_clicks());
  // A piece with two moves, so the click only selects it.
  std::memcpy(search_board, shown_board, sizeof search_board);
  const int n = generate_root_moves(side_to_move);
  int from = 0;
  for (int i = 0; i < n && from == 0; ++i)
    for (int j = i + 1; j < n; ++j)
      if (move_lists[1][i].from == move_lists[1][j].from) from = move_lists[1][i].from;
  ASSERT_NE(from, 0);
  click_square(from);
  settle();
  ASSERT_NE(selected_piece, 0);
  Form1->SpeedButton1->Click();
  settle();
  EXPECT_EQ(selected_piece, 0);
  EXPECT_EQ(entry_steps, 0);
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(square_marks[s], 0) << s;
}

// F4 makes the computer play White's move at once and leaves Black to the human.
TEST_F(NavigationPlay, F4HandsTheHumansSideToTheComputerAtOnce) {
  ASSERT_EQ(side_to_move, kWhite);
  ASSERT_EQ(computer_plays_black, 1);
  key(Qt::Key_F4);
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(game_history[1].from != 0, true);
  EXPECT_EQ(computer_plays_black, 0);
  EXPECT_EQ(side_to_move, kBlack);
  EXPECT_EQ(computer_to_move, 0);  // the human plays Black now
  ASSERT_TRUE(play_first_move_by_clicks());
  EXPECT_EQ(game_ply, 3);  // and the computer answered as White
}

// With two people, F4 does nothing and both sides stay clicked by hand. The second Ordinateur call
// switches that mode back.
TEST_F(NavigationPlay, F4BetweenTwoPeopleLeavesThePlayToThem) {
  Form1->Ordinateur();  // two people
  ASSERT_TRUE(Form1->Humaincontrehumain1->Checked());
  key(Qt::Key_F4);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(computer_plays_black, 0);
  ASSERT_TRUE(play_first_move_by_clicks());
  ASSERT_TRUE(play_first_move_by_clicks());
  EXPECT_EQ(game_ply, 2);
  Form1->Ordinateur();
}

TEST_F(NavigationPlay, F4WhileTheComputerThinksOnTheHumansTimeWaitsForTheSearch) {
  ASSERT_TRUE(play_first_move_by_clicks());
  ASSERT_EQ(game_ply, 2);
  int ply_inside = -1;
  // 9 is neither 0 nor 1, so a value still left at 9 would show the F4 callback never ran.
  uint8_t colour_inside = 9;
  auto* watch = new QTimer;
  watch->setInterval(10);
  QObject::connect(watch, &QTimer::timeout, [&, watch] {
    if (!engine_busy() || !pondering) return;
    watch->stop();
    watch->deleteLater();
    QTest::keyClick(Form1->client(), Qt::Key_F4);
    ply_inside = game_ply;
    colour_inside = computer_plays_black;
  });
  watch->start();
  // Pondering must be on for the timer, which waits for engine_busy and pondering together. It is
  // switched off again before settle so that no further search on the human's time starts.
  Form1->Rflexionsurtempsadverse1->SetChecked(true);
  request_pass();
  ASSERT_TRUE(run_until([&] { return ply_inside >= 0; }));
  Form1->Rflexionsurtempsadverse1->SetChecked(false);
  settle();
  EXPECT_EQ(ply_inside, 2);
  EXPECT_EQ(colour_inside, 1);  // unchanged under the search
  // Then the computer took the human's side and played White's move.
  EXPECT_EQ(game_ply, 3);
  EXPECT_EQ(computer_plays_black, 0);
  EXPECT_EQ(side_to_move, kBlack);
}

// With the computer as White in the new-game dialog, its first move is played as soon as OK is
// clicked, giving one half-move and one list line. board_flipped becomes 1.
TEST_F(NavigationPlay, NewGameWithTheComputerWhiteStartsItsMove) {
  ASSERT_TRUE(play_first_move_by_clicks());
  TForm1& f = *Form1;
  f.Nouveau2Click();
  f.Onglet->SetVisible(true);
  f.Ombrelix_blanc->SetChecked(true);
  f.Joueur0->SetText("Ana");
  QTest::mouseClick(f.BitBtn15->widget(), Qt::LeftButton);
  settle();
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(game_length, 1);
  EXPECT_EQ(f.ListBox1->Items().Count(), 1);
  EXPECT_EQ(computer_plays_black, 0);
  EXPECT_EQ(board_flipped, 1);
  EXPECT_EQ(player_name(white_name), "Kelvoro");
  EXPECT_EQ(f.Nom_noir->Caption(), "Ana");
  save_window_grab("new_game_computer_white");
  f.Ombrelix_noir->SetChecked(true);
  f.Inverser();
}

// OK is clicked inside the search. The list still shows the old game's single line there, and the
// new game, with Bruno as White and the computer as Black, replaces it only after the search
// returns.
TEST_F(NavigationPlay, NewGameChosenDuringTheSearchStartsWhenItHasReturned) {
  TForm1& f = *Form1;
  // The dialog is open while the user plays; its OK is pressed during the computer's search.
  f.Nouveau2Click();
  f.Ombrelix_noir->SetChecked(true);
  f.Joueur0->SetText("Bruno");
  int lines_inside = -1;
  during_the_computers_search([&] {
    QTest::mouseClick(f.BitBtn15->widget(), Qt::LeftButton);
    lines_inside = f.ListBox1->Items().Count();
  });
  play_first_move_by_clicks();  // the new game starts before it returns
  settle();
  EXPECT_EQ(lines_inside, 1);  // the old game stays until the search has returned
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(game_length, 0);
  EXPECT_EQ(f.ListBox1->Items().Count(), 0);
  EXPECT_EQ(side_to_move, kWhite);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(player_name(white_name), "Bruno");
  EXPECT_FALSE(f.Nouvelle_partie->Visible());
}

}  // namespace
