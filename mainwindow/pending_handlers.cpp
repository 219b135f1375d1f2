// Handlers of the main window that their subsystems have not filled yet:
// each does nothing. A subsystem that writes a handler deletes its line here.
#include "mainwindow/main_form.h"

// Menu "Fichier".

// Menu "Edition" and the move list.

// Menu "Joueurs".

// Menu "Niveau".

// Menu "Paramétrage".

// Menu "Options".

// Menu "Aide" and the languages: the full applies, then the menu-level ones.

// Controls of the panels.

// Called by the parameter dialog.
