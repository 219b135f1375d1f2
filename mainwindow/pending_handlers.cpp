// Handlers of the main window that their subsystems have not filled yet:
// each does nothing. A subsystem that writes a handler deletes its line here.
#include "mainwindow/main_form.h"

// Menu "Fichier".

// Menu "Edition" and the move list.

// Menu "Joueurs".

// Menu "Niveau".

// Menu "Paramétrage".

// Menus "Analyse" and "Apprentissage".
void TForm1::Analyser() {}
void TForm1::Button4Click() {}
void TForm1::Lancerunesession1Click() {}
void TForm1::Arrterlasession1Click() {}
void TForm1::Chargerdesleons1Click() {}

// Menu "Options".

// Menu "Aide" and the languages: the full applies, then the menu-level ones.

// Controls of the panels.
void TForm1::fin_analyse() {}
void TForm1::Button3Click() {}
void TForm1::Button3aClick() {}
void TForm1::Apprendreposition1Click() {}
void TForm1::Learn_noClick() {}

// Called by the parameter dialog.
