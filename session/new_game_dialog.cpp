/*
 * Handles the main window's player panels: adding a player to the register in the program folder,
 * deleting one, and changing the White and Black names. Each action builds a fresh PlayerRegister
 * on the program folder. After a change the list boxes are refilled from it. Closing a panel calls
 * placer_pions to redraw the pieces.
 */
#include "session/new_game_dialog.h"

#include <cstdint>
#include <cstring>

#include "mainwindow/main_form.h"
#include "platform/files.h"
#include "session/game_files.h"
#include "session/game_state.h"
#include "session/player_register.h"

namespace {

// The remembered player lines are the game loop's; until it keeps them, deletions forget these.
int32_t forgotten_white_line = -1;
int32_t forgotten_black_line = -1;

}  // namespace

PlayerRegister program_register() {
  return PlayerRegister(program_folder());
}

// On a load error it shows the message, returns false and leaves both lists untouched. Either list
// may be nullptr, so only the other is filled.
bool fill_register_lists(TStrings* names, TStrings* ratings) {
  PlayerRegister reg = program_register();
  std::string error;
  if (!reg.load(&error)) {
    show_error_box(error);
    return false;
  }
  if (names != nullptr) names->Clear();
  if (ratings != nullptr) ratings->Clear();
  for (const RegisterLine& line : reg.lines()) {
    if (names != nullptr) names->Add(line.name);
    if (ratings != nullptr) ratings->Add(line.points);
  }
  return true;
}

void TForm1::Match21Click() {
  Nouveau_joueur->Show();
  fill_register_lists(&ListBox9->Items(), &ListBox14->Items());
}

void TForm1::BitBtn7Click() {
  const std::string name = Joueur->Text();
  if (name.empty()) return;
  // The rating comes from the checked button: 1600, 1700, or 1800 when neither of the first two is
  // checked.
  const int32_t rating = K1600->Checked() ? 1600 : K1700->Checked() ? 1700 : 1800;
  PlayerRegister reg = program_register();
  std::string error;
  if (!reg.add_player(name, rating, &error)) {
    show_error_box(error);  // the panel stays open with the name typed
    return;
  }
  Nouveau_joueur->Hide();
  Joueur->SetText("");
  fill_register_lists(&ListBox9->Items(), &ListBox14->Items());
}

void TForm1::OClick() {
  Nouveau_joueur->Hide();
  placer_pions();
}

void TForm1::Effacerunjoueur1Click() {
  Efface_j->Show();
  fill_register_lists(&ListBox15->Items(), nullptr);
}

void TForm1::ListBox7Click() {
  const int line = ListBox15->ItemIndex();
  if (line >= 0 && line < ListBox15->Items().Count())
    joueur_efface->SetText(ListBox15->Items()[line]);
}

void TForm1::BitBtn20Click() {
  const int line = ListBox15->ItemIndex();
  // Index 0 is never deleted, nor anything when no line is selected (-1). placer_pions runs in
  // every case.
  if (line > 0) {
    PlayerRegister reg = program_register();
    std::string error;
    if (reg.delete_player(line, &forgotten_white_line, &forgotten_black_line, &error)) {
      Efface_j->Hide();
      fill_register_lists(&ListBox15->Items(), nullptr);
    } else {
      show_error_box(error);
    }
  }
  placer_pions();
}

void TForm1::BitBtn12Click() {
  Efface_j->Hide();
  placer_pions();
}

void TForm1::Changerlesnoms1Click() {
  Edit2->SetText(Nom_blanc->Caption());
  Edit3->SetText(Nom_noir->Caption());
  Joueurs->Show();
}

void TForm1::OKjoueurClick() {
  Joueurs->Hide();
  Nom_blanc->SetCaption(Edit2->Text());
  Nom_noir->SetCaption(Edit3->Text());
  set_player_name(white_name, Nom_blanc->Caption());
  set_player_name(black_name, Nom_noir->Caption());
  B3D->SetCaption(Edit2->Text() + " : ");
  N3D->SetCaption(Edit3->Text() + " : ");
  // The names also go into the current half-move's snapshot, so restoring this slot later keeps
  // the new names.
  HistorySnapshot& slot = game_history[game_ply];
  std::memcpy(slot.white_name, white_name, kNameBytes);
  std::memcpy(slot.black_name, black_name, kNameBytes);
}

void TForm1::Cancel_joueursClick() {
  Joueurs->Hide();
}
