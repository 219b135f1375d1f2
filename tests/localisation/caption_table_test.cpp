/*
 * Checks the caption table against fixed expectations. It checks how many rows each window and
 * kind holds, and exactly which menu items and controls have rows. It checks that every row
 * carries a usable text for each language, and that no window lists a component twice. It checks
 * that lookup by window number and component name returns the expected texts. Only windows 1 to 4
 * have rows, and the title of window 1 is found under an empty component name.
 */
#include "localisation/caption_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "base/text_encoding.h"

// Tallies the rows for each (window, kind) pair. The six expected counts add up to 82 + 56 + 1 + 5
// + 5 + 4 = 153, the same as the total size, so no row may fall outside these pairs.
TEST(CaptionTable, HoldsTheRowsOfEachWindowAndKind) {
  std::map<std::pair<int, CaptionKind>, int> counts;
  // operator[] starts an unseen pair at zero before the increment.
  for (const CaptionRow& r : caption_table()) ++counts[{r.form, r.kind}];
  // The size comes from caption_table() itself, so any added or removed row changes this figure.
  EXPECT_EQ(caption_table().size(), 153u);
  // The extra parentheses stop the comma inside the braced key from splitting the macro's
  // arguments.
  EXPECT_EQ((counts[{1, CaptionKind::MenuItem}]), 82);
  EXPECT_EQ((counts[{1, CaptionKind::Control}]), 56);
  EXPECT_EQ((counts[{1, CaptionKind::Window}]), 1);
  EXPECT_EQ((counts[{2, CaptionKind::Control}]), 5);
  EXPECT_EQ((counts[{3, CaptionKind::Control}]), 5);
  EXPECT_EQ((counts[{4, CaptionKind::Control}]), 4);
}

// Compares as sets, so order does not matter and a repeated name would collapse into one. Repeats
// are caught by NoComponentHasTwoRows instead. Every MenuItem row is gathered, whatever window it
// is on.
TEST(CaptionTable, MenuRowsAreExactlyTheTranslatedItems) {
  const std::set<std::string> expected = {"Fichier1",
                                          "Nouveau2",
                                          "Humaincontrehumain1",
                                          "Ordinateurcontreordinateur1",
                                          "Sauver1",
                                          "Imprimer1",
                                          "Ouvrir1",
                                          "Problmes1",
                                          "Installeruneposition1",
                                          "Crerunfichiertexte1",
                                          "Ouvrirunfichiertexte1",
                                          "Editerlimagefichierbmp1",
                                          "Quitter1",
                                          "Edition1",
                                          "Reprendrecoups1",
                                          "Avancercoups1",
                                          "Reveniraudbut1",
                                          "Allerlafin1",
                                          "Affichage1",
                                          "Damier2D1",
                                          "Damier3D1",
                                          "Damier3D2",
                                          "Damier3D3",
                                          "Damier3D7",
                                          "Inverserdamier1",
                                          "Joueurs1",
                                          "Match21",
                                          "Effacerunjoueur1",
                                          "Inverserlesjoueurs1",
                                          "Niveau1",
                                          "N150coupsen3mn1",
                                          "N250coupsen5mn1",
                                          "N350coupsen10mn1",
                                          "N450coupsen30mn1",
                                          "N550coupsen1h1",
                                          "N650coupsen2h1",
                                          "N7longlong1",
                                          "N8Autre1",
                                          "XSpecial1",
                                          "Dbutant1",
                                          "Niveau01",
                                          "Niveau02",
                                          "Niveau03",
                                          "Niveau04",
                                          "Niveau05",
                                          "Niveau06",
                                          "Niveau07",
                                          "Niveau081",
                                          "Ouvertures1",
                                          "Bibliothquesactives1",
                                          "Changerbibliothqueouvertures1",
                                          "Analyse2",
                                          "Dbuteruneanalyse1",
                                          "Arrtercettephase1",
                                          "Terminerlanalyse1",
                                          "Options1",
                                          "Numroterlescase1",
                                          "Pause1",
                                          "Horlogeszro1",
                                          "Rflexionsurtempsadverse1",
                                          "Arretrflexionparclicsouris1",
                                          "Indicationdesmouvements1",
                                          "Dcomposerlesprises1",
                                          "Jeuenaveugle1",
                                          "Aide1",
                                          "Guide1",
                                          "Apropos1",
                                          "Ouverturespourlesblancs1",
                                          "Ouverturespourlesnoirs1",
                                          "Bipchaquecoup1",
                                          "Bipchaquecoup2",
                                          "Commentaires1",
                                          "Tailledestablesdetransposition1",
                                          "Changerlesnoms1",
                                          "Changerlesparamtres1",
                                          "Sauverlesparamtres1",
                                          "Chargerdesparamtres1",
                                          "Apprentissage1",
                                          "Lancerunesession1",
                                          "Arrterlasession1",
                                          "Rgles1",
                                          "Pause2"};
  // Builds the set of names from the MenuItem rows and skips rows of any other kind.
  std::set<std::string> menu;
  for (const CaptionRow& r : caption_table())
    if (r.kind == CaptionKind::MenuItem) menu.insert(r.component);
  EXPECT_EQ(menu, expected);
}

// Keyed by window and name because windows 2 and 3 carry controls with the same names, and window
// 4 reuses BitBtn1 and BitBtn2 as well.
TEST(CaptionTable, ControlRowsAreExactlyTheTranslatedControls) {
  // Window 1 has 56 entries, windows 2 and 3 have five each, and window 4 has four, which matches
  // the counts checked above.
  const std::set<std::pair<int, std::string>> expected = {{1, "N50coupsen"},
                                                          {1, "Abandon1"},
                                                          {1, "Abandon2"},
                                                          {1, "Panel11"},
                                                          {1, "Entrainement"},
                                                          {1, "Humain"},
                                                          {1, "Liste"},
                                                          {1, "Calcul"},
                                                          {1, "Probleme0"},
                                                          {1, "vider1"},
                                                          {1, "remplir1"},
                                                          {1, "Joue"},
                                                          {1, "Label13"},
                                                          {1, "Choixcouleur1"},
                                                          {1, "RadioGroup2"},
                                                          {1, "RamenerOmbrelix"},
                                                          {1, "Nom_blancs"},
                                                          {1, "Nom_noirs"},
                                                          {1, "Label14"},
                                                          {1, "Label15"},
                                                          {1, "Label16"},
                                                          {1, "Label17"},
                                                          {1, "Label18"},
                                                          {1, "Label19"},
                                                          {1, "Label29"},
                                                          {1, "Label30"},
                                                          {1, "Label31"},
                                                          {1, "Proposernul"},
                                                          {1, "Nulrefus"},
                                                          {1, "Ombrelix_blanc"},
                                                          {1, "Ombrelix_noir"},
                                                          {1, "Ombrelix_blanc1"},
                                                          {1, "Ombrelix_noir1"},
                                                          {1, "BitBtn18"},
                                                          {1, "BitBtn19"},
                                                          {1, "BitBtn21"},
                                                          {1, "BitBtn23"},
                                                          {1, "BitBtn25"},
                                                          {1, "Annule_nouveau"},
                                                          {1, "Button13"},
                                                          {1, "Button12"},
                                                          {1, "Button11"},
                                                          {1, "Button10"},
                                                          {1, "Panel13"},
                                                          {1, "Panel14"},
                                                          {1, "K1600"},
                                                          {1, "K1700"},
                                                          {1, "K1800"},
                                                          {1, "RadioGroup3"},
                                                          {1, "Cancel_joueurs"},
                                                          {1, "Button9"},
                                                          {1, "Zut"},
                                                          {1, "Learn"},
                                                          {1, "Learn_yes"},
                                                          {1, "Learn_no"},
                                                          {1, "Match1"},
                                                          {2, "Fiche_Ouvertures"},
                                                          {2, "BitBtn2"},
                                                          {2, "BitBtn1"},
                                                          {2, "Valide_Ouverture"},
                                                          {2, "Effacer"},
                                                          {3, "Fiche_Ouvertures"},
                                                          {3, "BitBtn2"},
                                                          {3, "BitBtn1"},
                                                          {3, "Valide_Ouverture"},
                                                          {3, "Effacer"},
                                                          {4, "BitBtn4"},
                                                          {4, "BitBtn3"},
                                                          {4, "BitBtn2"},
                                                          {4, "BitBtn1"}};
  // Gathers the Control rows the same way, keeping the window number beside the name.
  std::set<std::pair<int, std::string>> controls;
  for (const CaptionRow& r : caption_table())
    if (r.kind == CaptionKind::Control) controls.insert({r.form, r.component});
  EXPECT_EQ(controls, expected);
}

// For each row and each language column, the text must be present, empty exactly where the set
// below says, valid UTF-8, and free of the words Tasquel and Ombrelix.
TEST(CaptionTable, EveryRowHasSixTextsEmptyOnlyWhereTheNoticeSkipsALine) {
  // The capture notice reads Label29, Label30, Label31 top to bottom; some
  // languages leave one line empty.
  const std::set<std::pair<std::string, int>> empty = {
      {"Label29", kDutch}, {"Label31", kFrench}, {"Label31", kSpanish}, {"Label31", kItalian}};
  for (const CaptionRow& r : caption_table())
    for (int l = 0; l < kLanguages; ++l) {
      // ASSERT stops at the first null because a string_view cannot be built from a null pointer.
      ASSERT_NE(r.texts[l], nullptr) << r.component << " " << l;
      std::string_view text = r.texts[l];
      // The rule holds both ways: a listed pair must be empty and every other text must not be.
      // The set is keyed by component and language only, not by window.
      EXPECT_EQ(text.empty(), empty.count({r.component, l}) == 1) << r.component << " " << l;
      EXPECT_TRUE(is_valid_utf8(text)) << r.component << " " << l;
      // These words must not appear in any text, even where the component's own name contains one,
      // as RamenerOmbrelix and Ombrelix_blanc do. The lookup cases below show that their texts say
      // Kelvoro.
      EXPECT_EQ(text.find("Tasquel"), std::string_view::npos) << r.component;
      EXPECT_EQ(text.find("Ombrelix"), std::string_view::npos) << r.component;
    }
}

TEST(CaptionTable, NoComponentHasTwoRows) {
  std::set<std::pair<int, std::string>> seen;
  // insert returns false as its second member when the (window, component) pair is already
  // present, and the message then names the repeated pair.
  for (const CaptionRow& r : caption_table())
    EXPECT_TRUE(seen.insert({r.form, r.component}).second) << r.form << " " << r.component;
}

// Looks rows up by window number and component name, then checks the text in one language column.
TEST(CaptionTable, FindsRowsByWindowAndName) {
  struct Case {
    int form;
    const char* component;
    int language;
    const char* text;
  };
  // The window title is reached with an empty component name. Texts must match exactly, including
  // the leading space of the Portuguese Zut text.
  const Case cases[] = {
      {1, "", kDutch, "Kelvoro 3D, the game"},
      {1, "Joue", kItalian, "Arrêter le calcul"},
      {1, "Zut", kPortuguese, " Ops! este lance não é o que eu queria jogar."},
      {1, "Label30", kDutch, "Slag"},
      {1, "Label31", kDutch, "verplicht"},
      {1, "N150coupsen3mn1", kFrench, "1: 30 coups en 3 mn"},
      {1, "Niveau01", kFrench, "1 : Débutant"},
      {1, "Damier3D7", kSpanish, "Gran lujo"},
      {1, "Guide1", kDutch, "Dokumentatie (alleen in het English)"},
      {1, "RamenerOmbrelix", kFrench, "Ramener Kelvoro à 2050"},
      {1, "Choixcouleur1", kFrench, "Couleur de Kelvoro"},
      {2, "Fiche_Ouvertures", kSpanish, "Aperturas (Blancas)"},
      {3, "Fiche_Ouvertures", kSpanish, "Aperturas (Negras)"},
      {4, "BitBtn3", kFrench, "Imprimer analyse"},
  };
  // Each case gives its own window, so the Fiche_Ouvertures rows of windows 2 and 3 return
  // different Spanish texts.
  for (const Case& c : cases) {
    // A null result ends this test at once, so row is never dereferenced.
    const CaptionRow* row = find_caption_row(c.form, c.component);
    ASSERT_NE(row, nullptr) << c.form << " " << c.component;
    // EXPECT_STREQ compares the characters, not the pointers.
    EXPECT_STREQ(row->texts[c.language], c.text) << c.component;
  }
  // Langue1 is a menu item of window 1 with no row, as the expected menu set above shows.
  EXPECT_EQ(find_caption_row(1, "Langue1"), nullptr);
  // The table has no rows for window 5.
  EXPECT_EQ(find_caption_row(5, "BitBtn1"), nullptr);
  // BitBtn1 has rows only on windows 2 to 4, so a match on the name alone must not be returned for
  // window 1.
  EXPECT_EQ(find_caption_row(1, "BitBtn1"), nullptr);
}
