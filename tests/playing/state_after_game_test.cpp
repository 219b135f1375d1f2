// What the window shows of the game on show once a game has ended and a new one starts: the
// piece counters and name panels, the clocks, the draw-offer captions.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "files/game_files.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "players/player_register.h"
#include "playing/game_end.h"
#include "record/clocks.h"
#include "record/game_record.h"
#include "support/game_loop_fixture.h"
#include "support/move_clicks.h"
#include "support/new_games.h"
#include "support/test_folder.h"

namespace {

int64_t fake_now = 1000;
int64_t fake_clock() {
  return fake_now;
}

// The game on a clock of the test's own, started on the 2D board with the register copied
// into a program folder of the test's own.
class StateAfterGame : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_now = 1000;
    set_clock_source(fake_clock);
    start_quick_game();
    private_program_folder(test_folders::running_test_name(),
                           {"joueurs.dat", "points.dat", "last32.dam"});
    platform_test::reset();
  }
  void TearDown() override { set_clock_source(nullptr); }

  static TForm1& f() { return *Form1; }

  // One second of the timer after `seconds` have passed.
  static void let_time_pass(int seconds) {
    fake_now += seconds;
    if (f().Timer1->Enabled()) f().ajouter_temps();  // as the running timer ticks
  }

  // The seconds each clock label shows, 2D and 3D.
  struct ClockFaces {
    int white_2d, black_2d, white_3d, black_3d;
    bool operator==(const ClockFaces&) const = default;
    friend void PrintTo(const ClockFaces& c, std::ostream* os) {
      *os << "White " << c.white_2d << " s (3D " << c.white_3d << "), Black " << c.black_2d
          << " s (3D " << c.black_3d << ")";
    }
  };
  static int seconds_of(TControl* minutes, TControl* seconds) {
    return std::stoi(minutes->Caption()) * 60 + std::stoi(seconds->Caption());
  }
  static ClockFaces clock_faces() {
    return {seconds_of(f().minblanc, f().secblanc), seconds_of(f().minnoir, f().secnoir),
            seconds_of(f().minblanc3d, f().secblanc3d), seconds_of(f().minnoir3d, f().secnoir3d)};
  }

  // The four counters as they read: 2D White, 2D Black, 3D White, 3D Black.
  static std::vector<std::string> counters() {
    return {f().Nbpionsblancs->Caption(), f().Nbpionsnoirs->Caption(), f().Nbb3d->Caption(),
            f().Nbn3d->Caption()};
  }
};

// A game where pieces have been taken: 10 white men against 11 black ones, 21 pieces, so an
// offer of a draw is refused.
void play_a_game_with_captures() {
  std::vector<std::pair<int, uint8_t>> pieces;
  for (int s = 1; s <= 11; ++s) pieces.push_back({s, kBlackMan});
  for (int s = 21; s <= 30; ++s) pieces.push_back({s, kWhiteMan});
  set_position({}, kWhite);
  for (const auto& [s, code] : pieces) shown_board[s] = search_board[s] = code;
  recount_pieces();
  Form1->placer_pions();
  count_pieces();
}

struct NewGameRoad {
  const char* name;
  void (*start)();
};

void fill_button() {
  Form1->remplir1->Click();
}
void open_a_game() {
  platform_test::answer_dialog(test_path("start.dam"));
  Form1->Ouvrir1->Click();
}
void open_a_lesson() {
  platform_test::answer_dialog(test_path("start.dam"));
  Form1->Problmes1->Click();
}

const NewGameRoad kNewGameRoads[] = {
    {"TrainingComputerBlack", [] { start_training_game("Ana", true); }},
    {"TrainingComputerWhite", [] { start_training_game("Ana", false); }},
    {"MatchComputerBlack", [] { start_match_game(kUnknownPlayer); }},
    {"TwoPeople", [] { start_two_player_game("Ana", "Bruno"); }},
    {"FillButton", fill_button},
    {"OpenAGame", open_a_game},
    {"OpenALesson", open_a_lesson},
};

TEST_F(StateAfterGame, EveryNewGameRoadShowsTheNewCountsAndDropsTheRefusedDraw) {
  ASSERT_TRUE(save_game_file(test_path("start.dam")));  // the start position, 12 against 12
  for (const NewGameRoad& road : kNewGameRoads) {
    SCOPED_TRACE(road.name);
    play_a_game_with_captures();
    ASSERT_EQ(counters(), (std::vector<std::string>{" 10", " 11", " 10", " 11"}));
    f().Proposernul->Click();
    settle();
    ASSERT_TRUE(f().Nulrefus->Visible());
    road.start();
    settle();
    EXPECT_EQ(counters(), (std::vector<std::string>{" 12", " 12", " 12", " 12"}));
    EXPECT_FALSE(f().Nulrefus->Visible());
    f().Humaincontrehumain1->SetChecked(false);
    f().Panel13->Hide();
    f().Panel14->Hide();
    computer_opponent = 1;
    match_state = 0;
    settle();
  }
}

TEST_F(StateAfterGame, ARefusedDrawStaysWithItsPositionAndGoesWithNavigation) {
  ASSERT_TRUE(play_c3_d4_answered());
  f().Proposernul->Click();
  settle();
  ASSERT_TRUE(f().Nulrefus->Visible());
  f().Panel11->Click();  // passes of the loop go by
  settle();
  EXPECT_TRUE(f().Nulrefus->Visible());
  f().Reprendrecoups1->Click();
  settle();
  EXPECT_FALSE(f().Nulrefus->Visible());
  f().Avancercoups1->Click();
  settle();
  EXPECT_FALSE(f().Nulrefus->Visible());
}

// The ways a game ends, each after White, the human, has used seven seconds (ten where his time
// runs out); the computer's thinking takes no time on the test's clock.
enum class End { PlayerWins, ComputerWins, DrawAgreed, Resigned, TimeLost };
struct EndCase {
  const char* name;
  End end;
  int white_used;
  bool over_after_a_restart;  // the position itself ends the game
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

const EndCase kEnds[] = {
    {"PlayerWins", End::PlayerWins, 7, true},  {"ComputerWins", End::ComputerWins, 7, true},
    {"DrawAgreed", End::DrawAgreed, 7, false}, {"Resigned", End::Resigned, 7, false},
    {"TimeLost", End::TimeLost, 10, false},
};

void end_the_game(End end) {
  switch (end) {
    case End::PlayerWins:  // d4xf6 takes Black's last piece
      click_square(18);
      settle();
      if (selected_piece) click_square(11), settle();
      break;
    case End::ComputerWins:  // a3-b4, and a5xc3 takes White's last piece
    case End::TimeLost:
      click_square(21);
      settle();
      break;
    case End::DrawAgreed:
      Form1->Match_nul->Show();
      Form1->BitBtn14->Click();
      settle();
      break;
    case End::Resigned:
      Form1->AbandonClick();
      settle();
      break;
  }
}

void set_up_the_end(End end) {
  switch (end) {
    case End::PlayerWins:
      set_position({{18, kWhiteMan}, {15, kBlackMan}, {30, kWhiteMan}}, kWhite);
      break;
    case End::ComputerWins:
      set_position({{21, kWhiteMan}, {13, kBlackMan}}, kWhite);
      break;
    case End::TimeLost:
      set_position({{21, kWhiteMan}, {4, kBlackMan}}, kWhite);
      match_state = 1;
      white_rating = 1800;
      black_rating = 2050;
      white_player_line = -1;
      black_player_line = 0;
      break;
    case End::DrawAgreed:
    case End::Resigned:
      set_position({{22, kWhiteMan}, {29, kWhiteKing}, {4, kBlackKing}}, kWhite);
      break;
  }
}

class GameEnds : public StateAfterGame, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameEnds, BothClocksStopOnTheTimeEachSideUsed) {
  const EndCase& c = GetParam();
  set_up_the_end(c.end);
  zero_clocks();
  show_clocks();
  let_time_pass(c.white_used);
  end_the_game(c.end);
  ASSERT_TRUE(f().fin_de_parties->Visible());
  const ClockFaces at_end = clock_faces();
  EXPECT_EQ(at_end, (ClockFaces{c.white_used, 0, c.white_used, 0}));
  for (int minute = 0; minute < 3; ++minute) let_time_pass(60);
  EXPECT_EQ(clock_faces(), at_end);

  // Back from the end the game is in play again; forward to the end it stops again.
  if (game_ply > 0) {
    f().Reprendrecoups1->Click();
    settle();
    const ClockFaces back = clock_faces();
    let_time_pass(4);
    // The earlier half-move is in play, unless the rated match is finished for good; taken back
    // to the computer's side, its clock waits for the player's move for it.
    const bool computers_side = side_to_move == (computer_plays_black ? kBlack : kWhite);
    EXPECT_EQ(clock_faces() != back, match_state != 5 && !computers_side);
    f().Avancercoups1->Click();
    settle();
  }
  let_time_pass(60);
  EXPECT_EQ(clock_faces(), at_end);
  save_window_grab(std::string("state_after_game_end_") + c.name);

  // Quitter, and the next start resumes the game on show.
  ASSERT_TRUE(save_game_file(program_path("last32.dam")));
  fake_now += 3600;
  ended_position.clear();  // a new process knows nothing of how the game ended
  match_state = 0;
  ASSERT_TRUE(load_game_file(program_path("last32.dam")));
  finish_game_read();
  let_time_pass(5);
  if (c.over_after_a_restart) {
    let_time_pass(150);
    EXPECT_EQ(clock_faces(), at_end);
  } else {
    // A game read from a file is in play unless its position ends it: its clock goes on from
    // the time used, without the hour the program was closed.
    const ClockFaces faces = clock_faces();
    EXPECT_EQ(side_to_move == kWhite ? faces.white_2d : faces.black_2d,
              (side_to_move == kWhite ? c.white_used : 0) + 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, GameEnds, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
