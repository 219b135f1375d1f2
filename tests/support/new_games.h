#pragma once
// New games started through the new-game dialog ("Nouvelle partie"), one page each, as the user
// starts them: the dialog opened, the page's choices made, its OK pressed. The passes they ask
// for are left to the caller.

#include "windows/main_form.h"

// "Entraînement": player against the computer, which takes Black or White.
inline void start_training_game(const char* player, bool computer_black = true) {
  Form1->Nouveau2Click();
  (computer_black ? Form1->Ombrelix_noir : Form1->Ombrelix_blanc)->SetChecked(true);
  Form1->Joueur0->SetText(player);
  Form1->BitBtn15->Click();
}

// "Match": a rated game of player, as typed, against the computer.
inline void start_match_game(const char* player, bool computer_black = true) {
  Form1->Nouveau2Click();
  (computer_black ? Form1->Ombrelix_noir1 : Form1->Ombrelix_blanc1)->SetChecked(true);
  Form1->Joueur1->SetText(player);
  Form1->BitBtn16->Click();
}

// "Humain": two people.
inline void start_two_player_game(const char* white, const char* black) {
  Form1->Nouveau2Click();
  Form1->Joueur2->SetText(white);
  Form1->Joueur3->SetText(black);
  Form1->BitBtn17->Click();
}
