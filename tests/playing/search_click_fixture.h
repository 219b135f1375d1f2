// Clicks made from inside a running search: the engine's poll makes them while a search of the
// kind asked for is under way, so "during the search" never rests on timing. Also the pixels of
// the outlines on both boards.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "boards/board_3d_cells.h"
#include "boards/scenes_3d.h"
#include "engine/host.h"
#include "engine/move_entry_lists.h"
#include "engine/think.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "playing/computer_move.h"
#include "playing/move_entry.h"
#include "support/game_loop_fixture.h"
#include "support/test_folder.h"

// One click on a board square, made at a poll of the search it waits for.
struct ClickInSearch {
  bool on_humans_time;           // waits for a search on the human's time, else the computer's
  int square;                    // 0: no click, only before
  std::function<void()> before;  // runs first (the state the click meets)
  bool done = false;
};

inline std::vector<ClickInSearch> clicks_in_search;
inline std::function<void(int)> board_click = click_square;
inline void (*engine_poll)() = nullptr;

// The clicks go in order: the next one waits for its kind of search.
inline void click_at_poll() {
  for (ClickInSearch& c : clicks_in_search) {
    if (c.done) continue;
    if (thinking && pondering == c.on_humans_time) {
      c.done = true;
      if (c.before) c.before();
      if (c.square != 0) board_click(c.square);
    }
    break;
  }
  engine_poll();
}

inline void install_clicks_at_poll() {
  clicks_in_search.clear();
  if (engine_poll == nullptr) engine_poll = engine_host.process_messages;
  engine_host.process_messages = click_at_poll;
}

inline void remove_clicks_at_poll() {
  if (engine_poll != nullptr) engine_host.process_messages = engine_poll;
  engine_poll = nullptr;
  clicks_in_search.clear();
}

inline bool all_clicks_made() {
  for (const ClickInSearch& c : clicks_in_search)
    if (!c.done) return false;
  return true;
}

// A click on the square's cell of the 3D picture.
inline void click_square_3d(int square) {
  const int t = board_flipped ? 33 - square : square;
  QTest::mouseClick(Form1->Image5->widget(), Qt::LeftButton, {},
                    {square_x_3d[t] + 30, square_y_3d[t] + 30});
}

// The square's picture on one board as drawing it empty or with its piece leaves it.
inline const QImage& picture_2d(int code) {
  static const char* const files[5] = {"1pva.bmp", "1pba.BMP", "1dba.bmp", "1pna.bmp", "1dna.bmp"};
  static TBitmap pictures[5];
  if (pictures[code].Empty())
    pictures[code].LoadFromFile(program_path(std::string("Images1\\") + files[code]));
  return pictures[code].image();
}

// True when the 2D cell of square differs from its picture along its two-pixel edge: an
// outline is on it.
inline bool outline_on_2d(int square) {
  const CellCorner c = square_cell(square, board_flipped != 0);
  const QImage& shown = Form1->board_image();
  const QImage& picture = picture_2d(shown_board[square]);
  for (int i = 0; i < 60; ++i)
    for (int e : {0, 1, 58, 59})
      if (shown.pixel(c.x + i, c.y + e) != picture.pixel(i, e) ||
          shown.pixel(c.x + e, c.y + i) != picture.pixel(e, i))
        return true;
  return false;
}

inline TColor outline_colour_2d(int square) {
  const CellCorner c = square_cell(square, board_flipped != 0);
  const QRgb p = Form1->board_image().pixel(c.x + 30, c.y);
  return static_cast<TColor>(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
}

// True when the 5 x 5 marker is in the middle of the square's 3D cell.
inline bool marker_on_3d(int square) {
  const int t = board_flipped ? 33 - square : square;
  const QImage& shown = Form1->Image5->Picture().Bitmap().image();
  const QImage& picture = square_images[shown_board[square]][t]->image();
  for (int y = 25; y < 30; ++y)
    for (int x = 25; x < 30; ++x)
      if (shown.pixel(square_x_3d[t] + x, square_y_3d[t] + y) != picture.pixel(x, y)) return true;
  return false;
}

// The squares of both boards that carry an outline or a marker.
inline std::string outlined_squares() {
  std::string text;
  for (int s = 1; s <= 32; ++s) {
    if (outline_on_2d(s)) text += " 2d:" + std::to_string(s);
    if (marker_on_3d(s)) text += " 3d:" + std::to_string(s);
  }
  return text;
}

inline void save_grab_3d(const std::string& name) {
  Form1->Image5->Picture().Bitmap().image().save(QString::fromStdString(test_path(name + ".png")));
}

// The board the entry games are played on: 0 the 2D board, else the 3D scene, clicked on
// its picture. Grabs of the selection and of the end are saved under grab_name when set.
inline int entry_scene = 0;
inline std::string grab_name;

inline void save_entry_grab(const std::string& moment) {
  if (grab_name.empty()) return;
  save_window_grab(grab_name + "_" + moment);
  if (entry_scene != 0) save_grab_3d(grab_name + "_" + moment + "_3d");
}

// Games whose searches only the clicks end: no book, no clock limit in reach, a shallow
// greatest depth so that a search nobody stops returns soon.
inline void start_entry_game(bool think_on_humans_time) {
  start_quick_game();
  if (entry_scene != 0) {
    ASSERT_TRUE(show_scene(entry_scene));
    board_click = click_square_3d;
  }
  use_opening_library = false;
  soft_time_budget = 120;
  hard_time_budget = 150;
  max_search_depth = 3;
  Form1->Rflexionsurtempsadverse1->SetChecked(think_on_humans_time);
  install_clicks_at_poll();
}

// White's man on square picked up by a click made while the computer searched Black's move
// in the position of pieces; the computer's move is then played.
inline void pick_up_during_the_reply(std::initializer_list<std::pair<int, uint8_t>> pieces,
                                     int square) {
  set_position(pieces, kBlack);
  clicks_in_search.push_back({false, square, {}});
  computer_to_move = 1;
  request_pass();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(all_clicks_made());
  ASSERT_EQ(game_ply, 1);
  ASSERT_EQ(selected_piece, kWhiteMan);
  ASSERT_EQ(move_entry_path[0], square);
}

namespace entry_squares {
constexpr int kB8 = 1, kD8 = 2, kF8 = 3, kA7 = 5, kE7 = 7, kB6 = 9, kD6 = 10, kA5 = 13, kC5 = 14,
              kE5 = 15, kB4 = 17, kD4 = 18, kF4 = 19, kA3 = 21, kC3 = 22, kE3 = 23, kG3 = 24,
              kB2 = 25, kF2 = 27, kA1 = 29, kC1 = 30, kE1 = 31;
}

// The board of half-move ply in the record, squares 1..32 at [1..32].
inline std::vector<int> recorded_board(int ply) {
  std::vector<int> board(33, 0);
  for (int s = 1; s <= 32; ++s) board[s] = game_history[ply].squares[s - 1];
  return board;
}

// The outlines on both boards as the computer searches its reply to the human's move.
inline ClickInSearch outlines_when_the_reply_starts(std::string* seen) {
  return {false, 0, [seen] { *seen = outlined_squares(); }};
}

// The computer's last move keeps its outlines while the human picks up a piece.
inline void expect_the_computers_move_outlined() {
  EXPECT_EQ(outline_colour_2d(last_computer_to), kComputerToColour);
  EXPECT_EQ(outline_colour_2d(last_computer_from), kComputerFromColour);
  EXPECT_TRUE(marker_on_3d(last_computer_to));
  EXPECT_TRUE(marker_on_3d(last_computer_from));
}

// White's man c3 picked up while the computer searches Black's move, then moved to d4: with
// thinking on the human's time the second click stops that search.
// The piece on from is picked up at a poll of the computer's search and moved to to: at a poll
// of the search on the human's time, or without it once the reply is played. check_selection
// runs before that second click; outlines_at_reply gets the outlines seen as the reply starts.
inline void pick_up_and_move_around_the_reply(bool think_on_humans_time, int from, int to,
                                              const std::function<void()>& check_selection,
                                              std::string& outlines_at_reply) {
  outlines_at_reply = "not seen";
  clicks_in_search.push_back({false, from, {}});
  if (think_on_humans_time) clicks_in_search.push_back({true, to, check_selection});
  clicks_in_search.push_back(outlines_when_the_reply_starts(&outlines_at_reply));
  computer_to_move = 1;
  request_pass();
  ASSERT_TRUE(settle());
  if (!think_on_humans_time) {
    ASSERT_EQ(game_ply, 1);
    check_selection();
    board_click(to);
    ASSERT_TRUE(settle());
  }
  EXPECT_TRUE(all_clicks_made());
}

inline void plain_move_picked_up_while_the_computer_thinks(bool think_on_humans_time) {
  using namespace entry_squares;
  ASSERT_NO_FATAL_FAILURE(start_entry_game(think_on_humans_time));
  set_position({{kC3, kWhiteMan},
                {kA3, kWhiteMan},
                {kE3, kWhiteMan},
                {kG3, kWhiteMan},
                {kA1, kWhiteMan},
                {kC1, kWhiteMan},
                {kB8, kBlackMan},
                {kD8, kBlackMan},
                {kF8, kBlackMan}},
               kBlack);
  bool selection_checked = false;
  auto check_selection = [&selection_checked] {
    selection_checked = true;
    EXPECT_EQ(selected_piece, kWhiteMan);
    EXPECT_EQ(move_entry_path[0], kC3);
    EXPECT_EQ(square_marks[kB4], 1);
    EXPECT_EQ(square_marks[kD4], 1);
    EXPECT_EQ(outline_colour_2d(kC3), kSelectedColour);
    EXPECT_EQ(outline_colour_2d(kB4), kDestinationColour);
    EXPECT_EQ(outline_colour_2d(kD4), kDestinationColour);
    for (int s : {kC3, kB4, kD4}) EXPECT_TRUE(marker_on_3d(s)) << s;
    expect_the_computers_move_outlined();
    save_entry_grab("selected");
  };
  std::string outlines_at_reply;
  pick_up_and_move_around_the_reply(think_on_humans_time, kC3, kD4, check_selection,
                                    outlines_at_reply);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(selection_checked);
  ASSERT_GE(game_ply, 2);
  EXPECT_EQ(game_history[2].from, kC3);
  EXPECT_EQ(game_history[2].to, kD4);
  std::vector<int> expected = recorded_board(1);
  expected[kC3] = kEmpty;
  expected[kD4] = kWhiteMan;
  EXPECT_EQ(recorded_board(2), expected);
  // The human's move took every outline away; the reply's start those of the computer's move.
  EXPECT_EQ(outlines_at_reply, "");
  save_entry_grab("played");
  remove_clicks_at_poll();
}

// Ten pieces: a white man on e3 that takes d4 and then b6 (to a7) or d6 (to e7), both through
// c5; White's other captures (c1xa3 first) fill the root list, and Black must take elsewhere
// (g3xe1 or g3xe5).
inline void set_capture_position(int side) {
  using namespace entry_squares;
  set_position({{kE3, kWhiteMan},
                {kF2, kWhiteMan},
                {kF4, kWhiteMan},
                {kA5, kWhiteMan},
                {kC1, kWhiteMan},
                {kD4, kBlackMan},
                {kB6, kBlackMan},
                {kD6, kBlackMan},
                {kG3, kBlackMan},
                {kB2, kBlackMan}},
               side);
}

// The man on e3 of the capture position picked up while the computer searches Black's move,
// and completed on the final square chosen.
inline void capture_picked_up_while_the_computer_thinks(bool think_on_humans_time, int chosen) {
  using namespace entry_squares;
  ASSERT_TRUE(chosen == kA7 || chosen == kE7);
  ASSERT_NO_FATAL_FAILURE(start_entry_game(think_on_humans_time));
  set_capture_position(kBlack);
  bool selection_checked = false;
  auto check_selection = [&selection_checked] {
    selection_checked = true;
    EXPECT_EQ(selected_piece, kWhiteMan);
    EXPECT_EQ(move_entry_path[0], kE3);
    EXPECT_EQ(entry_steps, 1);
    EXPECT_EQ(move_entry_path[1], kC5);  // both captures go through c5
    EXPECT_EQ(square_marks[kA7], 100);
    EXPECT_EQ(square_marks[kE7], 100);
    EXPECT_EQ(outline_colour_2d(kE3), kSelectedColour);
    EXPECT_EQ(outline_colour_2d(kA7), kDestinationColour);
    EXPECT_EQ(outline_colour_2d(kE7), kDestinationColour);
    for (int s : {kE3, kA7, kE7}) EXPECT_TRUE(marker_on_3d(s)) << s;
    expect_the_computers_move_outlined();
    save_entry_grab("selected");
  };
  std::string outlines_at_reply;
  pick_up_and_move_around_the_reply(think_on_humans_time, kE3, chosen, check_selection,
                                    outlines_at_reply);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(selection_checked);
  ASSERT_GE(game_ply, 2);
  EXPECT_EQ(game_history[2].from, kE3);
  EXPECT_EQ(game_history[2].to, chosen);
  EXPECT_EQ(game_history[2].capture_count, 2);
  std::vector<int> expected = recorded_board(1);
  expected[kE3] = kEmpty;
  expected[kD4] = kEmpty;
  expected[chosen == kA7 ? kB6 : kD6] = kEmpty;
  expected[chosen] = kWhiteMan;
  EXPECT_EQ(recorded_board(2), expected);
  // The human's move took every outline away; the reply's start those of the computer's move.
  EXPECT_EQ(outlines_at_reply, "");
  save_entry_grab("played");
  remove_clicks_at_poll();
}
