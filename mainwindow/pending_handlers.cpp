// Handlers of the main window that their subsystems have not filled yet:
// each does nothing. A subsystem that writes a handler deletes its line here.
#include "mainwindow/main_form.h"
void TForm1::FormActivate() {}
void TForm1::clic(int, int) {}

// Menu "Fichier".
void TForm1::save() {}
void TForm1::ouvre() {}
void TForm1::Problmes1Click() {}
void TForm1::Ouvrirunfichiertexte1Click() {}
void TForm1::quitter() {}

// Menu "Edition" and the move list.

// Menu "Joueurs".

// Menu "Niveau".

// Menu "Paramétrage".
void TForm1::Changerbibliothqueouvertures1Click() {}
void TForm1::Ouverturespourlesblancs1Click() {}
void TForm1::Ouverturespourlesnoirs1Click() {}

// Menus "Analyse" and "Apprentissage".
void TForm1::Analyser() {}
void TForm1::pause() {}
void TForm1::Button4Click() {}
void TForm1::Lancerunesession1Click() {}
void TForm1::Arrterlasession1Click() {}
void TForm1::Chargerdesleons1Click() {}

// Menu "Options".

// Menu "Aide" and the languages: the full applies, then the menu-level ones.

// Controls of the panels.
void TForm1::AbandonClick() {}
void TForm1::ProposernulClick() {}
void TForm1::Button1Click() {}
void TForm1::Panel14Click() {}
void TForm1::fin_analyse() {}
void TForm1::Button3Click() {}
void TForm1::Button3aClick() {}
void TForm1::BitBtn13Click() {}
void TForm1::BitBtn14Click() {}
void TForm1::Annul_nulClick() {}
void TForm1::ListBox16Click() {}
void TForm1::ListeCancelClick() {}
void TForm1::Apprendreposition1Click() {}
void TForm1::Learn_noClick() {}
void TForm1::SpeedButton6Click() {}
void TForm1::SpeedButton7Click() {}
void TForm1::SpeedButton8Click() {}
void TForm1::SpeedButton9Click() {}
void TForm1::SpeedButton15Click() {}
void TForm1::SpeedButton16Click() {}
void TForm1::SpeedButton17Click() {}
void TForm1::SpeedButton18Click() {}
void TForm1::SpeedButton19Click() {}

// Called by the parameter dialog.
