// Game analysis: the walk back through the record with one search per position, the report
// lines of the analysis window and of the short list, and the end of an analysis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kPlyScores = 255;
// Scores of the report: a played move this much worse than the best one gets the mark.
constexpr int kMarkedLoss = 100;
// Both moves win (or lose) by force when their scores lie this far apart: no mark.
constexpr int kForcedSpread = 60000;
// The soft budget a learning session analyses with at least.
constexpr int32_t kSessionSoftBudget = 500;

extern int32_t report_start_ply;
extern uint8_t analysis_start_side;
extern int32_t analysis_ply;
extern uint8_t saved_ponder_check;
// The analysis score of each analysed position, by half-move, from the side to move's view.
extern int16_t ply_scores[kPlyScores];
// Report lines written by the last analysis (the note and the legend not counted).
extern int32_t report_line_count;
// The last analysis scored the record's last position, so ply_scores holds its value.
extern bool last_position_scored;

// The search of one position; think by default, tests put a fake in its place.
using AnalysisThink = int (*)(int side);
extern AnalysisThink analysis_think;

enum class ReportLanguage { French, Portuguese, Spanish, English };

// What one report line shows. Scores in 1/200 man: played is the value of the position after
// the played move from the opponent's view, best the score of the search.
struct ReportValues {
  int ply;
  int played_from, played_to;
  int played;
  int best_from, best_to;
  int best;
  int continuation[4];  // from and to squares of the second and third moves expected
};

// The played move is clearly worse than the best one, and not both forced wins or losses.
bool marks_better_move(int best, int played);
// The long line of the analysis window and the short line of the hidden list.
std::string long_report_line(ReportLanguage language, const ReportValues& values);
std::string short_report_line(ReportLanguage language, const ReportValues& values);
// The note and the legend of the report; Spanish and the others have the English ones.
std::string report_note(ReportLanguage language);
std::string report_legend(ReportLanguage language);

// The report's language from the checked language items.
ReportLanguage checked_report_language();
// The language of the note and the legend: Spanish has the English ones.
ReportLanguage checked_legend_language();

// The position at half-move p has a played move (the next snapshot's from square).
bool has_played_move(int p);

// The walk, run from the pass controller.
void analyse_game();
// The report lines of the window, without the note and the legend.
std::vector<std::string> report_lines();
