/*
 * Checks that the main window and the secondary forms are built as designed. The tests read the
 * global forms Form1 to Form5 and compare them with fixed values: the position, size, visibility
 * and creation order of the top-level controls, the stacking of sibling widgets, page contents,
 * initial captions and states, and bitmap-button kinds. The library-list test changes form state:
 * it fills the lists and then empties them. The last test shows the main window, checks that the
 * menu bar offers only Help, and saves a screenshot into the test folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "support/test_folder.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

namespace {

// Expected geometry and visibility of one top-level control. The coordinates are in Form1's client
// pixels, because each control must have Form1 as its parent.
struct Placed {
  const char* name;
  int left, top, width, height;
  bool visible;
};

// The top-level components of the main window, in creation order.
const Placed kTopLevel[] = {
    {"Onglet", 512, 96, 281, 331, false},
    {"Panel17", 512, 120, 281, 305, false},
    {"Panel6", 512, 8, 281, 81, false},
    {"Panel7", 512, 428, 281, 81, false},
    {"Zut", 538, 240, 245, 65, false},
    {"Panel10", 6, 0, 790, 521, false},
    {"Panel8", 208, 120, 417, 193, false},
    {"Nouvelle_partie", 248, 120, 385, 345, false},
    {"Nouveau_joueur", 56, 56, 401, 393, false},
    {"Efface_j", 248, 72, 401, 393, false},
    {"fin_de_parties", 192, 200, 401, 225, false},
    {"Match_nul", 560, 232, 225, 89, false},
    {"Panel9", 288, 224, 265, 129, false},
    {"Patientez", 304, 248, 193, 41, false},
    {"Joueurs", 8, 16, 209, 105, false},
    {"Intro", 32, 8, 737, 489, true},
    {"Panel2", 288, 160, 233, 233, false},
    {"Learn", 320, 96, 161, 81, false},
};

// Only components that cast to TControl go into the order. The collected list must equal the
// table's names exactly, so adding, removing or reordering a created control breaks this test even
// when its geometry is right.
TEST(Layout, TopLevelComponentsStandAtTheirPlacesInCreationOrder) {
  std::vector<std::string> order;
  for (int i = 0; i < Form1->ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<TControl*>(Form1->Components(i))) {
      order.push_back(control->Name());
    }
  }
  std::vector<std::string> expected;
  for (const Placed& p : kTopLevel) {
    expected.push_back(p.name);
    // ASSERT ends the test at the first missing name, because the checks after it would
    // dereference null.
    auto* control = dynamic_cast<TControl*>(Form1->FindComponent(p.name));
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_EQ(control->Parent(), Form1) << p.name;
    EXPECT_EQ(control->Left(), p.left) << p.name;
    EXPECT_EQ(control->Top(), p.top) << p.name;
    EXPECT_EQ(control->Width(), p.width) << p.name;
    EXPECT_EQ(control->Height(), p.height) << p.name;
    EXPECT_EQ(control->Visible(), p.visible) << p.name;
  }
  // The order is compared after the loop, so geometry failures and an order failure are all
  // reported in one run.
  EXPECT_EQ(order, expected);
}

// Index of a child in its parent's stacking order, bottom first.
int stacking(TControl* control) {
  // Qt moves a widget to the end of its parent's children list when it is raised, so a larger
  // index means the widget is drawn above. The control must already have a parent widget.
  return static_cast<int>(control->widget()->parentWidget()->children().indexOf(control->widget()));
}

// Zut comes before Panel10 in kTopLevel yet must lie above it, so stacking is checked apart from
// creation order.
TEST(Layout, LaterComponentsLieAboveAndZutAboveTheThreeDView) {
  EXPECT_GT(stacking(Form1->Panel10), stacking(Form1->Onglet));
  EXPECT_GT(stacking(Form1->Panel10), stacking(Form1->Panel6));
  EXPECT_GT(stacking(Form1->Zut), stacking(Form1->Panel10));
  EXPECT_GT(stacking(Form1->Intro), stacking(Form1->Zut));
}

TEST(Layout, ThePagesHoldTheirControls) {
  ASSERT_EQ(Form1->Onglet->PageCount(), 3);
  EXPECT_EQ(Form1->Onglet->Pages(0), Form1->Liste);
  EXPECT_EQ(Form1->Onglet->Pages(1), Form1->Calcul);
  EXPECT_EQ(Form1->Onglet->Pages(2), Form1->Probleme0);
  // Three pages exist, and the middle one is active at start.
  EXPECT_EQ(Form1->Onglet->ActivePage(), Form1->Calcul);  // the design page
  EXPECT_EQ(Form1->ListBox1->Parent(), Form1->Liste);
  EXPECT_EQ(Form1->ListBox2->Parent(), Form1->Calcul);
  EXPECT_EQ(Form1->Probleme->Parent(), Form1->Probleme0);
  EXPECT_EQ(Form1->Couleurordi->Caption(), "Ordinateur noir");
  EXPECT_EQ(Form1->Bas_Haut->Caption(), "Blancs:Bas->Haut");
  EXPECT_EQ(Form1->Couleurjoue->Caption(), "Joueur joue");
  EXPECT_EQ(Form1->Nbminutes->Text(), "3");
  // A negative offset is expected here, so the image extends 8 px above its parent's top edge.
  EXPECT_EQ(Form1->Image5->Top(), -8);
  ASSERT_EQ(Form1->Nouvelle_partie->PageCount(), 3);
  EXPECT_EQ(Form1->Match1->Caption(), "Match ");
  EXPECT_TRUE(Form1->Ombrelix_noir->Checked());
  EXPECT_TRUE(Form1->K1800->Checked());
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_EQ(Form1->Timer1->Interval(), 1000);
}

// Each OK button must be the default button with caption "OK", and each cancel button must be the
// cancel button with caption "Annuler". The lists cover Form1, Form2, Form3 and Form5.
TEST(Layout, TheBitmapButtonsHaveTheirKinds) {
  for (TBitBtn* ok : {Form1->BitBtn6, Form1->BitBtn13, Form1->BitBtn14, Form1->BitBtn15,
                      Form1->BitBtn16, Form1->BitBtn17, Form1->BitBtn22, Form1->BitBtn20,
                      Form1->BitBtn24, Form1->OKjoueur, Form1->ListeOK, Form5->parametreOK}) {
    EXPECT_TRUE(ok->Default()) << ok->Name();
    EXPECT_EQ(ok->Caption(), "OK") << ok->Name();
  }
  for (TBitBtn* cancel :
       {Form1->Annule_nouveau, Form1->BitBtn18, Form1->BitBtn19, Form1->BitBtn23, Form1->BitBtn21,
        Form1->Annul_nul, Form1->BitBtn25, Form1->Cancel_joueurs, Form1->ListeCancel,
        Form2->BitBtn2, Form3->BitBtn2, Form5->parametrecancel}) {
    EXPECT_TRUE(cancel->Cancel()) << cancel->Name();
    EXPECT_EQ(cancel->Caption(), "Annuler") << cancel->Name();
  }
}

// Every component the caption sets write, by window.
TEST(Layout, EveryCaptionedComponentExists) {
  const char* form1[] = {
      "N50coupsen", "Abandon1", "Abandon2", "Panel11", "Entrainement", "Humain", "Liste", "Calcul",
      "Probleme0", "vider1", "remplir1", "Joue", "Label13", "Choixcouleur1", "RadioGroup2",
      "RamenerOmbrelix", "Nom_blancs", "Nom_noirs", "Label14", "Label15", "Label16", "Label17",
      "Label18", "Label19", "Label29", "Label30", "Label31", "Proposernul", "Nulrefus",
      "Ombrelix_blanc", "Ombrelix_noir", "Ombrelix_blanc1", "Ombrelix_noir1", "BitBtn18",
      "BitBtn19", "BitBtn21", "BitBtn23", "BitBtn25", "Annule_nouveau", "Button13", "Button12",
      "Button11", "Button10", "Panel13", "Panel14", "K1600", "K1700", "K1800", "RadioGroup3",
      "Cancel_joueurs", "Button9", "Zut", "Learn", "Learn_yes", "Learn_no", "Match1",
      // The intro screen and the About box, written by the full apply.
      "Damier2d", "Label36", "Label37", "Label38", "Label8", "Label25", "Label21", "Label22",
      "Label23", "Label24", "Label4", "Label6", "Label3", "Label5", "Image7", "Label67", "Label68",
      "Label71", "Label72", "Label73"};
  // A component with this name that is not a TControl also fails.
  for (const char* name : form1) {
    EXPECT_NE(dynamic_cast<TControl*>(Form1->FindComponent(name)), nullptr) << name;
  }
  // Form2 and Form3 are both OpeningLibraryForm, so they are checked against the same five names.
  for (TForm* form : std::vector<TForm*>{Form2, Form3}) {
    for (const char* name :
         {"Fiche_Ouvertures", "BitBtn2", "BitBtn1", "Valide_Ouverture", "Effacer"}) {
      EXPECT_NE(dynamic_cast<TControl*>(form->FindComponent(name)), nullptr) << name;
    }
  }
  for (const char* name : {"BitBtn4", "BitBtn3", "BitBtn2", "BitBtn1"}) {
    EXPECT_NE(dynamic_cast<TControl*>(Form4->FindComponent(name)), nullptr) << name;
  }
}

// The list keeps its items sorted as they are added. " 9-13 22-18 " comes first because a space
// sorts below the digit '2'. The list is cleared before adding, so earlier contents don't matter,
// and cleared again afterwards, so it is left empty.
TEST(SecondaryForms, TheLibraryListsAreSorted) {
  for (OpeningLibraryForm* form : std::vector<OpeningLibraryForm*>{Form2, Form3}) {
    TStrings& lines = form->Liste_Ouvertures->Items();
    lines.Clear();
    lines.Add("22-18 11-15 ");
    lines.Add(" 9-13 22-18 ");
    lines.Add("21-17 ");
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{" 9-13 22-18 ", "21-17 ", "22-18 11-15 "}));
    lines.Clear();
    EXPECT_FALSE(form->BitBtn3->Visible());
  }
  EXPECT_EQ(Form2->Caption(), "White");
  EXPECT_EQ(Form3->Caption(), "Black");
  EXPECT_EQ(Form4->Caption(), "Analyse");
  EXPECT_EQ(Form5->Caption(), "Parameters");
  EXPECT_EQ(Form2->Fiche_Ouvertures->Caption(), "Ouvertures (Blancs)");
  EXPECT_EQ(Form3->Fiche_Ouvertures->Caption(), "Ouvertures (Noirs)");
}

TEST(MainWindow, StartsOnTheIntroScreenWithOnlyHelp) {
  Form1->Show();
  // The window is activated and events are processed for 50 ms before the menu bar is read.
  QApplication::setActiveWindow(Form1->window());
  QTest::qWait(50);
  QMenuBar* bar = Form1->window()->menuBar();
  std::vector<std::string> shown;
  // Only visible top-level menu actions are collected, so the hidden menus do not appear.
  for (QAction* action : bar->actions()) {
    if (action->isVisible()) shown.push_back(action->text().toStdString());
  }
  // Activation applies the language of the shipped last game: English.
  EXPECT_EQ(shown, std::vector<std::string>{"Help"});
  EXPECT_TRUE(Form1->Intro->widget()->isVisible());
  EXPECT_EQ(Form1->Caption(), "Kelvoro 3D, the game");
  QPixmap grab = Form1->window()->grab();
  // save returns false if the image can't be written, which fails the test.
  EXPECT_TRUE(grab.save(QString::fromStdString(test_path("mainwindow_intro.png"))));
}

}  // namespace
