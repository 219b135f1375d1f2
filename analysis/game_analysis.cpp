/*
 * Analyses a game by walking back from the shown position to the first one, searching each
 * position once and writing one report line per played move into the analysis window and the short
 * list. analyse_game prepares the shared state and runs a first search, then walk_back steps
 * game_ply down, comparing the engine's best move with the move the next record snapshot holds.
 * Scores found on the way go into ply_scores, which the learning step reads. fin_analyse clears
 * analysis_running to stop the loop and queues finish_analysis; in a learning session the end of
 * the walk learns the game and starts the next one.
 */
#include "analysis/game_analysis.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/learning_session.h"
#include "boards/square_names.h"
#include "engine/board.h"
#include "engine/move_ordering.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "platform/menus.h"
#include "platform/viewers.h"
#include "playing/computer_move.h"
#include "playing/game_loop.h"
#include "playing/move_entry.h"
#include "record/clocks.h"
#include "record/game_record.h"
#include "windows/analysis_form.h"
#include "windows/main_form.h"

// Half-move at which the last analysis's walk started.
int32_t report_start_ply;
uint8_t analysis_start_side;
int32_t analysis_ply;
// The pondering item's checked state before the analysis, put back by fin_analyse.
uint8_t saved_ponder_check;
int16_t ply_scores[kPlyScores];
int32_t report_line_count;
bool last_position_scored;
AnalysisThink analysis_think = think;

namespace {

// The two formats of one line style; an even ply takes the White one, an odd ply the Black one.
struct LineFormats {
  const char* white;
  const char* black;
};

LineFormats long_formats(ReportLanguage language) {
  switch (language) {
    case ReportLanguage::French:
      return {"%2d Blanc: joué : %s-%s; score : %2d; meilleur : %s-%s; score : %2d",
              "%2d Noir : joué : %s-%s; score : %2d; meilleur : %s-%s; score : %2d"};
    case ReportLanguage::Portuguese:
      return {"%2d Brancas: jogou : %s-%s; valor : %2d; melhor : %s-%s; valor : %2d",
              "%2d Pretas : jogou : %s-%s; valor : %2d; melhor : %s-%s; valor : %2d"};
    case ReportLanguage::Spanish:
      return {"%2d Blancas: jogou : %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d",
              "%2d Negras : jogou : %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d"};
    case ReportLanguage::English:
      break;
  }
  return {"%2d White : played : %s-%s; score : %2d; best : %s-%s; score : %2d",
          "%2d Black : played : %s-%s; score : %2d; best : %s-%s; score : %2d"};
}

LineFormats short_formats(ReportLanguage language) {
  switch (language) {
    case ReportLanguage::French:
      return {"%2d Blancs: %s-%s; score: %2d ; meilleur: %s-%s; score: %2d",
              "%2d Noirs : %s-%s; score: %2d ; meilleur: %s-%s; score: %2d"};
    case ReportLanguage::Portuguese:
      return {"%2d Brancas: %s-%s; valor : %2d; melhor : %s-%s; valor : %2d",
              "%2d Pretas : %s-%s; valor : %2d; melhor : %s-%s; valor : %2d"};
    case ReportLanguage::Spanish:
      return {"%2d Blancas: %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d",
              "%2d Negras : %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d"};
    case ReportLanguage::English:
      break;
  }
  return {"%2d White : %s-%s; score : %2d ; best : %s-%s; score : %2d",
          "%2d Black : %s-%s; score : %2d ; best : %s-%s; score : %2d"};
}

// Square numbers outside 0..32 are shown with the name of square 0 rather than being used as
// indexes.
const char* name_of(int square) {
  return square >= 0 && square <= 32 ? square_names[square] : square_names[0];
}

// Move number is ply/2+1, so ply 4 gives 3; the played score is negated and halved, the best score
// halved: played 200 and best 300 show as -100 and 150. Text beyond 255 characters is cut off.
std::string format_line(const LineFormats& formats, const ReportValues& v) {
  char text[256];
  std::snprintf(text, sizeof text, v.ply % 2 == 0 ? formats.white : formats.black, v.ply / 2 + 1,
                name_of(v.played_from), name_of(v.played_to), -v.played / 2, name_of(v.best_from),
                name_of(v.best_to), v.best / 2);
  return text;
}

// The record's snapshot at game_ply on both boards, shown, with its line in the move list.
void show_record_position() {
  restore_history_snapshot();
  search_board[0] = kOffBoard;
  std::memcpy(shown_board, search_board, sizeof(Board));
  Form1->placer_pions();
  // Without a move list only the board is redrawn.
  if (MoveLines* lines = window_move_lines()) lines->select(line_of_ply(game_ply));
}

// The game as it was on show before the walk: half-move ply, side to move side.
void show_game_again(int ply, uint8_t side) {
  game_ply = static_cast<uint8_t>(ply);
  side_to_move = side;
  reset_move_entry();
  show_record_position();
  count_pieces();
  show_clocks();
}

// The legend goes above the note, and every later analysis line is inserted above both, so the two
// stay at the bottom and report_lines can take the first report_line_count lines.
void write_analysis_legend() {
  const ReportLanguage language = checked_legend_language();
  TStrings& lines = Form4->ListBox1->Items();
  lines.Add(report_note(language));
  lines.Insert(0, report_legend(language));
}

// The lines of the position at game_ply, at the top of both lists.
void write_analysis_line(int played, int best_from, int best_to) {
  // The record's last position has no played move and gets no line.
  if (!has_played_move(game_ply)) return;
  const HistorySnapshot& next = game_history[game_ply + 1];
  // best is the score of the search just run; continuation entries the principal variation does
  // not reach stay zero and show as square 0's name.
  ReportValues v{game_ply, next.from, next.to, played, best_from, best_to, last_score, {}};
  // The second and third moves of the principal variation, as far as it goes.
  for (int k = 0; k < 2 && pv_table[1][2 + k].from != 0; ++k) {
    v.continuation[2 * k] = pv_table[1][2 + k].from;
    v.continuation[2 * k + 1] = pv_table[1][2 + k].to;
  }
  const ReportLanguage language = checked_report_language();
  // Inserted at the top: since the walk goes backwards, the earliest move ends up first.
  Form4->ListBox1->Items().Insert(0, long_report_line(language, v));
  Form1->ListBox6->Items().Insert(0, short_report_line(language, v));
  ++report_line_count;
}

// One search; true unless a command that changes the game waits, which ends the walk.
bool search_position(int* result) {
  {
    BusyScope busy;
    *result = analysis_think(side_to_move);
  }
  // Cleared after every search, whatever ended it.
  abandon_search = false;
  return !game_command_waiting();
}

// Starting is possible only outside a walk; stopping and finishing only during one.
void set_analysis_menus(bool walking) {
  TForm1& f = *Form1;
  f.Dbuteruneanalyse1->SetEnabled(!walking);
  f.Arrtercettephase1->SetEnabled(walking);
  f.Terminerlanalyse1->SetEnabled(walking);
}

// A game ended by the capture of the last piece: the walk starts at the capture.
void step_back_from_empty_side() {
  count_pieces();
  // Nothing changes unless one side has no piece left.
  if (white_piece_count != 0 && black_piece_count != 0) return;
  if (game_ply == game_length) {
    ply_scores[game_ply] = -32000;  // the side to move has no piece left
    last_position_scored = true;
  }
  // The walk starts one half-move earlier: the side flips back, pieces are counted for it, and
  // game_ply steps back to that snapshot.
  side_to_move ^= 1;
  Form1->placer_pions();
  count_pieces();
  const int mover = side_to_move == kWhite ? white_piece_count : black_piece_count;
  const int other = side_to_move == kWhite ? black_piece_count : white_piece_count;
  // From the flipped side's view: pieces against none score -32000, no pieces score 32000.
  if (mover != 0 && other == 0) last_score = -32000;
  if (mover == 0) last_score = 32000;
  --game_ply;
  restore_history_snapshot();
}

void walk_back(int start) {
  // Ends after ply 0, or as soon as analysis_running is cleared by fin_analyse or by a waiting
  // command.
  for (int i = start; i >= 0 && analysis_running; --i) {
    Form1->Horlogeszro1Click();
    if (has_played_move(game_ply)) {
      const uint8_t piece = search_board[game_history[game_ply + 1].from];
      // The side to move is taken from the colour of the piece on the played move's from square.
      side_to_move = is_white_piece(piece) ? kWhite : kBlack;
    }
    analysis_ply = i;
    // The later position's score from the previous step, seen from the side that moved into it.
    const int prev = last_score;
    count_pieces();
    last_computer_from = last_computer_to = 0;
    int r;
    if (!search_position(&r)) {
      analysis_running = false;
      break;
    }
    if (r == kThinkNoMove) last_score = -32000;
    // A single legal move yields a marker instead of a search value; the later position's score
    // from this side's view replaces it.
    if (last_score == kSingleMoveScore) last_score = static_cast<int16_t>(-prev);
    // The index is clamped to the last history slot so the record's last position does not read
    // past the array.
    const HistorySnapshot& next = game_history[std::min(game_ply + 1, kHistorySlots - 1)];
    const MoveRecord* best = r >= 0 ? &move_lists[1][r] : nullptr;
    // played is 0 on the first step, the engine's own score negated when the engine picks the
    // played move, and prev otherwise.
    int played = prev;
    if (i == start)
      played = 0;
    else if (best && best->from == next.from && best->to == next.to)
      played = -last_score;
    // Without a usable search move, the played move is shown as the best one.
    int best_from = next.from, best_to = next.to;
    if (best && best->from != 0 && best->to != 0) {
      best_from = best->from;
      best_to = best->to;
    }
    write_analysis_line(played, best_from, best_to);
    ply_scores[game_ply] = last_score;
    if (game_ply == game_length) last_position_scored = true;
    // At ply 0 the board stays, and i has reached zero as well, so the loop ends.
    if (game_ply > 0) {
      --game_ply;
      show_record_position();
    }
  }
}

// The next game of a learning session, once the game just analysed is learned.
void next_session_game(int32_t kept_soft_budget) {
  TForm1& f = *Form1;
  // The session's raised budget goes back to the value kept before the analysis.
  soft_time_budget = kept_soft_budget;
  f.Apprendreposition1Click();
  Form4->Hide();
  f.remplir();
  f.Ordinateurcontreordinateur1->SetChecked(true);
  request_pass();
}

// The rest of ending an analysis: who moves, the learning question or the next game.
void finish_analysis() {
  TForm1& f = *Form1;
  if (has_played_move(game_ply)) {
    // squares is indexed from 0 while square numbers start at 1, hence from - 1.
    const uint8_t piece = game_history[game_ply].squares[game_history[game_ply + 1].from - 1];
    side_to_move = is_white_piece(piece) ? kWhite : kBlack;
    // The computer takes the side not to move.
    computer_plays_black = side_to_move == kWhite ? 1 : 0;
  }
  Form4->Hide();
  // Outside a session the Learn window asks the user; in a session next_session_game has already
  // learned the game.
  if (!learning_session) {
    f.Learn->Show();
    f.Learn->BringToFront();
    return;
  }
  f.Learn->Hide();
  Form4->Hide();
  f.remplir();
  f.Ordinateurcontreordinateur1->SetChecked(true);
}

}  // namespace

bool marks_better_move(int best, int played) {
  // best + played is the gap between the two moves, as played is from the opponent's view: best
  // 300 and played -100 give 200, above 100, so the line is marked; best 32000 and played -30000
  // are 62000 apart and get no mark.
  return std::abs(best + played) > kMarkedLoss && std::abs(best - played) < kForcedSpread;
}

std::string long_report_line(ReportLanguage language, const ReportValues& v) {
  std::string line = format_line(long_formats(language), v);
  // Only marked lines get the star and the expected continuation.
  if (!marks_better_move(v.best, v.played)) return line;
  char continuation[64];
  std::snprintf(continuation, sizeof continuation, " ->( %s-%s %s-%s ....)",
                name_of(v.continuation[0]), name_of(v.continuation[1]), name_of(v.continuation[2]),
                name_of(v.continuation[3]));
  return "*" + line + continuation;
}

std::string short_report_line(ReportLanguage language, const ReportValues& v) {
  const std::string line = format_line(short_formats(language), v);
  return marks_better_move(v.best, v.played) ? "*" + line : line;
}

std::string report_note(ReportLanguage language) {
  switch (language) {
    case ReportLanguage::French:
      return "(ne pas prendre en compte le dernier coup et les premiers). Attendre quelques "
             "secondes - Analyse en cours";
    case ReportLanguage::Portuguese:
      return "(nao considerar a primeira nem a ultima linha). Espere alguns segundos- Analisando";
    default:
      return "(don't consider the last and the first moves). Wait a few second - Analysing";
  }
}

std::string report_legend(ReportLanguage language) {
  switch (language) {
    case ReportLanguage::French:
      return "+100 gagne un pion ; -100 perd un pion ; * en début de ligne indique qu'il y avait "
             "un bien meilleur coup";
    case ReportLanguage::Portuguese:
      return "+100 ganha uma peça ; -100 perde uma peça ; * no começo significa que existia um "
             "lance melhor";
    default:
      return "+100 wins a man ; -100 loses a man ; * at the begining means that there was a very "
             "better move";
  }
}

ReportLanguage checked_report_language() {
  const TForm1& f = *Form1;
  // With several items checked, French goes first, then Portuguese, then Spanish.
  if (f.Franais1->Checked()) return ReportLanguage::French;
  if (f.Portugues1->Checked()) return ReportLanguage::Portuguese;
  if (f.Espanol1->Checked()) return ReportLanguage::Spanish;
  return ReportLanguage::English;
}

ReportLanguage checked_legend_language() {
  const ReportLanguage language = checked_report_language();
  return language == ReportLanguage::Spanish ? ReportLanguage::English : language;
}

bool has_played_move(int p) {
  // Plies out of range, the record's last one included, have no played move; a from square outside
  // 1..kSquares means none was recorded.
  if (p < 0 || p >= game_length || p + 1 >= kHistorySlots) return false;
  const int from = game_history[p + 1].from;
  return from >= 1 && from <= kSquares;
}

std::vector<std::string> report_lines() {
  const std::vector<std::string>& all = Form4->ListBox1->Items().lines();
  // The count is clamped to zero and to the list's size.
  const size_t n = std::min<size_t>(std::max(report_line_count, 0), all.size());
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)};
}

void analyse_game() {
  // Nothing to analyse at the first position, and no second walk while one runs.
  if (game_ply == 0 || analysis_running) return;
  TForm1& f = *Form1;
  // It first opens beside the board, and keeps its place afterwards.
  static bool placed = false;
  if (!placed) place_form_beside(*Form4, *f.Panel10);
  placed = true;
  Form4->Show();
  // Any running search is told to stop first.
  stop_search = true;
  analysis_start_side = side_to_move;
  // The user's budget is kept for next_session_game; a session analyses with at least
  // kSessionSoftBudget.
  const int32_t kept_soft_budget = soft_time_budget;
  if (learning_session && soft_time_budget < kSessionSoftBudget)
    soft_time_budget = kSessionSoftBudget;
  match_state = 0;
  pondering = false;
  // Pondering is off during the walk; fin_analyse restores the item.
  saved_ponder_check = f.Rflexionsurtempsadverse1->Checked() ? 1 : 0;
  f.Rflexionsurtempsadverse1->SetChecked(false);
  set_analysis_menus(true);
  f.ListBox6->Items().Clear();
  Form4->ListBox1->Items().Clear();
  std::fill(std::begin(ply_scores), std::end(ply_scores), int16_t{0});
  report_line_count = 0;
  last_position_scored = false;

  // The position on show is kept and put back once the walk ends.
  const int shown_ply = game_ply;
  const uint8_t shown_side = side_to_move;
  drop_selection();
  // The searches start from the board on show, not from the record's snapshot.
  std::memcpy(search_board, shown_board, sizeof(Board));
  search_board[0] = kOffBoard;
  step_back_from_empty_side();

  analysis_running = true;
  const int start = game_ply;
  report_start_ply = start;
  write_analysis_legend();
  analysis_start_ply = start;
  int r;
  // This search gives the score the walk's first step uses as prev; a waiting command ends the
  // analysis before the walk starts.
  if (!search_position(&r))
    analysis_running = false;
  else if (r == kThinkNoMove)
    last_score = -32000;
  walk_back(start);

  analysis_running = false;
  show_game_again(shown_ply, shown_side);
  if (learning_session) next_session_game(kept_soft_budget);
}

void TForm1::Analyser() {
  // Queued as a game command rather than run inside the menu click.
  post_game_command(analyse_game);
}

void TForm1::fin_analyse() {
  // Clearing the flag ends walk_back's loop at its next check.
  analysis_running = false;
  Rflexionsurtempsadverse1->SetChecked(saved_ponder_check != 0);
  set_analysis_menus(false);
  stop_search = true;
  run_game_command(finish_analysis);
}

void TForm1::Button4Click() {
  fin_analyse();
}
