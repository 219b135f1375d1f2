/*
 * Stores the final position of an analysed game in a learning file, and runs learning sessions in
 * which the computer plays itself game after game. learn_the_game steps the record to its end and
 * learns only when the analysis scored that last position and the material is close, using the
 * score from ply_scores. The session items set learning_session and the mode menus; the end of an
 * analysis reads that flag to choose between the Learn window and the next game.
 */
#include "analysis/learning_session.h"

#include "analysis/game_analysis.h"
#include "engine/board.h"
#include "engine/learning_table.h"
#include "engine/make_move.h"
#include "engine/search_state.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "playing/game_loop.h"
#include "playing/navigation.h"
#include "record/game_record.h"
#include "windows/main_form.h"

namespace {

constexpr const char* kLearningFilter = "parameters (*.dal)|*.DAL| ";

void prepare_learning_dialog(TFileDialog& dialog) {
  dialog.Filter = kLearningFilter;
  dialog.DefaultExt = "dal";
  dialog.FileName = "*.dal";
  dialog.InitialDir = program_path("Parametres");
}

}  // namespace

// Example: five white men and a king weigh 16, five black men 15, a spread of 1, so a game of more
// than 20 half-moves is learned; six men against five give 3 and are not.
bool game_is_learnable(int plies, int white_men, int white_kings, int black_men, int black_kings) {
  const int spread = (3 * white_men + white_kings) - (3 * black_men + black_kings);
  return -kLearnedMaterialSpread < spread && spread < kLearnedMaterialSpread &&
         plies > kLearnedGameMinPly;
}

void learn_the_game() {
  TForm1& f = *Form1;
  f.Learn->Hide();
  while (game_ply < game_length) step_forward_body(window_move_lines());
  recount_pieces();
  if (!last_position_scored ||
      !game_is_learnable(game_ply, piece_counts[kWhiteMan], piece_counts[kWhiteKing],
                         piece_counts[kBlackMan], piece_counts[kBlackKing]))
    return;
  prepare_learning_dialog(*f.SaveDialog1);
  if (!f.SaveDialog1->Execute()) return;
  compute_hash_keys();
  // With White to move the key is raised by one, in unsigned arithmetic so it wraps rather than
  // overflows.
  if (side_to_move == kWhite)
    position_key = static_cast<int32_t>(static_cast<uint32_t>(position_key) + 1);
  learn_and_save_file(f.SaveDialog1->FileName.c_str(), ply_scores[game_ply]);
}

void TForm1::Apprendreposition1Click() {
  run_game_command(learn_the_game);
}

void TForm1::Learn_noClick() {
  Learn->Hide();
}

void TForm1::Lancerunesession1Click() {
  // No session starts while match_state is 1; the budget is raised as analyse_game raises it for
  // sessions.
  if (match_state == 1) return;
  learning_session = 1;
  if (soft_time_budget < kSessionSoftBudget) soft_time_budget = kSessionSoftBudget;
  Ordinateurcontreordinateur1->SetChecked(true);
  Humaincontrehumain1->SetChecked(false);
  Arrterlasession1->SetEnabled(true);
  Lancerunesession1->SetEnabled(false);
  request_pass();
}

void TForm1::Arrterlasession1Click() {
  learning_session = 0;
  Ordinateurcontreordinateur1->SetChecked(false);
  Arrterlasession1->SetEnabled(false);
  Lancerunesession1->SetEnabled(true);
}

void TForm1::Chargerdesleons1Click() {
  run_game_command(
      [] {
        TOpenDialog& dialog = *Form1->OpenDialog1;
        prepare_learning_dialog(dialog);
        if (dialog.Execute()) load_learning_file(dialog.FileName.c_str());
      },
      false);
}
