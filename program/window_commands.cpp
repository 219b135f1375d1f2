/*
 * Handles the main form's small commands: the About panel, the rules, three checkmark toggles and
 * the close request. A close is refused while match_state is nonzero. Otherwise it stops the
 * search, frees the tables and terminates the application.
 */
#include "program/window_commands.h"

#include "engine/learning_table.h"
#include "engine/think.h"
#include "engine/transposition_table.h"
#include "game_state/game_state.h"
#include "localisation/language_switching.h"
#include "localisation/languages.h"
#include "platform/application.h"
#include "windows/main_form.h"

void TForm1::Apropos1Click() {
  Panel8->BringToFront();
  Panel8->Show();
}

void TForm1::BitBtn6Click() {
  Panel8->Hide();
  placer_pions();
}

void TForm1::Rgles1Click() {
  show_rules(*this);
}

namespace {

void toggle(TMenuItem* item) {
  item->SetChecked(!item->Checked());
}

}  // namespace

void TForm1::Bipchaquecoup2Click() {
  toggle(Bipchaquecoup2);
}

void TForm1::Commentaires1Click() {
  toggle(Commentaires1);
}

void TForm1::Dcomposerlesprises1Click() {
  toggle(Dcomposerlesprises1);
}

// Closing the window never saves the game; only "Quitter" does.
void TForm1::exiter(TCloseAction& action) {
  if (match_state != 0) {
    // caNone keeps the window open, and nothing is freed.
    action = TCloseAction::caNone;
    return;
  }
  stop_search = true;
  clear_hash_table();
  quit_requested = 1;
  free_hash_tables();
  free_learning_table();
  Application->Terminate(0);
}
