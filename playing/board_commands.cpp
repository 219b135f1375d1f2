// The board's commands that reach the game: turning the board round and a click on the 3D
// picture.
#include "boards/board_2d.h"
#include "boards/scenes_3d.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "localisation/state_captions.h"
#include "playing/game_loop.h"
#include "playing/move_entry.h"
#include "record/game_record.h"
#include "windows/form_parts.h"
#include "windows/main_form.h"

namespace {

// Moves the control to at, or to other when it already stands at at, so two calls bring it back;
// Inverser uses it to swap the two pairs of panels between top and bottom.
void toggle_top(const char* panel, int at, int other) {
  TControl& control = form_part<TControl>(panel);
  control.SetTop(control.Top() == at ? other : at);
}

}  // namespace

void TForm1::Inverser() {
  // board_flipped stays 0 or 1: 1 - 0 gives 1 and 1 - 1 gives 0.
  board_flipped = 1 - board_flipped;
  const int checked = first_checked_language();
  // A negative result means no language is checked, and the caption is then left as it was.
  if (checked >= 0)
    Form1->Bas_Haut->SetCaption(state_caption(
        StatePanel::BasHaut, board_flipped ? kFlippedDirection : kNormalDirection, checked));
  placer_pions();
  toggle_top("Panel6", 428, 8);
  toggle_top("Panel7", 428, 8);
  toggle_top("Horlogenoir3d", 448, 56);
  toggle_top("Horlogeblanc3d", 448, 56);
  count_pieces();
}

void TForm1::DamierImage1Click(int X, int Y) {
  const BoardPoint point = click_point_of_cell(hit_cell_3d(X, Y));
  // A click that finishes a move already under way is used for that alone.
  if (click_completes_played_move(point.x, point.y)) return;
  // On the computer's turn a click is ignored in a match, or when stopping the search by a mouse
  // click is not checked.
  if (computer_to_move == 1 && (match_state != 0 || !Arretrflexionparclicsouris1->Checked()))
    return;
  keep_board_click(point.x, point.y);
  request_pass();
}
