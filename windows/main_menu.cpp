// The menu tree of the main window, with the design's captions, shortcuts
// and start states. Until the start-up only "Aide" is shown.
#include "windows/main_form.h"

namespace {

using Handler = void (TForm1::*)();

// Creates a top-level entry of MainMenu1 and hides it, so every top menu built through this starts
// out of sight; Aide1 is made without it below.
TMenuItem* menu(TForm1* form, const char* name, const char* caption) {
  auto* item = new TMenuItem(form->MainMenu1, name, caption);
  item->SetVisible(false);
  return item;
}

// Adds an item under parent with an optional shortcut text. A null handler leaves OnClick unset,
// which is how the submenu heads XSpecial1, Bipchaquecoup1, Tailledestablesdetransposition1 and
// Langue1 and the hidden Damier3D9 are made. A set handler is handed to run_menu_command rather
// than called directly, unlike the panel buttons, which bind through run.
TMenuItem* item(TForm1* form, TMenuItem* parent, const char* name, const char* caption,
                Handler handler, const char* shortcut = "") {
  auto* item = new TMenuItem(parent, name, caption, shortcut);
  // The lambda captures the form and member pointers by value, so each click reaches
  // run_menu_command with the handler chosen at build time.
  if (handler) item->OnClick = [form, handler] { form->run_menu_command(handler); };
  return item;
}

// Makes a separator: an item whose caption is "-", with no handler and no shortcut. Each one gets
// its own name from N1 to N12, though N10 is unused.
TMenuItem* separator(TMenuItem* parent, const char* name) {
  return new TMenuItem(parent, name, "-");
}

}  // namespace

// Builds the menu tree one top menu after another, storing each item in its TForm1 field. The
// start states set here are the checked defaults, the disabled stop and end items, and the hidden
// items; every top menu except Aide starts hidden through menu.
void TForm1::build_menu_tree() {
  Fichier1 = menu(this, "Fichier1", "Fichier");
  Nouveau2 = item(this, Fichier1, "Nouveau2", "Nouveau", &TForm1::Nouveau2Click, "Ctrl+N");
  Humaincontrehumain1 = item(this, Fichier1, "Humaincontrehumain1", "Humain contre humain",
                             &TForm1::Ordinateur, "Ctrl+H");
  Ordinateurcontreordinateur1 =
      item(this, Fichier1, "Ordinateurcontreordinateur1", "Ordinateur contre ordinateur",
           &TForm1::Ordinateurcontreordinateur1Click, "Ctrl+C");
  N1 = separator(Fichier1, "N1");
  // Sauver, Ouvrir, Quitter and the Edition commands bind members without a Click suffix, but they
  // still go through run_menu_command like every other item.
  Sauver1 = item(this, Fichier1, "Sauver1", "Sauver", &TForm1::save, "Ctrl+S");
  Ouvrir1 = item(this, Fichier1, "Ouvrir1", "Ouvrir", &TForm1::ouvre, "Ctrl+O");
  N3 = separator(Fichier1, "N3");
  Problmes1 = item(this, Fichier1, "Problmes1", "Leçons, exercices et problèmes",
                   &TForm1::Problmes1Click, "Ctrl+L");
  Installeruneposition1 = item(this, Fichier1, "Installeruneposition1", "Installer une position",
                               &TForm1::Installeruneposition1Click, "Ctrl+I");
  N4 = separator(Fichier1, "N4");
  Imprimer1 = item(this, Fichier1, "Imprimer1", "Imprimer", &TForm1::Imprimer1Click, "Ctrl+P");
  Crerunfichiertexte1 = item(this, Fichier1, "Crerunfichiertexte1", "Créer un fichier texte",
                             &TForm1::Crerunfichiertexte1Click, "Ctrl+T");
  Ouvrirunfichiertexte1 = item(this, Fichier1, "Ouvrirunfichiertexte1", "Ouvrir un fichier texte",
                               &TForm1::Ouvrirunfichiertexte1Click, "Ctrl+F");
  Editerlimagefichierbmp1 =
      item(this, Fichier1, "Editerlimagefichierbmp1", "Editer l'image (fichier Bitmap)",
           &TForm1::Editerlimagefichierbmp1Click, "Ctrl+E");
  N5 = separator(Fichier1, "N5");
  // Alt+X is the only Alt shortcut in the tree; the others use Ctrl or plain function keys.
  Quitter1 = item(this, Fichier1, "Quitter1", "Quitter", &TForm1::quitter, "Alt+X");

  Edition1 = menu(this, "Edition1", "Edition");
  // By their captions, plain F1 and F2 take back and replay moves, while Ctrl+F1 and Ctrl+F2 jump
  // to the start and the end.
  Reprendrecoups1 =
      item(this, Edition1, "Reprendrecoups1", "Reprendre coups", &TForm1::reprise, "F1");
  Avancercoups1 = item(this, Edition1, "Avancercoups1", "Avancer coups", &TForm1::avancer, "F2");
  Reveniraudbut1 =
      item(this, Edition1, "Reveniraudbut1", "Revenir au début", &TForm1::revenir_debut, "Ctrl+F1");
  Allerlafin1 =
      item(this, Edition1, "Allerlafin1", "Aller à la fin", &TForm1::Aller_fin, "Ctrl+F2");

  Affichage1 = menu(this, "Affichage1", "Affichage");
  Damier2D1 = item(this, Affichage1, "Damier2D1", "Damier 2D jaune", &TForm1::Damier2D1Click);
  Damier3D1 = item(this, Affichage1, "Damier3D1", "Classique", &TForm1::Damier3D1Click);
  // Classique starts checked, the same board as the first intro button SpeedButton7; no other
  // board item is checked here.
  Damier3D1->SetChecked(true);
  Damier3D4 = item(this, Affichage1, "Damier3D4", "Copacabana", &TForm1::Damier3D4Click);
  Damier3D2 = item(this, Affichage1, "Damier3D2", "Nuit", &TForm1::Damier3D2Click);
  Damier3D3 = item(this, Affichage1, "Damier3D3", "Luxe", &TForm1::Damier3D3Click);
  Damier3D5 = item(this, Affichage1, "Damier3D5", "Ipanema", &TForm1::Damier3D5Click);
  Damier3D6 = item(this, Affichage1, "Damier3D6", "Inferno", &TForm1::Damier3D6Click);
  Damier3D7 = item(this, Affichage1, "Damier3D7", "Grand luxe", &TForm1::Damier3D7Click);
  // Damier3D9 has no handler and is hidden, like the intro label Label75 with the same caption,
  // yet it keeps its slot between Grand luxe and Salvador da Bahia.
  Damier3D9 = item(this, Affichage1, "Damier3D9", "Nature morte à la règle du jeu", nullptr);
  Damier3D9->SetVisible(false);
  Damier3D8 = item(this, Affichage1, "Damier3D8", "Salvador da Bahia", &TForm1::Damier3D8Click);
  N2 = separator(Affichage1, "N2");
  Inverserdamier1 =
      item(this, Affichage1, "Inverserdamier1", "Inverser damier", &TForm1::Inverser, "F3");

  Joueurs1 = menu(this, "Joueurs1", "Joueurs");
  Match21 = item(this, Joueurs1, "Match21", "Nouveau joueur", &TForm1::Match21Click);
  Effacerunjoueur1 =
      item(this, Joueurs1, "Effacerunjoueur1", "Effacer un joueur", &TForm1::Effacerunjoueur1Click);
  Inverserlesjoueurs1 = item(this, Joueurs1, "Inverserlesjoueurs1", "Inverser les joueurs",
                             &TForm1::inverser_joueurs, "F4");
  Changerlesnoms1 =
      item(this, Joueurs1, "Changerlesnoms1", "Changer les noms", &TForm1::Changerlesnoms1Click);

  Niveau1 = menu(this, "Niveau1", "Niveau");
  // Levels 0 to 8 each run their own handler, and their captions carry the matching number.
  Dbutant1 = item(this, Niveau1, "Dbutant1", "0 : Néophyte", &TForm1::Dbutant1Click);
  Niveau01 = item(this, Niveau1, "Niveau01", "1 : Débutant", &TForm1::Niveau01Click);
  Niveau02 = item(this, Niveau1, "Niveau02", "2 : Amateur", &TForm1::Niveau02Click);
  Niveau03 = item(this, Niveau1, "Niveau03", "3 : Promotion", &TForm1::Niveau03Click);
  Niveau04 = item(this, Niveau1, "Niveau04", "4 : Honneur", &TForm1::Niveau04Click);
  Niveau05 = item(this, Niveau1, "Niveau05", "5 : Excellence", &TForm1::Niveau05Click);
  Niveau06 = item(this, Niveau1, "Niveau06", "6 : Maître", &TForm1::Niveau06Click);
  Niveau07 = item(this, Niveau1, "Niveau07", "7 : Grand Maître", &TForm1::Niveau07Click);
  Niveau081 =
      item(this, Niveau1, "Niveau081", "8 : Grand Maître International", &TForm1::Niveau081Click);
  N12 = separator(Niveau1, "N12");
  // X : Spécial is a submenu head with no handler. Its items 1 to 6 all count 30 moves over a
  // growing time, 7 is the long game, and Autre runs N8Autre1Click.
  XSpecial1 = item(this, Niveau1, "XSpecial1", "X : Spécial", nullptr);
  N150coupsen3mn1 =
      item(this, XSpecial1, "N150coupsen3mn1", "1 : 30 coups en 3 mn", &TForm1::niveau1);
  N250coupsen5mn1 =
      item(this, XSpecial1, "N250coupsen5mn1", "2 : 30 coups en 5 mn", &TForm1::niveau2);
  N350coupsen10mn1 =
      item(this, XSpecial1, "N350coupsen10mn1", "3 : 30 coups en 10 mn", &TForm1::niveau3);
  N450coupsen30mn1 =
      item(this, XSpecial1, "N450coupsen30mn1", "4 : 30 coups en 30 mn", &TForm1::niveau4);
  N550coupsen1h1 = item(this, XSpecial1, "N550coupsen1h1", "5 : 30 coups en 1 h", &TForm1::niveau5);
  N650coupsen2h1 = item(this, XSpecial1, "N650coupsen2h1", "6 : 30 coups en 2 h", &TForm1::niveau6);
  N7longlong1 = item(this, XSpecial1, "N7longlong1", "7 : long, long", &TForm1::niveau7);
  N8Autre1 = item(this, XSpecial1, "N8Autre1", "Autre", &TForm1::N8Autre1Click);

  Ouvertures1 = menu(this, "Ouvertures1", "Paramétrage");
  Bibliothquesactives1 = item(this, Ouvertures1, "Bibliothquesactives1", "Bibliothèques actives",
                              &TForm1::Bibliothquesactives1Click);
  // Bibliothèques actives starts checked, and the two opening items for each colour below start
  // hidden while Changer bibliothèque stays visible.
  Bibliothquesactives1->SetChecked(true);
  Changerbibliothqueouvertures1 =
      item(this, Ouvertures1, "Changerbibliothqueouvertures1", "Changer bibliothèque ouvertures",
           &TForm1::Changerbibliothqueouvertures1Click);
  Ouverturespourlesblancs1 =
      item(this, Ouvertures1, "Ouverturespourlesblancs1", "Ouvertures pour les blancs",
           &TForm1::Ouverturespourlesblancs1Click);
  Ouverturespourlesblancs1->SetVisible(false);
  Ouverturespourlesnoirs1 =
      item(this, Ouvertures1, "Ouverturespourlesnoirs1", "Ouvertures pour les noirs",
           &TForm1::Ouverturespourlesnoirs1Click);
  Ouverturespourlesnoirs1->SetVisible(false);
  N6 = separator(Ouvertures1, "N6");
  Changerlesparamtres1 = item(this, Ouvertures1, "Changerlesparamtres1", "Modifier les paramètres",
                              &TForm1::Changer1Click);
  Sauverlesparamtres1 = item(this, Ouvertures1, "Sauverlesparamtres1", "Sauver les paramètres",
                             &TForm1::Sauverlesparamtres1Click);
  Chargerdesparamtres1 = item(this, Ouvertures1, "Chargerdesparamtres1", "Charger des paramètres",
                              &TForm1::Chargerdesparamtres1Click);

  Analyse2 = menu(this, "Analyse2", "Analyse");
  Dbuteruneanalyse1 =
      item(this, Analyse2, "Dbuteruneanalyse1", "Débuter une analyse", &TForm1::Analyser);
  // Arrêter cette phase and the Options item Pause1 both run pause. The analysis stop and end
  // items start disabled, so only Débuter une analyse is usable at first.
  Arrtercettephase1 =
      item(this, Analyse2, "Arrtercettephase1", "Arrêter cette phase", &TForm1::pause);
  Arrtercettephase1->SetEnabled(false);
  Terminerlanalyse1 =
      item(this, Analyse2, "Terminerlanalyse1", "Terminer l'analyse", &TForm1::Button4Click);
  Terminerlanalyse1->SetEnabled(false);

  Apprentissage1 = menu(this, "Apprentissage1", "Apprentissage");
  Lancerunesession1 = item(this, Apprentissage1, "Lancerunesession1", "Lancer une session",
                           &TForm1::Lancerunesession1Click);
  Arrterlasession1 = item(this, Apprentissage1, "Arrterlasession1", "Arrêter la session",
                          &TForm1::Arrterlasession1Click);
  // The session stop item starts disabled, leaving Lancer une session and Charger des leçons
  // usable.
  Arrterlasession1->SetEnabled(false);
  Chargerdesleons1 = item(this, Apprentissage1, "Chargerdesleons1", "Charger des leçons",
                          &TForm1::Chargerdesleons1Click);

  Options1 = menu(this, "Options1", "Options");
  Numroterlescase1 =
      item(this, Options1, "Numroterlescase1", "Numéroter les cases", &TForm1::numerotation);
  Alphabeticalnumber1 = item(this, Options1, "Alphabeticalnumber1", "Alphabetical number",
                             &TForm1::Alphabeticalnumber1Click);
  // Alphabetical number starts checked, while Numéroter les cases does not.
  Alphabeticalnumber1->SetChecked(true);
  Pause1 = item(this, Options1, "Pause1", "Arrêt du calcul", &TForm1::pause);
  Horlogeszro1 =
      item(this, Options1, "Horlogeszro1", "Horloges à zéro", &TForm1::Horlogeszro1Click);
  Pause2 = item(this, Options1, "Pause2", "Pause", &TForm1::Pause2Click);
  N7 = separator(Options1, "N7");
  Rflexionsurtempsadverse1 =
      item(this, Options1, "Rflexionsurtempsadverse1", "Réflexion sur temps adverse",
           &TForm1::Rflexionsurtempsadverse1Click);
  // Four options start checked here: this one, Arret réflexion, Indication and Décomposer. Both
  // sound items below also start checked, while Pause, Horloges à zéro and Jeu en aveugle start
  // unchecked.
  Rflexionsurtempsadverse1->SetChecked(true);
  Arretrflexionparclicsouris1 =
      item(this, Options1, "Arretrflexionparclicsouris1", "Arret réflexion par clic souris",
           &TForm1::Arretrflexionparclicsouris1Click);
  Arretrflexionparclicsouris1->SetChecked(true);
  Indicationdesmouvements1 =
      item(this, Options1, "Indicationdesmouvements1", "Indication des mouvements",
           &TForm1::Indicationdesmouvements1Click);
  Indicationdesmouvements1->SetChecked(true);
  Dcomposerlesprises1 = item(this, Options1, "Dcomposerlesprises1", "Décomposer les prises",
                             &TForm1::Dcomposerlesprises1Click);
  Dcomposerlesprises1->SetChecked(true);
  N8 = separator(Options1, "N8");
  Bipchaquecoup1 = item(this, Options1, "Bipchaquecoup1", "Sons", nullptr);
  Bipchaquecoup2 = item(this, Bipchaquecoup1, "Bipchaquecoup2", "Bip à chaque coup",
                        &TForm1::Bipchaquecoup2Click);
  Bipchaquecoup2->SetChecked(true);
  Commentaires1 =
      item(this, Bipchaquecoup1, "Commentaires1", "Autres", &TForm1::Commentaires1Click);
  Commentaires1->SetChecked(true);
  Jeuenaveugle1 =
      item(this, Options1, "Jeuenaveugle1", "Jeu en aveugle", &TForm1::Jeuenaveugle1Click);
  N11 = separator(Options1, "N11");
  Tailledestablesdetransposition1 = item(this, Options1, "Tailledestablesdetransposition1",
                                         "Taille des tables de transposition", nullptr);
  // Gives the size submenu head a short alias. Its eight entries each run their own handler, and
  // 1,5Mo starts checked.
  TMenuItem* sizes = Tailledestablesdetransposition1;
  N0Mo1 = item(this, sizes, "N0Mo1", "0 Mo", &TForm1::N0Mo1Click);
  N07Mo1 = item(this, sizes, "N07Mo1", "0,7 Mo", &TForm1::N07Mo1Click);
  N15Mo1 = item(this, sizes, "N15Mo1", "1,5Mo", &TForm1::N15Mo1Click);
  N15Mo1->SetChecked(true);
  N3Mo1 = item(this, sizes, "N3Mo1", "3Mo", &TForm1::N3Mo1Click);
  N5Mo1 = item(this, sizes, "N5Mo1", "5Mo", &TForm1::N5Mo1Click);
  N10Mo1 = item(this, sizes, "N10Mo1", "10Mo", &TForm1::N10Mo1Click);
  N15Mo2 = item(this, sizes, "N15Mo2", "15Mo", &TForm1::N15Mo2Click);
  N30Mo1 = item(this, sizes, "N30Mo1", "25Mo", &TForm1::N30Mo1Click);

  // Aide1 is built directly rather than through menu, so it is not hidden the way the other top
  // menus are.
  Aide1 = new TMenuItem(MainMenu1, "Aide1", "Aide");
  Guide1 = item(this, Aide1, "Guide1", "Documentation", &TForm1::Guide1Click);
  Rgles1 = item(this, Aide1, "Rgles1", "Règles", &TForm1::Rgles1Click);
  Apropos1 = item(this, Aide1, "Apropos1", "A propos...", &TForm1::Apropos1Click);
  N9 = separator(Aide1, "N9");
  // Langue1 lists the languages in a different order from the intro buttons, but each caption runs
  // the same handler in both places, so either route applies the same language.
  Langue1 = item(this, Aide1, "Langue1", "Idioma/Langue/Language/Taal", nullptr);
  Portugues1 = item(this, Langue1, "Portugues1", "Portugues", &TForm1::Button2Click);
  Franais1 = item(this, Langue1, "Franais1", "Français", &TForm1::Button5Click);
  English1 = item(this, Langue1, "English1", "English", &TForm1::Button6Click);
  Nederlands1 = item(this, Langue1, "Nederlands1", "Nederlands", &TForm1::Button7Click);
  Espanol1 = item(this, Langue1, "Espanol1", "Español", &TForm1::Button8Click);
  Italiano1 = item(this, Langue1, "Italiano1", "Italiano", &TForm1::Button1AClick);
}
