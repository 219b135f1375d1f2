/*
 * Checks that, once install_record_hooks has run, the engine's host functions read the session's
 * own state: the clock through a replaceable source, square names in the chosen naming, the ply,
 * side to move and recorded moves, and each side's clock total. The test then puts back the saved
 * engine_host and zeroes the globals it set, so later tests start from ply 0 and empty clocks.
 */
#include "playing/engine_hooks.h"

#include <gtest/gtest.h>

#include "boards/square_names.h"
#include "engine/host.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "record/clocks.h"

namespace {

int64_t fake_clock() {
  return 4242;
}

TEST(EngineHooks, TheEngineSeesTheSessionsClockNamesAndRecord) {
  // Kept so the hooks installed below can be undone at the end of the test.
  const EngineHost saved = engine_host;
  install_record_hooks();
  set_clock_source(fake_clock);
  EXPECT_EQ(host_clock_seconds(), 4242);
  set_clock_source(nullptr);

  use_square_names(square_names_numeric);
  EXPECT_EQ(host_square_name(22), "11");
  use_square_names(square_names_algebraic);
  EXPECT_EQ(host_square_name(22), "c3");

  game_ply = 3;
  side_to_move = 1;
  game_history[2].from = 11;
  game_history[2].to = 15;
  EXPECT_EQ(host_game_ply(), 3);
  EXPECT_EQ(host_side_to_move(), 1);
  int from = -1, to = -1;
  host_game_move(2, &from, &to);
  EXPECT_EQ(from, 11);
  EXPECT_EQ(to, 15);
  // A ply past the recorded history gives 0 for both squares rather than reading beyond it.
  host_game_move(300, &from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 0);
  set_clock_totals(30, 70);
  EXPECT_EQ(host_side_clock(0), 30);
  EXPECT_EQ(host_side_clock(1), 70);
  search_elapsed = 95;
  // 95 seconds of search split into 1 minute and 35 seconds; White's 30 is left alone.
  host_show_clock();  // Black to move: its clock follows the search
  EXPECT_EQ(black_clock, 95);
  EXPECT_EQ(black_clock_minutes, 1);
  EXPECT_EQ(black_clock_seconds, 35);
  EXPECT_EQ(white_clock, 30);
  // While pondering, showing the clock leaves Black's 95 unchanged although the search has reached
  // 500.
  pondering = true;
  search_elapsed = 500;
  host_show_clock();
  EXPECT_EQ(black_clock, 95);
  pondering = false;
  game_ply = 0;
  side_to_move = 0;
  set_clock_totals(0, 0);
  engine_host = saved;
}

}  // namespace
