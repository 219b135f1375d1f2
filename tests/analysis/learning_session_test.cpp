/*
 * Tests when a finished game is learned and what learning stores. A pure threshold check on length
 * and material comes first. Then a recorded game is analysed, "Learn" is accepted, the file is
 * saved and is loaded back into an empty table to be probed. A load that fails must keep the
 * table. The last tests check the menu states of a learning session, its refusal during a match,
 * and how one session game follows another.
 */
#include "analysis/learning_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "analysis_fixture.h"
#include "engine/learning_table.h"
#include "engine/make_move.h"
#include "playing/navigation.h"
#include "support/board_setup.h"
#include "support/test_folder.h"
#include "windows/analysis_form.h"

namespace {

// At 21 half-moves the result turns on the material each side has left, counted as the case
// comments count it; at 20 it is false whatever the material.
TEST(Learning, ThresholdOfLengthAndMaterial) {
  struct Case {
    int plies, white_men, white_kings, black_men, black_kings;
    bool learned;
  };
  const Case cases[] = {
      {21, 4, 0, 3, 1, true},   // 12 against 10
      {21, 4, 0, 3, 0, false},  // 12 against 9
      {21, 3, 1, 4, 0, true},   // 10 against 12
      {21, 3, 0, 4, 0, false},  // 9 against 12
      {20, 4, 0, 4, 0, false},  // a game of 20 half-moves is never learned
      {22, 0, 1, 0, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game_is_learnable(c.plies, c.white_men, c.white_kings, c.black_men, c.black_kings),
              c.learned)
        << c.plies << " " << c.white_men << c.white_kings << c.black_men << c.black_kings;
}

// A record of `plies` half-moves that all show the start position: White's men move from c3,
// Black's from square 9, so the material stays even.
void record_even_game(int plies) {
  set_up_start_board();
  // The displayed board must match the search board, or the analysis would start from another
  // position.
  std::memcpy(shown_board, search_board, sizeof shown_board);
  side_to_move = kWhite;
  game_ply = 0;
  game_length = 0;
  last_move_from = last_move_to = 0;
  // Snapshot for half-move 0; each later snapshot changes only the last-move markers, since the
  // pieces never move.
  store_history_snapshot();
  for (int p = 1; p <= plies; ++p) {
    game_ply = static_cast<uint8_t>(p);
    game_length = p;
    last_move_from = p % 2 == 1 ? 22 : 9;
    last_move_to = p % 2 == 1 ? 18 : 13;
    store_history_snapshot();
  }
  // The side to move follows the parity of the ply count, so an odd record ends with the other
  // side to move.
  side_to_move = static_cast<uint8_t>(plies % 2);
  final_side_to_move = side_to_move;
  rebuild_move_list();
  Form1->placer_pions();
}

class LearningAfterAnalysis : public ::testing::Test {
 protected:
  // scripted_think replaces the real search, so scores come from search_script(); each test gets
  // an empty folder for its files.
  void SetUp() override {
    start_quick_game();
    analysis_think = scripted_think;
    folder_ = fresh_test_folder().string();
  }
  // BitBtn4 ends the analysis and the Learn panel must then appear; reset clears the recorded
  // dialogs, so later counts cover only the test's own clicks.
  void analyse_and_end() {
    ASSERT_TRUE(analyse_from_menu());
    skip_pondering = 1;
    Form4->BitBtn4->Click();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(Form1->Learn->Visible());
    platform_test::reset();
  }
  std::string folder_;
};

TEST_F(LearningAfterAnalysis, LearnedPositionIsFoundAgainFromTheFile) {
  record_even_game(22);
  // The final position gets a searched score of 150, which is the value the probe must find after
  // the reload.
  search_script().by_ply[22] = {ScriptedSearch::Searched, 150, false};
  ASSERT_NO_FATAL_FAILURE(analyse_and_end());
  const std::string file = folder_ + "/learned.dal";
  platform_test::answer_dialog(file);
  Form1->Learn_yes->Click();
  EXPECT_FALSE(Form1->Learn->Visible());
  ASSERT_EQ(platform_test::shown_dialogs().size(), 1u);
  const platform_test::ShownDialog& d = platform_test::shown_dialogs()[0];
  EXPECT_EQ(d.kind, "save");
  EXPECT_EQ(d.filter, "parameters (*.dal)|*.DAL| ");
  EXPECT_EQ(d.default_ext, "dal");
  EXPECT_EQ(d.file_name, "*.dal");
  EXPECT_EQ(d.initial_dir, program_path("Parametres"));
  EXPECT_EQ(game_ply, 22);
  // The saved file has a fixed size, however many entries the table holds.
  ASSERT_EQ(std::filesystem::file_size(file), static_cast<uintmax_t>(kLearningFileSize));

  // "Charger des leçons" into an empty table, then the search's probe of the final position.
  alloc_learning_table();
  platform_test::answer_dialog(file);
  Form1->Chargerdesleons1->Click();
  ASSERT_TRUE(settle());
  set_up_start_board();
  compute_hash_keys();
  EXPECT_EQ(probe_learning_table(), nullptr);  // Black to move: another slot
  // The entry sits under the key one above the start board's, as the failed probe just before it
  // shows.
  position_key = static_cast<int32_t>(static_cast<uint32_t>(position_key) + 1);
  const LearningEntry* entry = probe_learning_table();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->value, 150);
}

TEST_F(LearningAfterAnalysis, ShortGameOrUncoveredEndIsNotLearned) {
  struct Case {
    int plies;
    int analysed_from;  // the half-move on show when the analysis starts
    bool asked;
  };
  // The cases are: a 21-ply game analysed at its end (asked), a 20-ply game that is too short, and
  // a 22-ply game analysed from half-move 10 that does not reach the end.
  const Case cases[] = {{21, 21, true}, {20, 20, false}, {22, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.plies << " half-moves, analysed from " << c.analysed_from);
    record_even_game(c.plies);
    // 999 is a marker: an analysis that does not reach the last position must reset its score to
    // 0.
    ply_scores[c.plies] = 999;
    game_ply = static_cast<uint8_t>(c.analysed_from);
    // Restoring the snapshot at analysed_from makes the analysis start from that half-move.
    restore_history_snapshot();
    std::memcpy(shown_board, search_board, sizeof shown_board);
    ASSERT_NO_FATAL_FAILURE(analyse_and_end());
    EXPECT_EQ(last_position_scored, c.plies == c.analysed_from) << c.plies;
    if (c.plies != c.analysed_from) {
      EXPECT_EQ(ply_scores[c.plies], 0);
    }
    // Any save dialog that appears is cancelled, so no file is written; only the count of dialogs
    // shown matters.
    platform_test::cancel_dialog();
    Form1->Learn_yes->Click();
    EXPECT_EQ(platform_test::shown_dialogs().size(), c.asked ? 1u : 0u) << c.plies;
  }
}

TEST(LearningFiles, UnreadableLearningFileKeepsTheTable) {
  start_quick_game();
  alloc_learning_table();
  set_up_start_board();
  compute_hash_keys();
  // This entry for the start position, with value 77, must still be there after the failed load.
  learning_table[learning_slot(position_key)] = {static_cast<uint32_t>(position_lock), 77, {}};
  const std::string file = test_path("short_learning.dal");
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // Five bytes, far fewer than kLearningFileSize, so the load must reject the file.
    std::fputs("short", f);
    std::fclose(f);
  }
  platform_test::reset();
  platform_test::answer_dialog(file);
  Form1->Chargerdesleons1->Click();
  ASSERT_TRUE(settle());
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_EQ(platform_test::shown_messages()[0].caption, "Erreur");
  ASSERT_NE(probe_learning_table(), nullptr);
  EXPECT_EQ(probe_learning_table()->value, 77);
}

TEST(LearningSession, StartAndStopSetTheModes) {
  start_quick_game();
  // The 5 shows that starting a session replaces the budget; the stop leaves the session value in
  // place.
  soft_time_budget = 5;
  Form1->Lancerunesession1->Click();
  EXPECT_EQ(learning_session, 1);
  EXPECT_EQ(soft_time_budget, kSessionSoftBudget);
  EXPECT_TRUE(Form1->Ordinateurcontreordinateur1->Checked());
  EXPECT_FALSE(Form1->Humaincontrehumain1->Checked());
  EXPECT_TRUE(Form1->Arrterlasession1->Enabled());
  EXPECT_FALSE(Form1->Lancerunesession1->Enabled());
  Form1->Arrterlasession1->Click();
  EXPECT_EQ(learning_session, 0);
  EXPECT_FALSE(Form1->Ordinateurcontreordinateur1->Checked());
  EXPECT_FALSE(Form1->Arrterlasession1->Enabled());
  EXPECT_TRUE(Form1->Lancerunesession1->Enabled());
  EXPECT_EQ(soft_time_budget, kSessionSoftBudget);
}

TEST(LearningSession, NotDuringARatedMatch) {
  start_quick_game();
  match_state = 1;
  request_pass();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(Form1->Lancerunesession1->Enabled());
  // The handler is called directly, past the disabled menu item, so the guard inside it is what
  // keeps the session off.
  Form1->Lancerunesession1Click();
  EXPECT_EQ(learning_session, 0);
  EXPECT_FALSE(Form1->Ordinateurcontreordinateur1->Checked());
}

// The first game is one capture; its analysis is followed by a new game from the start, which
// "Arrêter la session" leaves to go on without a computer on both sides.
TEST(LearningSession, GamesFollowEachOtherUntilStopped) {
  ASSERT_TRUE(learning_session_into_its_second_game());
  EXPECT_EQ(learning_session, 1);
  EXPECT_FALSE(Form1->fin_de_parties->Visible());
  EXPECT_FALSE(Form4->Visible());
  EXPECT_TRUE(Form1->Ordinateurcontreordinateur1->Checked());
  // The first game was one half-move: analysed, not learned.
  EXPECT_TRUE(platform_test::shown_dialogs().empty());
  EXPECT_EQ(ply_scores[1], -32000);
  set_up_start_board();
  // The new game's first snapshot must be the start board, compared against the search board from
  // index 1 over kSquares bytes.
  EXPECT_EQ(std::memcmp(game_history[0].squares, search_board + 1, kSquares), 0);

  Form1->Arrterlasession1->Click();
  // The long timeout leaves time for the running game and its analysis to stop.
  ASSERT_TRUE(settle(120000));
  EXPECT_EQ(learning_session, 0);
  EXPECT_FALSE(Form1->Ordinateurcontreordinateur1->Checked());
  EXPECT_TRUE(Form1->Lancerunesession1->Enabled());
  EXPECT_FALSE(analysis_running);
  EXPECT_EQ(report_line_count, 1);
  EXPECT_GE(game_ply, 4);
  save_window_grab("learning_session_stopped");
}

}  // namespace
