/*
 * Handles the main window's position set-up commands: the new-game board reset, emptying the
 * board, entering and leaving set-up mode, the three state panels, the tab control and the palette
 * of pieces. The mode switch runs through run_game_command after stop_search is raised, so it
 * takes effect only once a search under way has returned. Most commands end with request_pass so
 * the game loop sees the new state.
 */
#include "playing/setup_commands.h"

#include <cstdio>
#include <string>

#include "boards/board_2d.h"
#include "boards/board_geometry.h"
#include "engine/board.h"
#include "engine/evaluation.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "localisation/state_captions.h"
#include "playing/game_loop.h"
#include "playing/move_entry.h"
#include "playing/setup_panel.h"
#include "record/game_record.h"
#include "windows/form_parts.h"
#include "windows/layout_pictures.h"
#include "windows/main_form.h"

namespace {

struct PaletteEntry {
  int16_t code;
  LayoutPicture picture;
};
// SpeedButton10 to SpeedButton14 pick entries 0 to 4 in this order.
constexpr PaletteEntry kPalette[5] = {{kWhiteMan, LayoutPicture::WhiteMan48},
                                      {kWhiteKing, LayoutPicture::WhiteKing48},
                                      {kBlackMan, LayoutPicture::BlackMan48},
                                      {kBlackKing, LayoutPicture::BlackKing48},
                                      {kEmpty, LayoutPicture::Empty48}};

void choose_palette_piece(int entry) {
  setup_piece = kPalette[entry].code;
  Form1->Piontemoin->Picture().LoadFromFile(layout_picture_path(kPalette[entry].picture));
}

TTabSheet* active_tab() {
  return Form1->Onglet->ActivePage();
}
bool tab_is(const char* name) {
  TTabSheet* page = active_tab();
  return page != nullptr && page->Name() == name;
}
void show_tab(const char* name) {
  Form1->Onglet->SetActivePage(&form_part<TTabSheet>(name));
}

}  // namespace

// Each evaluation is halved and printed four characters wide.
void show_setup_evaluations() {
  char text[64];
  std::snprintf(text, sizeof text, "Eval stat blancs:%4d",
                evaluate_position_alone(shown_board, kWhite) / 2);
  Form1->Blancs->SetText(text);
  std::snprintf(text, sizeof text, "Eval stat noirs:%4d",
                evaluate_position_alone(shown_board, kBlack) / 2);
  Form1->Noirs->SetText(text);
}

// The clock panels go back to their unflipped places because the reset clears board_flipped. The
// direction caption is rewritten only when some language item is checked (checked >= 0).
void TForm1::remplir() {
  board_flipped = 0;
  const int checked = first_checked_language();
  if (checked >= 0)
    Form1->Bas_Haut->SetCaption(state_caption(StatePanel::BasHaut, kNormalDirection, checked));
  Form1->Panel6->SetTop(kNormalClockTops.black_2d);
  Form1->Panel7->SetTop(kNormalClockTops.white_2d);
  Form1->Horlogenoir3d->SetTop(kNormalClockTops.black_3d);
  Form1->Horlogeblanc3d->SetTop(kNormalClockTops.white_3d);
  reset_move_entry();
  reset_to_start_position();
  placer_pions();
  // Nothing of the last game stays on show: its counts, its result, its draw captions.
  count_pieces();
  for (TControl* panel : {Form1->fin_de_parties, Form1->Nulrefus, Form1->Match_nul, Form1->Zut})
    panel->Hide();
  request_pass();
}

void TForm1::vider() {
  bool had_pieces = false;
  // The board is tested before it is cleared, so emptying a board that is already empty keeps the
  // record.
  for (int s = 1; s <= 32; ++s) had_pieces = had_pieces || shown_board[s] != kEmpty;
  for (int s = 1; s <= 32; ++s) draw_square(s, kEmpty);
  empty_both_boards();
  if (had_pieces) restart_record_from_board();
  request_pass();
}

void TForm1::Entrerpositionclick() {
  stop_search = true;
  // The mode changes once a search under way has returned.
  run_game_command([this] {
    drop_selection();
    show_setup_evaluations();
    const int lang = interface_language();
    if (setup_mode) {
      setup_mode = 0;
      Probleme->Hide();
      if (Damier2D1->Checked()) {
        Ouvertures1->SetEnabled(true);
        Numroterlescase1->SetEnabled(true);
      }
    } else {
      Couleurordi->SetCaption(state_caption(
          StatePanel::CouleurOrdi, computer_plays_black ? kComputerBlack : kComputerWhite, lang));
      setup_mode = 1;
      Probleme->Show();
      Ouvertures1->SetEnabled(false);
    }
    computer_start = 0;
    // A computer that was about to move hands the move to the player; the Calcul tab is shown and
    // computer_start is set to 1.
    if (computer_to_move == 1) {
      Couleurjoue->SetCaption(state_caption(StatePanel::CouleurJoue, kPlayerMoves, lang));
      computer_to_move = 0;
      show_tab("Calcul");
      OngletChange();
      computer_start = 1;
    }
    request_pass();
  });
}

void TForm1::Couleur_joue() {
  TControl& panel = *Form1->Couleurjoue;
  panel.SetCaption(toggle_turn_panel(panel.Caption(), interface_language()));
  request_pass();
}

void TForm1::Change_couleur() {
  TControl& panel = *Form1->Couleurordi;
  panel.SetCaption(toggle_computer_colour_panel(panel.Caption(), interface_language()));
  request_pass();
}

void TForm1::Change_dir() {
  const std::string caption = toggle_direction_panel(interface_language());
  Form1->Bas_Haut->SetCaption(caption);
  // The pieces keep their places on the screen; the names around and on the squares turn.
  placer_pions();
  request_pass();
}

void TForm1::OngletChange() {
  // While the computer is to move or a match is on, every tab but Calcul falls back to Liste.
  if (computer_to_move == 1 || match_state != 0) {
    if (!tab_is("Calcul")) show_tab("Liste");
    return;
  }
  // Choosing the set-up tab switches off the opening library, then toggles set-up mode.
  if (tab_is("Probleme0")) {
    use_opening_library = false;
    Form1->Bibliothquesactives1->SetChecked(false);
    Entrerpositionclick();
  }
}

void TForm1::OngletChanging(bool&) {
  // Leaving a tab while in set-up mode leaves the mode.
  if (setup_mode) Entrerpositionclick();
  if (computer_to_move == 1) show_tab(tab_is("Calcul") ? "Calcul" : "Liste");
}

void TForm1::Installeruneposition1Click() {
  // The 2D board is chosen first, then the tab, then the mode.
  Damier2D1Click();
  show_tab("Probleme0");
  Entrerpositionclick();
}

void TForm1::SpeedButton10Click() {
  choose_palette_piece(0);
}
void TForm1::SpeedButton11Click() {
  choose_palette_piece(1);
}
void TForm1::SpeedButton12Click() {
  choose_palette_piece(2);
}
void TForm1::SpeedButton13Click() {
  choose_palette_piece(3);
}
void TForm1::SpeedButton14Click() {
  choose_palette_piece(4);
}
