// The player's draw offer, clicked on the 3D board after the computer's move, with and without
// thinking on the human's time.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "engine/host.h"
#include "playing/game_end.h"
#include "support/game_loop_fixture.h"

namespace {

enum class Balance { ComputerAhead, Level, ComputerBehind };

struct Position {
  std::vector<std::pair<int, uint8_t>> pieces;
  int count() const { return static_cast<int>(pieces.size()); }
};

std::vector<std::pair<int, uint8_t>> men(int first, int last, uint8_t code) {
  std::vector<std::pair<int, uint8_t>> list;
  for (int s = first; s <= last; ++s) list.push_back({s, code});
  return list;
}

std::vector<std::pair<int, uint8_t>> joined(std::vector<std::pair<int, uint8_t>> a,
                                            const std::vector<std::pair<int, uint8_t>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The computer plays Black and moves first; none of these positions allows a capture before
// the offer.
Position position_of(Balance balance, bool few) {
  if (few) {
    switch (balance) {
      case Balance::ComputerAhead:  // three kings against a man on the first row
        return {{{1, kBlackKing}, {2, kBlackKing}, {3, kBlackKing}, {30, kWhiteMan}}};
      case Balance::Level:  // king against king
        return {{{1, kBlackKing}, {32, kWhiteKing}}};
      case Balance::ComputerBehind:  // seven men against twelve: 19 pieces
        return {joined(men(6, 12, kBlackMan), men(21, 32, kWhiteMan))};
    }
  }
  switch (balance) {
    case Balance::ComputerAhead:  // twelve men against eleven
      return {joined(men(1, 12, kBlackMan), men(21, 31, kWhiteMan))};
    case Balance::Level:  // the opening position
      return {joined(men(1, 12, kBlackMan), men(21, 32, kWhiteMan))};
    case Balance::ComputerBehind:  // eight men against twelve: 20 pieces
      return {joined(men(5, 12, kBlackMan), men(21, 32, kWhiteMan))};
  }
  return {};
}

struct OfferCase {
  bool thinking_on_humans_time;
  Balance balance;
  bool few;
};

std::string name_of(const OfferCase& c) {
  const char* balance = c.balance == Balance::ComputerAhead ? "ComputerAhead"
                        : c.balance == Balance::Level       ? "Level"
                                                            : "ComputerBehind";
  return std::string(c.thinking_on_humans_time ? "Pondering" : "NoPondering") + "_" + balance +
         (c.few ? "_FewerThan20" : "_20OrMore");
}

std::string case_name(const ::testing::TestParamInfo<OfferCase>& info) {
  return name_of(info.param);
}

void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << name_of(c);
}

// set_position with a list built at run time.
void put_position(const std::vector<std::pair<int, uint8_t>>& pieces, int side) {
  set_position({}, side);
  for (const auto& [s, code] : pieces) shown_board[s] = code;
  std::memcpy(search_board, shown_board, sizeof search_board);
  recount_pieces();
  Form1->placer_pions();
}

bool offered = false;

// The offer clicked while the computer thinks on the human's time, once that search is some
// iterations deep.
void offer_during_the_search(int depth, int) {
  if (offered || !pondering || depth < 4) return;
  offered = true;
  QTest::mouseClick(Form1->Proposernul->widget(), Qt::LeftButton);
}

class DrawOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(DrawOffer, IsAcceptedOnlyWithFewPiecesWhenTheComputerIsNotAhead) {
  const OfferCase c = GetParam();
  const Position p = position_of(c.balance, c.few);
  ASSERT_EQ(p.count() < 20, c.few);
  start_quick_game();
  Form1->Damier3D1Click();
  Form1->Rflexionsurtempsadverse1->SetChecked(c.thinking_on_humans_time);
  if (c.thinking_on_humans_time) engine_host.iteration_done = offer_during_the_search;
  put_position(p.pieces, kBlack);
  computer_to_move = 1;
  request_pass();
  if (c.thinking_on_humans_time) {
    ASSERT_TRUE(run_until([] { return offered; }, 60000)) << "no search on the human's time";
  } else {
    ASSERT_TRUE(settle());
    ASSERT_EQ(game_ply, 1);
    QTest::mouseClick(Form1->Proposernul->widget(), Qt::LeftButton);
  }
  ASSERT_TRUE(settle());
  engine_host.iteration_done = nullptr;
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(side_to_move, kWhite);
  const bool accepted = c.few && c.balance != Balance::ComputerAhead;
  EXPECT_EQ(Form1->fin_de_parties->Visible(), accepted);
  EXPECT_EQ(Form1->Nulrefus->Visible(), !accepted);
  save_window_grab("draw_offer_" + name_of(c));
  if (accepted) {
    EXPECT_EQ(Form1->qui_gagne->Caption(), "Match nul !");
    EXPECT_EQ(game_result, kDrawn);
  } else {
    EXPECT_EQ(game_result, kNoResult);
  }
}

std::vector<OfferCase> all_cases() {
  std::vector<OfferCase> cases;
  for (bool on : {false, true})
    for (Balance b : {Balance::ComputerAhead, Balance::Level, Balance::ComputerBehind})
      for (bool few : {true, false}) cases.push_back({on, b, few});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, DrawOffer, ::testing::ValuesIn(all_cases()), case_name);

// Kings everywhere: a search to depth 8 would take minutes; the offer is answered all the same.
TEST(DrawOfferSearch, IsAnsweredInAPositionOfManyKings) {
  start_quick_game();
  Form1->Damier3D1Click();
  std::vector<std::pair<int, uint8_t>> kings;
  for (int s : {29, 30, 31, 32, 25, 26, 27, 28, 21}) kings.push_back({s, kWhiteKing});
  for (int s : {1, 2, 3, 4, 5, 6, 7, 8, 9}) kings.push_back({s, kBlackKing});
  put_position(kings, kWhite);
  QTest::mouseClick(Form1->Proposernul->widget(), Qt::LeftButton);
  ASSERT_TRUE(settle());
  EXPECT_NE(Form1->fin_de_parties->Visible(), Form1->Nulrefus->Visible());
}

bool offered_during_the_computers_search = false;

void offer_again_during_the_computers_search(int, int) {
  if (offered_during_the_computers_search || pondering || !computer_to_move) return;
  offered_during_the_computers_search = true;
  QTest::mouseClick(Form1->Nulrefus->widget(), Qt::LeftButton);
}

// "Nul refusé" stays clickable while the computer thinks: the computer still plays its move,
// and the offer is answered in the position after it.
TEST(DrawOfferSearch, OfferedAgainDuringTheComputersSearchIsAnsweredAfterItsMove) {
  start_quick_game();
  Form1->Damier3D1Click();
  put_position(position_of(Balance::ComputerBehind, true).pieces, kBlack);
  Form1->Nulrefus->Show();
  engine_host.iteration_done = offer_again_during_the_computers_search;
  computer_to_move = 1;
  request_pass();
  const bool settled = settle();
  engine_host.iteration_done = nullptr;
  ASSERT_TRUE(offered_during_the_computers_search);
  ASSERT_TRUE(settled);
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(side_to_move, kWhite);
  EXPECT_TRUE(Form1->fin_de_parties->Visible());
  EXPECT_EQ(game_result, kDrawn);
}

}  // namespace
