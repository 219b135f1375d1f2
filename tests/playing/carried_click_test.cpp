// A click made while the computer searches its reply reaches the move entry after the reply, on a
// position the player has not seen: it picks up the piece, with its outlines and marks, but plays
// nothing, not the piece's single move nor a capture whose landings all agree. The next click, on
// the position on show, plays the move. On the 2D board and the 3D scene, with and without the
// search on the human's time, while the clocks run.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "record/game_record.h"
#include "search_click_fixture.h"

namespace {

using namespace entry_squares;
constexpr int kH8 = 4, kG7 = 8, kG5 = 16, kH4 = 20, kD2 = 26;

struct CarriedCase {
  const char* name;
  std::vector<std::pair<int, uint8_t>> pieces;  // Black (the computer) to move
  int clicked;                                  // clicked while the computer searches
  std::vector<int> destinations;                // outlined after the reply
  uint8_t mark;                                 // their mark: 1, or 100 for a capture's final
  int played_to;                                // the second click
  std::vector<int> taken;
};

const CarriedCase kCases[] = {
    {"a man with one move",
     {{kA3, kWhiteMan}, {kE1, kWhiteMan}, {kB8, kBlackMan}, {kD8, kBlackMan}},
     kA3,
     {kB4},
     1,
     kB4,
     {}},
    // d4 is held between c3 and e3: Black only moves its men of the back rank.
    {"a man whose only move is a capture",
     {{kE3, kWhiteMan},
      {kC3, kWhiteMan},
      {kB2, kWhiteMan},
      {kF2, kWhiteMan},
      {kD4, kBlackMan},
      {kB8, kBlackMan},
      {kD8, kBlackMan}},
     kE3,
     {kC5},
     100,
     kC5,
     {kD4}},
    // Black must take g7, by f8 or by h8, and cannot go on (g5, f4 and h4 are held); e3 then
    // has one capture, of d4 and d6, to e7.
    {"a man whose only move is a capture of two",
     {{kE3, kWhiteMan},
      {kC3, kWhiteMan},
      {kB2, kWhiteMan},
      {kF2, kWhiteMan},
      {kG7, kWhiteMan},
      {kG5, kWhiteMan},
      {kF4, kWhiteMan},
      {kH4, kWhiteMan},
      {kD4, kBlackMan},
      {kD6, kBlackMan},
      {kF8, kBlackMan},
      {kH8, kBlackMan}},
     kE3,
     {kE7},
     100,
     kE7,
     {kD4, kD6}},
    {"a man with two moves",
     {{kC3, kWhiteMan}, {kD2, kWhiteMan}, {kB8, kBlackMan}, {kD8, kBlackMan}},
     kC3,
     {kB4, kD4},
     1,
     kD4,
     {}},
};

using Param =
    std::tuple<int, bool, int>;  // scene (0 the 2D board), thinking on the human's time, case

class CarriedClick : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override { entry_scene = std::get<0>(GetParam()); }
  void TearDown() override {
    remove_clicks_at_poll();
    entry_scene = 0;
    board_click = click_square;
  }
};

TEST_P(CarriedClick, PicksUpThePieceAndTheNextClickPlays) {
  const auto [scene, on_humans_time, index] = GetParam();
  const CarriedCase& c = kCases[index];
  ASSERT_NO_FATAL_FAILURE(start_entry_game(on_humans_time));
  set_position({}, kBlack);
  for (const auto& [s, code] : c.pieces) shown_board[s] = search_board[s] = code;
  recount_pieces();
  restart_record_from_board();
  Form1->placer_pions();
  bool clocks_ran = false;
  clicks_in_search.push_back(
      {false, c.clicked, [&clocks_ran] { clocks_ran = Form1->Timer1->Enabled(); }});
  computer_to_move = 1;
  request_pass();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(all_clicks_made()) << c.name;
  EXPECT_TRUE(clocks_ran) << c.name;

  // The reply is played, nothing for the player: the piece is picked up, its squares outlined.
  ASSERT_EQ(game_ply, 1) << c.name;
  EXPECT_EQ(side_to_move, kWhite) << c.name;
  EXPECT_EQ(shown_board[c.clicked], kWhiteMan) << c.name;
  EXPECT_EQ(selected_piece, kWhiteMan) << c.name;
  EXPECT_EQ(move_entry_path[0], c.clicked) << c.name;
  EXPECT_EQ(outline_colour_2d(c.clicked), kSelectedColour) << c.name;
  for (int s : c.destinations) {
    EXPECT_EQ(square_marks[s], c.mark) << c.name << " " << s;
    EXPECT_EQ(outline_colour_2d(s), kDestinationColour) << c.name << " " << s;
    EXPECT_TRUE(marker_on_3d(s)) << c.name << " " << s;
  }
  EXPECT_TRUE(marker_on_3d(c.clicked)) << c.name;
  if (index == 0) {
    save_window_grab(std::string("carried_click_") + (scene ? "3d_" : "2d_") +
                     (on_humans_time ? "on" : "off"));
    if (scene) save_grab_3d(std::string("carried_click_scene_") + (on_humans_time ? "on" : "off"));
  }

  // The click on the position on show plays the move.
  const std::vector<int> replied = recorded_board(1);
  board_click(c.played_to);
  ASSERT_TRUE(settle());
  ASSERT_GE(game_ply, 2) << c.name;
  EXPECT_EQ(game_history[2].from, c.clicked) << c.name;
  EXPECT_EQ(game_history[2].to, c.played_to) << c.name;
  EXPECT_EQ(game_history[2].capture_count, c.taken.size()) << c.name;
  std::vector<int> expected = replied;
  expected[c.clicked] = kEmpty;
  for (int s : c.taken) expected[s] = kEmpty;
  expected[c.played_to] = kWhiteMan;
  EXPECT_EQ(recorded_board(2), expected) << c.name;
}

std::string param_name(const ::testing::TestParamInfo<Param>& p) {
  static const char* const names[] = {"OneMove", "OnlyACapture", "OnlyACaptureOfTwo", "TwoMoves"};
  return std::string(std::get<0>(p.param) ? "Scene" : "Board2d") +
         (std::get<1>(p.param) ? "Pondering" : "") + names[std::get<2>(p.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, CarriedClick,
                         ::testing::Combine(::testing::Values(0, 1), ::testing::Bool(),
                                            ::testing::Range(0, 4)),
                         param_name);

}  // namespace
