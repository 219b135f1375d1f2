/*
 * Tests the game analysis: the better-move mark, the report lines in each language, and whole
 * walks over recorded games, mostly driven by the scripted search of analysis_fixture.h.
 * ScriptedAnalysis records six half-moves and scripts each position's search. The tests then check
 * the report window's lines, the short lines on the main window, the scores kept per half-move and
 * the menu states after the walk. Other tests cover saving and printing the report, stopping or
 * interrupting the walk, ending it, a walk asked for during pondering, and a run with the real
 * engine.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "analysis_fixture.h"
#include "playing/navigation.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"
#include "windows/analysis_form.h"

namespace {

TEST(AnalysisLines, BetterMoveMark) {
  struct Case {
    int best, played;
    bool marked;
  };
  // The cases expect a mark when |best + played| is over 100, except for 31000 and -30000, where
  // both are forced wins.
  const Case cases[] = {
      {40, 60, false},         // |40 + 60| = 100 is not more than 100
      {41, 60, true},          // one unit more
      {-60, 60, false},        // the played move is the best move
      {31000, -30000, false},  // both win by force
      {-7, -32000, true},      // the played move loses at once
      {-32000, 32000, false},  // spread of 64000
  };
  for (const Case& c : cases)
    EXPECT_EQ(marks_better_move(c.best, c.played), c.marked) << c.best << " " << c.played;
}

TEST(AnalysisLines, FormsByLanguage) {
  // Numeric names count from Black's side: square 9 is "24".
  use_square_names(square_names_numeric);
  // Black's move at half-move 3, played score -(-61)/2 = 30, best -15 / 2 = -7 (toward zero).
  const ReportValues v{3, 9, 13, -61, 10, 14, -15, {22, 18, 5, 9}};
  struct Case {
    ReportLanguage language;
    const char* long_line;
    const char* short_line;
  };
  const Case cases[] = {
      {ReportLanguage::French, " 2 Noir : joué : 24-20; score : 30; meilleur : 23-19; score : -7",
       " 2 Noirs : 24-20; score: 30 ; meilleur: 23-19; score: -7"},
      {ReportLanguage::Portuguese,
       " 2 Pretas : jogou : 24-20; valor : 30; melhor : 23-19; valor : -7",
       " 2 Pretas : 24-20; valor : 30; melhor : 23-19; valor : -7"},
      {ReportLanguage::Spanish,
       " 2 Negras : jogou : 24-20; Puntuación : 30; melhor : 23-19; valor : -7",
       " 2 Negras : 24-20; Puntuación : 30; melhor : 23-19; valor : -7"},
      {ReportLanguage::English, " 2 Black : played : 24-20; score : 30; best : 23-19; score : -7",
       " 2 Black : 24-20; score : 30 ; best : 23-19; score : -7"},
  };
  for (const Case& c : cases) {
    // Names the failing case by its expected long line.
    SCOPED_TRACE(c.long_line);
    EXPECT_EQ(long_report_line(c.language, v), c.long_line);
    EXPECT_EQ(short_report_line(c.language, v), c.short_line);
  }
  // White's values are halved the same way: played 300 shows as -150 and best 100 as 50. Only the
  // long line carries the continuation {9, 13, 18, 9} in numeric names.
  const ReportValues white{0, 22, 18, 300, 23, 19, 100, {9, 13, 18, 9}};
  EXPECT_EQ(long_report_line(ReportLanguage::French, white),
            "* 1 Blanc: joué : 11-15; score : -150; meilleur : 10-14; score : 50"
            " ->( 24-20 15-24 ....)");
  EXPECT_EQ(short_report_line(ReportLanguage::English, white),
            "* 1 White : 11-15; score : -150 ; best : 10-14; score : 50");
  use_square_names(square_names_algebraic);
}

// Choosing Spanish for the report keeps the legend in English; a later French choice moves the
// legend to French.
TEST(AnalysisLines, SpanishLinesWithTheEnglishLegend) {
  start_quick_game();
  Form1->Espanol1Click();
  EXPECT_EQ(checked_report_language(), ReportLanguage::Spanish);
  EXPECT_EQ(checked_legend_language(), ReportLanguage::English);
  Form1->Franais1Click();
  EXPECT_EQ(checked_legend_language(), ReportLanguage::French);
}

// A game of six half-moves analysed with a scripted search, in English.
class ScriptedAnalysis : public ::testing::Test {
 protected:
  void SetUp() override {
    start_quick_game();
    Form1->English1Click();
    ASSERT_TRUE(record_game(6));
    analysis_think = scripted_think;
    auto& s = search_script().by_ply;
    // The walk goes from half-move 6 down to 0. Position 6 has no legal move and 4 has a single
    // one. At 3 and 0 the best move is the played one; at 1, 2 and 5 it is another move.
    s[6] = {ScriptedSearch::NoMove};
    s[5] = {ScriptedSearch::Searched, -7, false};
    s[4] = {ScriptedSearch::SingleMove};
    s[3] = {ScriptedSearch::Searched, 60, true};
    s[2] = {ScriptedSearch::Searched, -30000, false};
    s[1] = {ScriptedSearch::Searched, 31000, false};
    s[0] = {ScriptedSearch::Searched, 20, true};
  }
  // The best move the script chose in the position of half-move p, as "from-to".
  static std::string played(int p) {
    // Reads the move that led from half-move p to p + 1 in the record.
    return sq(game_history[p + 1].from) + "-" + sq(game_history[p + 1].to);
  }
};

TEST_F(ScriptedAnalysis, ReportLinesScoresAndMarks) {
  std::vector<std::string> played_moves;
  for (int p = 0; p < 6; ++p) played_moves.push_back(played(p));
  ASSERT_TRUE(analyse_from_menu());
  // Half-move 6 is searched twice, then each earlier position once, from last to first.
  EXPECT_EQ(search_script().searched_plies, (std::vector<int>{6, 6, 5, 4, 3, 2, 1, 0}));
  const std::string cont = " ->( " + sq(9) + "-" + sq(13) + " " + sq(22) + "-" + sq(18) + " ....)";
  const std::vector<std::string>& lines = Form4->ListBox1->Items().lines();
  ASSERT_EQ(lines.size(), 8u);
  // Best moves other than the played one are the script's; only their score is checked there.
  auto starts = [](const std::string& line, const std::string& head) {
    return line.compare(0, head.size(), head) == 0;
  };
  // The score of half-move 0, 20, is halved to 10. The best move is the played one, so both scores
  // match and there is no mark.
  EXPECT_EQ(lines[0], " 1 White : played : " + played_moves[0] +
                          "; score : 10; best : " + played_moves[0] + "; score : 10");
  // Black's played move is scored from the next position's -30000, negated and halved to 15000.
  // The best move's 31000 halves to 15500, and the two forced wins leave no mark.
  EXPECT_TRUE(
      starts(lines[1], " 1 Black : played : " + played_moves[1] + "; score : 15000; best : "))
      << lines[1];
  EXPECT_NE(lines[1].find("; score : 15500"), std::string::npos) << lines[1];
  // The played move gets -30 from half-move 3's 60, negated and halved. The best move's -30000
  // halves to -15000, which draws the mark.
  EXPECT_TRUE(
      starts(lines[2], "* 2 White : played : " + played_moves[2] + "; score : -30; best : "))
      << lines[2];
  EXPECT_NE(lines[2].find("; score : -15000" + cont), std::string::npos) << lines[2];
  // Half-move 3's 60 halves to 30 for both moves.
  EXPECT_EQ(lines[3], " 2 Black : played : " + played_moves[3] +
                          "; score : 30; best : " + played_moves[3] + "; score : 30");
  // One legal move: the best move is the played one, its score the next position's negated.
  EXPECT_EQ(lines[4], " 3 White : played : " + played_moves[4] +
                          "; score :  3; best : " + played_moves[4] + "; score :  3");
  // The position after the move has no legal move: -32000 for the side to move there.
  EXPECT_TRUE(
      starts(lines[5], "* 3 Black : played : " + played_moves[5] + "; score : 16000; best : "))
      << lines[5];
  EXPECT_NE(lines[5].find("; score : -3" + cont), std::string::npos) << lines[5];
  // After the six report lines come the legend and the note.
  EXPECT_EQ(lines[6], report_legend(ReportLanguage::English));
  EXPECT_EQ(lines[7], report_note(ReportLanguage::English));

  // The main window's short list holds the six report lines only.
  const std::vector<std::string>& short_lines = Form1->ListBox6->Items().lines();
  ASSERT_EQ(short_lines.size(), 6u);
  EXPECT_EQ(short_lines[3], " 2 Black : " + played_moves[3] +
                                "; score : 30 ; best : " + played_moves[3] + "; score : 30");
  EXPECT_EQ(short_lines[2].rfind("* 2 White : ", 0), 0u);

  // ply_scores keep unhalved scores. Half-move 4, the single move, stores 7 (half-move 5's -7
  // negated), and 6 stores -32000.
  const int16_t expected_scores[7] = {20, 31000, -30000, 60, 7, -7, -32000};
  for (int p = 0; p <= 6; ++p) EXPECT_EQ(ply_scores[p], expected_scores[p]) << p;
  EXPECT_TRUE(last_position_scored);
  EXPECT_FALSE(analysis_running);
  // After the walk the game shows its last half-move again.
  EXPECT_EQ(game_ply, game_length);  // the game as it was on show before the walk
  EXPECT_TRUE(Form4->Visible());
  EXPECT_FALSE(Form1->Dbuteruneanalyse1->Enabled());
  EXPECT_TRUE(Form1->Terminerlanalyse1->Enabled());
}

TEST_F(ScriptedAnalysis, SaveAndPrintWriteTheReportLinesOnly) {
  set_player_name(white_name, "Ana");
  set_player_name(black_name, "Bob");
  ASSERT_TRUE(record_game(6));
  ASSERT_TRUE(analyse_from_menu());
  const std::vector<std::string> lines = Form4->ListBox1->Items().lines();
  const std::string path = test_path("analysis_report.txt");
  std::filesystem::remove(path);
  platform_test::reset();
  platform_test::answer_dialog(path);
  Form4->BitBtn2->Click();
  ASSERT_EQ(platform_test::shown_dialogs().size(), 1u);
  EXPECT_EQ(platform_test::shown_dialogs()[0].default_ext, "txt");
  EXPECT_EQ(platform_test::shown_dialogs()[0].file_name, "*.txt");
  std::string expected;
  // The saved file holds the six report lines only, each ended by CRLF. A cancelled dialog below
  // leaves it as it was.
  for (int i = 0; i < 6; ++i) expected += lines[i] + "\r\n";
  EXPECT_EQ(read_bytes(path), expected);

  platform_test::cancel_dialog();
  Form4->BitBtn2->Click();
  EXPECT_EQ(read_bytes(path), expected);

  platform_test::set_print_file(test_path("analysis_report.pdf"));
  platform_test::answer_dialog();
  Form4->BitBtn3->Click();
  // The printout starts with three blank lines, then the two names 25 blanks apart, the legend,
  // and the report lines.
  std::vector<std::string> printed{"", "", "", "Ana" + std::string(25, ' ') + "Bob",
                                   report_legend(ReportLanguage::English)};
  for (int i = 0; i < 6; ++i) printed.push_back(lines[i]);
  EXPECT_EQ(platform_test::printed_lines(), printed);
}

TEST_F(ScriptedAnalysis, UnwritableReportFileShowsTheErrorBox) {
  ASSERT_TRUE(analyse_from_menu());
  platform_test::reset();
  platform_test::answer_dialog(test_path("no such folder/report.txt"));
  Form4->BitBtn2->Click();
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  // A path in a folder that does not exist gives one error box naming the file, captioned
  // "Erreur".
  EXPECT_EQ(platform_test::shown_messages()[0].text, "Impossible d'écrire le fichier report.txt");
  EXPECT_EQ(platform_test::shown_messages()[0].caption, "Erreur");
}

TEST_F(ScriptedAnalysis, CommandThatChangesTheGameEndsTheWalkAndRunsAfterIt) {
  bool ran = false;
  bool ran_during_walk = true;
  search_script().during_ply = 4;
  // A game command issued inside the search at half-move 4 waits until the walk is over, and the
  // walk stops after that search.
  search_script().during_search = [&] {
    run_game_command([&] {
      ran = true;
      ran_during_walk = analysis_running;
    });
  };
  ASSERT_TRUE(analyse_from_menu());
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ran_during_walk);
  EXPECT_EQ(search_script().searched_plies, (std::vector<int>{6, 6, 5, 4}));
  EXPECT_EQ(report_line_count, 1);  // the interrupted position is not reported
  // One report line plus the two closing lines; the interrupted position adds none.
  EXPECT_EQ(Form4->ListBox1->Items().Count(), 3);
  EXPECT_TRUE(last_position_scored);
}

// Suivant raises stop_search for the current position only; the walk still covers every position
// and reports six lines.
TEST_F(ScriptedAnalysis, SuivantStopsOnlyTheSearchOfThePosition) {
  search_script().during_ply = 3;
  bool raised = false;
  search_script().during_search = [&] {
    Form4->BitBtn1->Click();
    raised = stop_search;
  };
  ASSERT_TRUE(analyse_from_menu());
  EXPECT_TRUE(raised);
  EXPECT_EQ(search_script().searched_plies, (std::vector<int>{6, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(report_line_count, 6);
}

TEST_F(ScriptedAnalysis, EndingTheAnalysisAsksWhetherToLearn) {
  Form1->Rflexionsurtempsadverse1->SetChecked(true);
  ASSERT_TRUE(analyse_from_menu());
  EXPECT_FALSE(Form1->Rflexionsurtempsadverse1->Checked());
  // The report shows the start; the side of the first move gets the move, the computer the other.
  skip_pondering = 1;
  Form4->BitBtn4->Click();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(Form4->Visible());
  EXPECT_TRUE(Form1->Learn->Visible());
  EXPECT_TRUE(Form1->Rflexionsurtempsadverse1->Checked());
  EXPECT_TRUE(Form1->Dbuteruneanalyse1->Enabled());
  EXPECT_FALSE(Form1->Arrtercettephase1->Enabled());
  EXPECT_FALSE(Form1->Terminerlanalyse1->Enabled());
  EXPECT_EQ(side_to_move, kWhite);
  EXPECT_EQ(computer_plays_black, 1);
  Form1->Learn_no->Click();
  EXPECT_FALSE(Form1->Learn->Visible());
}

// From the start position there is nothing to walk: no search runs and the report window stays
// hidden.
TEST_F(ScriptedAnalysis, NothingToAnalyseAtTheStart) {
  go_to_start_body(window_move_lines());
  ASSERT_TRUE(analyse_from_menu());
  EXPECT_TRUE(search_script().searched_plies.empty());
  EXPECT_FALSE(Form4->Visible());
  EXPECT_TRUE(Form1->Dbuteruneanalyse1->Enabled());
}

TEST(Analysis, AskedForWhileThinkingOnTheHumansTimeRunsAfterThatSearch) {
  start_quick_game();
  ASSERT_TRUE(record_game(4));
  analysis_think = scripted_think;
  Form1->Rflexionsurtempsadverse1->SetChecked(true);
  skip_pondering = 0;
  bool asked_while_pondering = false;
  bool walked_inside_the_poll = true;
  // The menu is chosen at a poll of the search on the human's time.
  QTimer::singleShot(300, [&] {
    asked_while_pondering = pondering && engine_busy();
    Form1->Dbuteruneanalyse1->Click();
    walked_inside_the_poll = !search_script().searched_plies.empty();
  });
  request_pass();
  ASSERT_TRUE(run_until([] { return report_line_count == 4; }, 60000));
  EXPECT_TRUE(asked_while_pondering);
  EXPECT_FALSE(walked_inside_the_poll);
  EXPECT_EQ(search_script().searched_plies, (std::vector<int>{4, 4, 3, 2, 1, 0}));
  EXPECT_FALSE(Form1->Rflexionsurtempsadverse1->Checked());
}

TEST(Analysis, GameEndedByTheLastCaptureStartsAtTheCapture) {
  start_quick_game();
  Form1->English1Click();
  // White's man on c3 must take the last black man.
  set_position({{22, kWhiteMan}, {18, kBlackMan}}, kWhite);
  ASSERT_GT(generate_root_moves(kWhite), 0);
  ASSERT_NE(move_lists[1][0].count, 0);
  ASSERT_TRUE(record_game(1));
  ASSERT_EQ(piece_counts[kBlackMan] + piece_counts[kBlackKing], 0);
  analysis_think = scripted_think;
  search_script().by_ply[0] = {ScriptedSearch::Searched, 400, true};
  ASSERT_TRUE(analyse_from_menu());
  // The single position is searched twice. ply_scores[1] is -32000 because Black has no move after
  // the capture.
  EXPECT_EQ(search_script().searched_plies, (std::vector<int>{0, 0}));
  ASSERT_EQ(report_line_count, 1);
  // The first position of a walk has no next position to score the played move: 0, so "*".
  EXPECT_EQ(Form4->ListBox1->Items()[0].rfind("* 1 White : played : " + sq(22) + "-", 0), 0u)
      << Form4->ListBox1->Items()[0];
  EXPECT_EQ(ply_scores[1], -32000);
  EXPECT_EQ(ply_scores[0], 400);
  EXPECT_TRUE(last_position_scored);
}

TEST(Analysis, RealEngineAtALowBudget) {
  start_quick_game();
  Form1->Franais1Click();
  use_opening_library = false;
  max_search_depth = 3;
  ASSERT_TRUE(record_game(8));
  ASSERT_TRUE(analyse_from_menu());
  ASSERT_EQ(report_line_count, 8);
  const std::vector<std::string>& lines = Form4->ListBox1->Items().lines();
  for (int p = 0; p < 8; ++p) {
    std::string line = lines[p];
    // The better-move mark is dropped before comparing the head.
    if (!line.empty() && line[0] == '*') line.erase(0, 1);
    // The move number is padded to two characters; French writes "Blanc:" without a blank and
    // "Noir :" with one.
    std::string head = p / 2 + 1 < 10 ? " " : "";
    head += std::to_string(p / 2 + 1);
    head += p % 2 == 0 ? " Blanc: joué : " : " Noir : joué : ";
    head += sq(game_history[p + 1].from) + "-" + sq(game_history[p + 1].to);
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
  }
  EXPECT_EQ(lines[8], report_legend(ReportLanguage::French));
  EXPECT_TRUE(last_position_scored);
  EXPECT_FALSE(analysis_running);
  // The walk over, the game is on show again as it was: its last position, the list on its line.
  EXPECT_EQ(game_ply, 8);
  EXPECT_EQ(std::memcmp(shown_board + 1, game_history[8].squares, kSquares), 0);
  // Half-move 8 is Black's fourth move, so its line is index 3.
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 3);
  // Saves a picture of the report window into the test folder.
  Form4->client()->grab().save(QString::fromStdString(test_path("analysis_window.png")));
}

}  // namespace
