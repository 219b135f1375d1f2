/*
 * Compares Form1's main menu with the design table kTree, which gives each item's parent, name,
 * caption, shortcut and start states. Both the table and the live tree are flattened into the same
 * slash-separated strings, depth first, so one vector comparison checks nesting, order, captions,
 * shortcuts and states together. A second test looks each table entry up by name. A third checks
 * that, among the top menus, only Aide1 is usable before startup, and spot-checks one item under
 * Aide1 and one under Fichier1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/main_form.h"

namespace {

// One menu item as the design gives it: its place in the tree, caption,
// shortcut and start state.
struct Item {
  // An empty parent marks a top-level menu.
  const char* parent;
  const char* name;
  const char* caption;
  // Defaults are no shortcut, unchecked, enabled and visible. Entries give only what differs, by
  // position: shortcut, checked, enabled, visible.
  const char* shortcut = "";
  bool checked = false;
  bool enabled = true;
  bool visible = true;
};

// Rows are in depth-first order: each item is followed at once by its whole subtree, as the
// XSpecial1 and Langue1 children show. Separators have the caption "-". Every top menu except
// Aide1 starts hidden.
const Item kTree[] = {
    {"", "Fichier1", "Fichier", "", false, true, false},
    {"Fichier1", "Nouveau2", "Nouveau", "Ctrl+N"},
    {"Fichier1", "Humaincontrehumain1", "Humain contre humain", "Ctrl+H"},
    {"Fichier1", "Ordinateurcontreordinateur1", "Ordinateur contre ordinateur", "Ctrl+C"},
    {"Fichier1", "N1", "-"},
    {"Fichier1", "Sauver1", "Sauver", "Ctrl+S"},
    {"Fichier1", "Ouvrir1", "Ouvrir", "Ctrl+O"},
    {"Fichier1", "N3", "-"},
    {"Fichier1", "Problmes1", "Leçons, exercices et problèmes", "Ctrl+L"},
    {"Fichier1", "Installeruneposition1", "Installer une position", "Ctrl+I"},
    {"Fichier1", "N4", "-"},
    {"Fichier1", "Imprimer1", "Imprimer", "Ctrl+P"},
    {"Fichier1", "Crerunfichiertexte1", "Créer un fichier texte", "Ctrl+T"},
    {"Fichier1", "Ouvrirunfichiertexte1", "Ouvrir un fichier texte", "Ctrl+F"},
    {"Fichier1", "Editerlimagefichierbmp1", "Editer l'image (fichier Bitmap)", "Ctrl+E"},
    {"Fichier1", "N5", "-"},
    {"Fichier1", "Quitter1", "Quitter", "Alt+X"},
    {"", "Edition1", "Edition", "", false, true, false},
    {"Edition1", "Reprendrecoups1", "Reprendre coups", "F1"},
    {"Edition1", "Avancercoups1", "Avancer coups", "F2"},
    {"Edition1", "Reveniraudbut1", "Revenir au début", "Ctrl+F1"},
    {"Edition1", "Allerlafin1", "Aller à la fin", "Ctrl+F2"},
    {"", "Affichage1", "Affichage", "", false, true, false},
    {"Affichage1", "Damier2D1", "Damier 2D jaune"},
    {"Affichage1", "Damier3D1", "Classique", "", true},
    {"Affichage1", "Damier3D4", "Copacabana"},
    {"Affichage1", "Damier3D2", "Nuit"},
    {"Affichage1", "Damier3D3", "Luxe"},
    {"Affichage1", "Damier3D5", "Ipanema"},
    {"Affichage1", "Damier3D6", "Inferno"},
    {"Affichage1", "Damier3D7", "Grand luxe"},
    {"Affichage1", "Damier3D9", "Nature morte à la règle du jeu", "", false, true, false},
    {"Affichage1", "Damier3D8", "Salvador da Bahia"},
    {"Affichage1", "N2", "-"},
    {"Affichage1", "Inverserdamier1", "Inverser damier", "F3"},
    {"", "Joueurs1", "Joueurs", "", false, true, false},
    {"Joueurs1", "Match21", "Nouveau joueur"},
    {"Joueurs1", "Effacerunjoueur1", "Effacer un joueur"},
    {"Joueurs1", "Inverserlesjoueurs1", "Inverser les joueurs", "F4"},
    {"Joueurs1", "Changerlesnoms1", "Changer les noms"},
    {"", "Niveau1", "Niveau", "", false, true, false},
    {"Niveau1", "Dbutant1", "0 : Néophyte"},
    {"Niveau1", "Niveau01", "1 : Débutant"},
    {"Niveau1", "Niveau02", "2 : Amateur"},
    {"Niveau1", "Niveau03", "3 : Promotion"},
    {"Niveau1", "Niveau04", "4 : Honneur"},
    {"Niveau1", "Niveau05", "5 : Excellence"},
    {"Niveau1", "Niveau06", "6 : Maître"},
    {"Niveau1", "Niveau07", "7 : Grand Maître"},
    {"Niveau1", "Niveau081", "8 : Grand Maître International"},
    {"Niveau1", "N12", "-"},
    {"Niveau1", "XSpecial1", "X : Spécial"},
    {"XSpecial1", "N150coupsen3mn1", "1 : 30 coups en 3 mn"},
    {"XSpecial1", "N250coupsen5mn1", "2 : 30 coups en 5 mn"},
    {"XSpecial1", "N350coupsen10mn1", "3 : 30 coups en 10 mn"},
    {"XSpecial1", "N450coupsen30mn1", "4 : 30 coups en 30 mn"},
    {"XSpecial1", "N550coupsen1h1", "5 : 30 coups en 1 h"},
    {"XSpecial1", "N650coupsen2h1", "6 : 30 coups en 2 h"},
    {"XSpecial1", "N7longlong1", "7 : long, long"},
    {"XSpecial1", "N8Autre1", "Autre"},
    {"", "Ouvertures1", "Paramétrage", "", false, true, false},
    {"Ouvertures1", "Bibliothquesactives1", "Bibliothèques actives", "", true},
    {"Ouvertures1", "Changerbibliothqueouvertures1", "Changer bibliothèque ouvertures"},
    {"Ouvertures1", "Ouverturespourlesblancs1", "Ouvertures pour les blancs", "", false, true,
     false},
    {"Ouvertures1", "Ouverturespourlesnoirs1", "Ouvertures pour les noirs", "", false, true, false},
    {"Ouvertures1", "N6", "-"},
    {"Ouvertures1", "Changerlesparamtres1", "Modifier les paramètres"},
    {"Ouvertures1", "Sauverlesparamtres1", "Sauver les paramètres"},
    {"Ouvertures1", "Chargerdesparamtres1", "Charger des paramètres"},
    {"", "Analyse2", "Analyse", "", false, true, false},
    {"Analyse2", "Dbuteruneanalyse1", "Débuter une analyse"},
    {"Analyse2", "Arrtercettephase1", "Arrêter cette phase", "", false, false},
    {"Analyse2", "Terminerlanalyse1", "Terminer l'analyse", "", false, false},
    {"", "Apprentissage1", "Apprentissage", "", false, true, false},
    {"Apprentissage1", "Lancerunesession1", "Lancer une session"},
    {"Apprentissage1", "Arrterlasession1", "Arrêter la session", "", false, false},
    {"Apprentissage1", "Chargerdesleons1", "Charger des leçons"},
    {"", "Options1", "Options", "", false, true, false},
    {"Options1", "Numroterlescase1", "Numéroter les cases"},
    {"Options1", "Alphabeticalnumber1", "Alphabetical number", "", true},
    {"Options1", "Pause1", "Arrêt du calcul"},
    {"Options1", "Horlogeszro1", "Horloges à zéro"},
    {"Options1", "Pause2", "Pause"},
    {"Options1", "N7", "-"},
    {"Options1", "Rflexionsurtempsadverse1", "Réflexion sur temps adverse", "", true},
    {"Options1", "Arretrflexionparclicsouris1", "Arret réflexion par clic souris", "", true},
    {"Options1", "Indicationdesmouvements1", "Indication des mouvements", "", true},
    {"Options1", "Dcomposerlesprises1", "Décomposer les prises", "", true},
    {"Options1", "N8", "-"},
    {"Options1", "Bipchaquecoup1", "Sons"},
    {"Bipchaquecoup1", "Bipchaquecoup2", "Bip à chaque coup", "", true},
    {"Bipchaquecoup1", "Commentaires1", "Autres", "", true},
    {"Options1", "Jeuenaveugle1", "Jeu en aveugle"},
    {"Options1", "N11", "-"},
    {"Options1", "Tailledestablesdetransposition1", "Taille des tables de transposition"},
    {"Tailledestablesdetransposition1", "N0Mo1", "0 Mo"},
    {"Tailledestablesdetransposition1", "N07Mo1", "0,7 Mo"},
    {"Tailledestablesdetransposition1", "N15Mo1", "1,5Mo", "", true},
    {"Tailledestablesdetransposition1", "N3Mo1", "3Mo"},
    {"Tailledestablesdetransposition1", "N5Mo1", "5Mo"},
    {"Tailledestablesdetransposition1", "N10Mo1", "10Mo"},
    {"Tailledestablesdetransposition1", "N15Mo2", "15Mo"},
    {"Tailledestablesdetransposition1", "N30Mo1", "25Mo"},
    {"", "Aide1", "Aide"},
    {"Aide1", "Guide1", "Documentation"},
    {"Aide1", "Rgles1", "Règles"},
    {"Aide1", "Apropos1", "A propos..."},
    {"Aide1", "N9", "-"},
    {"Aide1", "Langue1", "Idioma/Langue/Language/Taal"},
    {"Langue1", "Portugues1", "Portugues"},
    {"Langue1", "Franais1", "Français"},
    {"Langue1", "English1", "English"},
    {"Langue1", "Nederlands1", "Nederlands"},
    {"Langue1", "Espanol1", "Español"},
    {"Langue1", "Italiano1", "Italiano"},
};

// The tree as the window holds it, in the same form, depth first.
void collect(const TMenuItem* item, const std::string& parent, std::vector<std::string>& out) {
  // One record per item: parent/name/caption/shortcut/checked/disabled/hidden, with empty fields
  // for the defaults. For example, Damier3D1 gives "Affichage1/Damier3D1/Classique//checked//" and
  // Fichier1 gives "/Fichier1/Fichier////hidden". Langue1's caption contains slashes, which shifts
  // its fields. Both sides are built the same way, so the strings still match.
  out.push_back(parent + "/" + item->Name() + "/" + item->Caption() + "/" + item->ShortCut() + "/" +
                (item->Checked() ? "checked" : "") + "/" + (item->Enabled() ? "" : "disabled") +
                "/" + (item->Visible() ? "" : "hidden"));
  // The recursion is pre-order: each child receives this item's name as its parent, which matches
  // the table's depth-first rows.
  for (int i = 0; i < item->Count(); ++i) collect(item->Items(i), item->Name(), out);
}

// The expected strings use the exact format of collect, so the two must change together.
TEST(MenuTree, HoldsTheDesignsItemsInOrderWithTheirStartStates) {
  std::vector<std::string> expected;
  for (const Item& i : kTree) {
    expected.push_back(std::string(i.parent) + "/" + i.name + "/" + i.caption + "/" + i.shortcut +
                       "/" + (i.checked ? "checked" : "") + "/" + (i.enabled ? "" : "disabled") +
                       "/" + (i.visible ? "" : "hidden"));
  }
  // Top menus get an empty parent, like the table's top-level rows.
  std::vector<std::string> actual;
  for (int i = 0; i < Form1->MainMenu1->Count(); ++i)
    collect(Form1->MainMenu1->Items(i), "", actual);
  // This single comparison fails on any extra, missing, moved or changed item.
  EXPECT_EQ(actual, expected);
}

TEST(MenuTree, EveryItemIsFoundByName) {
  for (const Item& i : kTree) {
    // SCOPED_TRACE tags every failure in this iteration with the item's name.
    SCOPED_TRACE(i.name);
    auto* item = dynamic_cast<TMenuItem*>(Form1->FindComponent(i.name));
    // ASSERT stops the test at the first name not found, so the items after it go unchecked.
    ASSERT_NE(item, nullptr) << i.name;
    EXPECT_EQ(item->Caption(), i.caption);
  }
}

TEST(MenuTree, OnlyHelpCanBeUsedBeforeTheStartUp) {
  for (int i = 0; i < Form1->MainMenu1->Count(); ++i) {
    TMenuItem* menu = Form1->MainMenu1->Items(i);
    // Only Aide1 may be usable among the top menus. Every other top menu must report false.
    EXPECT_EQ(menu->Usable(), menu == Form1->Aide1) << menu->Name();
  }
  // Franais1 is nested under Aide1 through Langue1 and must be usable. Nouveau2 sits under
  // Fichier1 and must not be.
  EXPECT_TRUE(Form1->Franais1->Usable());
  EXPECT_FALSE(Form1->Nouveau2->Usable());
}

}  // namespace
