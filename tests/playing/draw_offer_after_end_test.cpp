// Once a game has ended, "Proposer nul" does nothing and shows nothing, until a new game or a
// move starts play again; a refusal on show goes with the end of the game.
#include <gtest/gtest.h>

#include <string>

#include "playing/game_end.h"
#include "support/game_loop_fixture.h"
#include "support/move_clicks.h"
#include "support/new_games.h"
#include "support/program_folder.h"

namespace {

// Square numbers: c3 22, d4 18, e5 15, c1 30.
constexpr int kC3 = 22, kD4 = 18, kE5 = 15, kC1 = 30;

TForm1& f() {
  return *Form1;
}

// Uses ASSERT inside a void helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void offer_a_draw() {
  f().Proposernul->Click();
  ASSERT_TRUE(settle());
}

// The remplir1 button puts back the 24-piece starting position.
void start_position() {
  f().remplir1->Click();
  ASSERT_TRUE(settle());
}

// The computer's offer taken.
void agree_a_draw() {
  // Shows the computer's offer panel directly and clicks its OK button, without waiting for the
  // computer to offer.
  f().Match_nul->Show();
  f().BitBtn14->Click();
  ASSERT_TRUE(settle());
}

void resign() {
  f().AbandonClick();
  ASSERT_TRUE(settle());
}

class DrawOfferAfterEnd : public ::testing::Test {
 protected:
  // The program folder is made private to the running test and holds the listed data files.
  // platform_test::reset clears what the platform layer has recorded.
  void SetUp() override {
    start_quick_game();
    private_program_folder(test_folders::running_test_name(),
                           {"joueurs.dat", "points.dat", "last32.dam"});
    platform_test::reset();
  }
  // Hides the result panel and zeroes match_state so that no ended game carries over to the next
  // test.
  void TearDown() override {
    f().fin_de_parties->Hide();
    match_state = 0;
  }
};

struct EndCase {
  const char* name;
  void (*set_up)();
  void (*end)();
  uint8_t result;
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

// d4xf6 takes Black's last man: a position of few pieces the computer has lost, where it
// would take a draw if it were asked.
void last_black_man_en_prise() {
  set_position({{kD4, kWhiteMan}, {kE5, kBlackMan}, {kC1, kWhiteMan}}, kWhite);
}
// One click on d4 plays the capture: the test expects White to have won after it.
void take_the_last_man() {
  click_square(kD4);
  ASSERT_TRUE(settle());
}
// A white man on c3 and a white king against a black king, with White to move.
void king_and_man_against_king() {
  set_position({{kC3, kWhiteMan}, {29, kWhiteKing}, {4, kBlackKing}}, kWhite);
}

// Ends by win, by agreed draw and by resignation. Resignation is tried both at the start and in a
// few-piece position where a draw would otherwise be taken.
const EndCase kEnds[] = {
    {"PlayerWins", last_black_man_en_prise, take_the_last_man, kWhiteWins},
    {"DrawAgreed", king_and_man_against_king, agree_a_draw, kDrawn},
    {"ResignedAtTheStart", start_position, resign, kBlackWins},
    {"ResignedWithFewPieces", king_and_man_against_king, resign, kBlackWins},
};

class EndedGame : public DrawOfferAfterEnd, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndedGame, TakesNoDrawOffer) {
  const EndCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(c.set_up());
  ASSERT_TRUE(settle());
  ASSERT_NO_FATAL_FAILURE(c.end());
  ASSERT_TRUE(f().fin_de_parties->Visible());
  ASSERT_EQ(game_result, c.result);
  // The caption is kept so each later click can be checked not to change the announced result.
  const std::string announced = f().qui_gagne->Caption();
  f().BitBtn13->Click();  // OK: the result panel goes
  ASSERT_FALSE(f().fin_de_parties->Visible());
  // Neither the offer button nor the "Nul refusé" panel may show a refusal, reopen the result
  // panel or change the result once the game is over.
  for (TPanel* offer : {f().Proposernul, f().Nulrefus}) {
    SCOPED_TRACE(offer->Name());
    offer->Click();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(f().Nulrefus->Visible());
    EXPECT_FALSE(f().fin_de_parties->Visible());
    EXPECT_EQ(f().qui_gagne->Caption(), announced);
    EXPECT_EQ(game_result, c.result);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, EndedGame, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.name);
                         });

// The computer's offer on show when the player resigns goes too: taking it afterwards would
// turn the loss into a draw.
TEST_F(DrawOfferAfterEnd, TheComputersOfferGoesWithTheEnd) {
  ASSERT_NO_FATAL_FAILURE(start_position());
  f().Match_nul->Show();
  ASSERT_NO_FATAL_FAILURE(resign());
  ASSERT_EQ(game_result, kBlackWins);
  EXPECT_FALSE(f().Match_nul->Visible());
  // Clicking OK on the hidden offer afterwards must leave the loss as it is.
  f().BitBtn14->Click();
  ASSERT_TRUE(settle());
  EXPECT_EQ(game_result, kBlackWins);
}

TEST_F(DrawOfferAfterEnd, ARefusalOnShowGoesWithTheEnd) {
  // Both ends run in turn within one test. Clicking BitBtn13 closes the result panel so the next
  // round starts from play.
  for (void (*end)() : {resign, agree_a_draw}) {
    SCOPED_TRACE(end == resign ? "resigned" : "draw agreed");
    ASSERT_NO_FATAL_FAILURE(start_position());
    ASSERT_NO_FATAL_FAILURE(offer_a_draw());  // 24 pieces: refused
    ASSERT_TRUE(f().Nulrefus->Visible());
    ASSERT_NO_FATAL_FAILURE(end());
    EXPECT_TRUE(f().fin_de_parties->Visible());
    EXPECT_FALSE(f().Nulrefus->Visible());
    f().BitBtn13->Click();
  }
}

struct PlayAgain {
  const char* name;
  void (*start)();
};
void PrintTo(const PlayAgain& p, std::ostream* os) {
  *os << p.name;
}

// Three ways back into play: a move the computer answers, a new training game, and the fill
// button.
const PlayAgain kRoads[] = {
    {"AMove", [] { ASSERT_TRUE(play_c3_d4_answered()); }},
    {"NewGame",
     [] {
       start_training_game("Ana");
       ASSERT_TRUE(settle());
     }},
    {"FillButton", start_position},
};

class PlayStartsAgain : public DrawOfferAfterEnd,
                        public ::testing::WithParamInterface<PlayAgain> {};

TEST_P(PlayStartsAgain, AndTheOfferIsAnswered) {
  // The game ends by resignation and its panel is closed before the chosen way restarts play.
  ASSERT_NO_FATAL_FAILURE(start_position());
  ASSERT_NO_FATAL_FAILURE(resign());
  f().BitBtn13->Click();
  ASSERT_NO_FATAL_FAILURE(GetParam().start());
  ASSERT_NO_FATAL_FAILURE(offer_a_draw());
  EXPECT_TRUE(f().Nulrefus->Visible());  // 24 pieces: refused
  EXPECT_FALSE(f().fin_de_parties->Visible());
}

INSTANTIATE_TEST_SUITE_P(Roads, PlayStartsAgain, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<PlayAgain>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
