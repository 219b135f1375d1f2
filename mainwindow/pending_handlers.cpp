// Handlers of the main window that their subsystems have not filled yet:
// each does nothing. A subsystem that writes a handler deletes its line here.
#include "mainwindow/main_form.h"

// Menu "Fichier".
void TForm1::Problmes1Click() {}
void TForm1::Ouvrirunfichiertexte1Click() {}

// Menu "Edition" and the move list.

// Menu "Joueurs".

// Menu "Niveau".

// Menu "Paramétrage".
void TForm1::Changerbibliothqueouvertures1Click() {}
void TForm1::Ouverturespourlesblancs1Click() {}
void TForm1::Ouverturespourlesnoirs1Click() {}

// Menu "Options".

// Menu "Aide" and the languages: the full applies, then the menu-level ones.

// Controls of the panels.
void TForm1::Button1Click() {}
void TForm1::Panel14Click() {}
void TForm1::ListBox16Click() {}
void TForm1::ListeCancelClick() {}

// Called by the parameter dialog.
