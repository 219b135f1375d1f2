// The dialog panels of the main window, the intro screen and the window's
// timer and dialogs, in their creation order.
#include "windows/form_building.h"
#include "windows/layout_pictures.h"
#include "windows/main_form.h"

namespace {

// Wraps a parameterless TForm1 member function as an event by capturing the form pointer and the
// member pointer by value. Each time the event fires, the handler runs on that form, so the form
// must outlive every control that holds the event.
TNotifyEvent run(TForm1* form, void (TForm1::*handler)()) {
  return [form, handler] { (form->*handler)(); };
}

// Places a captioned panel and hides it at once, so each dialog built through this stays out of
// sight until a handler shows it. The caption defaults to empty; in this file only Patientez and
// Learn pass one.
TPanel* hidden_panel(TWinControl* parent, const char* name, int left, int top, int width,
                     int height, const std::string& caption = {}) {
  auto* panel = place_captioned<TPanel>(parent, name, left, top, width, height, caption);
  panel->SetVisible(false);
  return panel;
}

}  // namespace

// Builds each hidden dialog of the main window, then the timer and the file and print dialogs,
// storing every control in its TForm1 field. Buttons bind straight to form handlers through run.
// The intro screen is built midway, after the player-names panel.
void TForm1::build_panels() {
  // The About panel.
  Panel8 = hidden_panel(this, "Panel8", 208, 120, 417, 193);
  Label5 = place_label(Panel8, "Label5", 112, 16, "KELVORO 3D");
  // The title gets a 24-point bold red font, while the three text lines below get no font of their
  // own here.
  Label5->SetFont(font_of("MS Sans Serif", 24, clRed, true));
  Label6 = place_label(Panel8, "Label6", 112, 56, "Version 6.20L");
  Label7 = place_label(Panel8, "Label7", 112, 84, "Jeu de dames sur le damier de 64 cases");
  Label9 = place_label(Panel8, "Label9", 112, 104, "Prise arrière des pions, dames volantes");
  Image10 = place<TImage>(Panel8, "Image10", 32, 24, 33, 33);
  // The picture path comes from layout_picture_path, the same lookup the intro board buttons use
  // for their glyphs.
  Image10->Picture().LoadFromFile(layout_picture_path(LayoutPicture::About));
  BitBtn6 = place_bitbtn(Panel8, "BitBtn6", 168, 152, 105, 25, TBitBtnKind::bkOK);
  BitBtn6->OnClick = run(this, &TForm1::BitBtn6Click);

  // The new-game dialog.
  Nouvelle_partie = place<TPageControl>(this, "Nouvelle_partie", 248, 120, 385, 345);
  // The page control is hidden directly rather than through hidden_panel, since it is not a
  // TPanel. Its three tab sheets, Entrainement, Match1 and Humain, are created on it in that
  // order.
  Nouvelle_partie->SetVisible(false);
  Entrainement = new TTabSheet(Nouvelle_partie, "Entrainement");
  Entrainement->SetCaption("Entrainement");
  Choixcouleur1 = place_captioned<TRadioGroup>(Entrainement, "Choixcouleur1", 8, 8, 177, 65,
                                               "Couleur de Kelvoro");
  Ombrelix_blanc =
      place_captioned<TRadioButton>(Choixcouleur1, "Ombrelix_blanc", 16, 20, 113, 17, "blanc");
  Ombrelix_noir =
      place_captioned<TRadioButton>(Choixcouleur1, "Ombrelix_noir", 16, 40, 113, 17, "noir");
  // Both colour groups, here and on the match tab, start with their noir button checked and their
  // blanc button unchecked.
  Ombrelix_noir->SetChecked(true);
  Nom_joueur = place_label(Entrainement, "Nom_joueur", 200, 12, "Joueur :");
  Joueur0 = place<TEdit>(Entrainement, "Joueur0", 200, 28, 169, 21);
  // Joueur0 and Joueur1 are prefilled with the same default name, while the two Humain fields
  // Joueur2 and Joueur3 start empty.
  Joueur0->SetText("Mister X");
  ListBox8 = place<TListBox>(Entrainement, "ListBox8", 8, 84, 177, 185);
  ListBox8->OnClick = run(this, &TForm1::ListBox8Click);
  BitBtn15 = place_bitbtn(Entrainement, "BitBtn15", 200, 236, 81, 33, TBitBtnKind::bkOK);
  BitBtn15->OnClick = run(this, &TForm1::BitBtn15Click);
  Annule_nouveau =
      place_bitbtn(Entrainement, "Annule_nouveau", 288, 236, 81, 33, TBitBtnKind::bkCancel);
  Annule_nouveau->OnClick = run(this, &TForm1::Annule_nouveauClick);

  Match1 = new TTabSheet(Nouvelle_partie, "Match1");
  Match1->SetCaption("Match ");
  RadioGroup2 =
      place_captioned<TRadioGroup>(Match1, "RadioGroup2", 8, 8, 177, 65, "Couleur de Kelvoro");
  Ombrelix_blanc1 =
      place_captioned<TRadioButton>(RadioGroup2, "Ombrelix_blanc1", 16, 20, 113, 17, "blanc");
  Ombrelix_noir1 =
      place_captioned<TRadioButton>(RadioGroup2, "Ombrelix_noir1", 16, 40, 113, 17, "noir");
  Ombrelix_noir1->SetChecked(true);
  Label15 = place_label(Match1, "Label15", 200, 12, "Joueur :");
  Joueur1 = place<TEdit>(Match1, "Joueur1", 200, 28, 169, 21);
  Joueur1->SetText("Mister X");
  RamenerOmbrelix = place_captioned<TButton>(Match1, "RamenerOmbrelix", 200, 60, 169, 25,
                                             "Ramener Kelvoro à 2050");
  RamenerOmbrelix->OnClick = run(this, &TForm1::RamenerOmbrelixClick);
  ListBox9 = place<TListBox>(Match1, "ListBox9", 8, 84, 129, 185);
  ListBox9->OnClick = run(this, &TForm1::ListBox9Click);
  // ListBox14 sits beside ListBox9 with the same top and height, 84 and 185, but is only 45 wide
  // and gets no click handler, so only the left list reacts to clicks. The Humain tab repeats this
  // pairing with ListBox12 and ListBox13.
  ListBox14 = place<TListBox>(Match1, "ListBox14", 140, 84, 45, 185);
  BitBtn16 = place_bitbtn(Match1, "BitBtn16", 200, 236, 81, 33, TBitBtnKind::bkOK);
  BitBtn16->OnClick = run(this, &TForm1::BitBtn16Click);
  BitBtn18 = place_bitbtn(Match1, "BitBtn18", 288, 236, 81, 33, TBitBtnKind::bkCancel);
  BitBtn18->OnClick = run(this, &TForm1::BitBtn18Click);
  // The refusal text starts empty in a 13-point red font. It spans 96 to 225, between the Ramener
  // button ending at 60 + 25 = 85 and the OK and Cancel row at 236.
  Refus_match = place_text(Match1, "Refus_match", 200, 96, 169, 129, "");
  Refus_match->SetFont(font_of("MS Sans Serif", 13, clRed));

  Humain = new TTabSheet(Nouvelle_partie, "Humain");
  Humain->SetCaption("Humain contre humain");
  Nom_blancs = place_label(Humain, "Nom_blancs", 8, 8, "Joueur blanc :");
  Joueur2 = place<TEdit>(Humain, "Joueur2", 8, 24, 169, 21);
  ListBox10 = place<TListBox>(Humain, "ListBox10", 8, 52, 121, 177);
  ListBox10->OnClick = run(this, &TForm1::ListBox10Click);
  ListBox12 = place<TListBox>(Humain, "ListBox12", 132, 52, 45, 177);
  Nom_noirs = place_label(Humain, "Nom_noirs", 192, 8, "Joueur noir :");
  Joueur3 = place<TEdit>(Humain, "Joueur3", 192, 24, 169, 21);
  ListBox11 = place<TListBox>(Humain, "ListBox11", 192, 52, 121, 177);
  ListBox11->OnClick = run(this, &TForm1::ListBox11Click);
  ListBox13 = place<TListBox>(Humain, "ListBox13", 316, 52, 45, 177);
  BitBtn17 = place_bitbtn(Humain, "BitBtn17", 104, 240, 81, 33, TBitBtnKind::bkOK);
  BitBtn17->OnClick = run(this, &TForm1::BitBtn17Click);
  BitBtn19 = place_bitbtn(Humain, "BitBtn19", 192, 240, 81, 33, TBitBtnKind::bkCancel);
  BitBtn19->OnClick = run(this, &TForm1::BitBtn19Click);

  // The player register.
  Nouveau_joueur = hidden_panel(this, "Nouveau_joueur", 56, 56, 401, 393);
  Label16 = place_label(Nouveau_joueur, "Label16", 16, 16, "Nom du joueur :");
  Joueur = place<TEdit>(Nouveau_joueur, "Joueur", 16, 36, 369, 21);
  RadioGroup3 = place_captioned<TRadioGroup>(Nouveau_joueur, "RadioGroup3", 16, 72, 369, 121,
                                             "Capital points");
  // The three capital choices stack 32 pixels apart, at tops 20, 52 and 84, each 25 high, so the
  // last ends at 109 inside the 121-pixel group.
  K1600 = place_captioned<TRadioButton>(RadioGroup3, "K1600", 8, 20, 353, 25,
                                        "1600 (l'ordinateur vous laisse le double de son temps)");
  K1700 = place_captioned<TRadioButton>(RadioGroup3, "K1700", 8, 52, 353, 25,
                                        "1700 (l'ordinateur vous laisse voir sa réflexion)");
  K1800 = place_captioned<TRadioButton>(RadioGroup3, "K1800", 8, 84, 353, 25,
                                        "1800 (l'ordinateur ne fait pas de cadeau)");
  K1800->SetChecked(true);
  BitBtn22 = place_bitbtn(Nouveau_joueur, "BitBtn22", 96, 340, 97, 33, TBitBtnKind::bkOK);
  BitBtn22->OnClick = run(this, &TForm1::BitBtn7Click);
  BitBtn23 = place_bitbtn(Nouveau_joueur, "BitBtn23", 208, 340, 97, 33, TBitBtnKind::bkCancel);
  BitBtn23->OnClick = run(this, &TForm1::OClick);
  // The refusal text starts empty in the same 13-point red font as Refus_match. It sits at 208,
  // below the capital group, which ends at 72 + 121 = 193.
  Refus_joueur = place_text(Nouveau_joueur, "Refus_joueur", 16, 208, 369, 41, "");
  Refus_joueur->SetFont(font_of("MS Sans Serif", 13, clRed));

  // Efface_j has the same 401 by 393 size as Nouveau_joueur, and its OK and Cancel buttons take
  // the same spots, at 96 and 208 across and 340 down; only the panel itself is placed elsewhere.
  Efface_j = hidden_panel(this, "Efface_j", 248, 72, 401, 393);
  Label17 = place_label(Efface_j, "Label17", 16, 16, "Joueur à effacer :");
  joueur_efface = place<TEdit>(Efface_j, "joueur_efface", 16, 36, 369, 21);
  ListBox15 = place<TListBox>(Efface_j, "ListBox15", 16, 68, 369, 257);
  ListBox15->OnClick = run(this, &TForm1::ListBox7Click);
  BitBtn20 = place_bitbtn(Efface_j, "BitBtn20", 96, 340, 97, 33, TBitBtnKind::bkOK);
  BitBtn20->OnClick = run(this, &TForm1::BitBtn20Click);
  BitBtn21 = place_bitbtn(Efface_j, "BitBtn21", 208, 340, 97, 33, TBitBtnKind::bkCancel);
  BitBtn21->OnClick = run(this, &TForm1::BitBtn12Click);

  // The end of a game.
  fin_de_parties = hidden_panel(this, "fin_de_parties", 192, 200, 401, 225);
  // The winner line is a 19-point bold black text above a lowered-bevel Resultat panel. That panel
  // holds two initially empty result labels, 40 pixels apart.
  qui_gagne = place_text(fin_de_parties, "qui_gagne", 16, 16, 369, 41, "");
  qui_gagne->SetFont(font_of("MS Sans Serif", 19, clBlack, true));
  Resultat = place_captioned<TPanel>(fin_de_parties, "Resultat", 16, 64, 369, 97, "");
  Resultat->SetBevelOuter(TBevel::bvLowered);
  Resultat_blanc = place_label(Resultat, "Resultat_blanc", 8, 16, "");
  Resultat_noir = place_label(Resultat, "Resultat_noir", 8, 56, "");
  BitBtn13 = place_bitbtn(fin_de_parties, "BitBtn13", 152, 180, 97, 33, TBitBtnKind::bkOK);
  BitBtn13->OnClick = run(this, &TForm1::BitBtn13Click);

  // The computer's draw offer.
  Match_nul = hidden_panel(this, "Match_nul", 560, 232, 225, 89);
  Label13 = place_label(Match_nul, "Label13", 8, 8, "Kelvoro propose le match nul");
  Label14 = place_label(Match_nul, "Label14", 8, 28, "Appuyez sur OK pour accepter");
  BitBtn14 = place_bitbtn(Match_nul, "BitBtn14", 16, 52, 89, 29, TBitBtnKind::bkOK);
  BitBtn14->OnClick = run(this, &TForm1::BitBtn14Click);
  Annul_nul = place_bitbtn(Match_nul, "Annul_nul", 120, 52, 89, 29, TBitBtnKind::bkCancel);
  Annul_nul->OnClick = run(this, &TForm1::Annul_nulClick);

  // The minutes for 30 moves of "Autre".
  Panel9 = hidden_panel(this, "Panel9", 288, 224, 265, 129);
  // Four pixels left of its drawn place, so the longest caption ends before the edit.
  N50coupsen = place_label(Panel9, "N50coupsen", 12, 28, "30 coups en : ");
  Nbminutes = place<TEdit>(Panel9, "Nbminutes", 112, 24, 57, 21);
  // The edit starts at 3, the same minutes as the fixed special level "30 coups en 3 mn" in the
  // Niveau menu. It holds text, so whatever reads it must parse that text.
  Nbminutes->SetText("3");
  minutes = place_label(Panel9, "minutes", 176, 28, "minutes");
  BitBtn24 = place_bitbtn(Panel9, "BitBtn24", 40, 80, 89, 33, TBitBtnKind::bkOK);
  BitBtn24->OnClick = run(this, &TForm1::BitBtn24Click);
  BitBtn25 = place_bitbtn(Panel9, "BitBtn25", 136, 80, 89, 33, TBitBtnKind::bkCancel);
  BitBtn25->OnClick = run(this, &TForm1::BitBtn25Click);

  // Patientez is a captioned panel with no children and no buttons, so nothing on it can close it;
  // code has to hide it again.
  Patientez = hidden_panel(this, "Patientez", 304, 248, 193, 41, "Patientez");

  // The names of the two sides.
  Joueurs = hidden_panel(this, "Joueurs", 8, 16, 209, 105);
  Label18 = place_label(Joueurs, "Label18", 8, 12, "Blancs :");
  Edit2 = place<TEdit>(Joueurs, "Edit2", 64, 8, 137, 21);
  Label19 = place_label(Joueurs, "Label19", 8, 40, "Noirs :");
  Edit3 = place<TEdit>(Joueurs, "Edit3", 64, 36, 137, 21);
  // The two buttons sit under the name edits; going by the labels, Edit2 holds the white side's
  // name and Edit3 the black side's.
  OKjoueur = place_bitbtn(Joueurs, "OKjoueur", 16, 68, 81, 29, TBitBtnKind::bkOK);
  OKjoueur->OnClick = run(this, &TForm1::OKjoueurClick);
  Cancel_joueurs = place_bitbtn(Joueurs, "Cancel_joueurs", 112, 68, 81, 29, TBitBtnKind::bkCancel);
  Cancel_joueurs->OnClick = run(this, &TForm1::Cancel_joueursClick);

  // The intro screen is built at this point of the creation order, between the player-names panel
  // and the text-import list. Unlike the panels around it, it is left visible.
  build_intro_screen();

  // The game list of a text import.
  Panel2 = hidden_panel(this, "Panel2", 288, 160, 233, 233);
  ListBox16 = place<TListBox>(Panel2, "ListBox16", 8, 8, 217, 185);
  // The OK button runs ListBox16Click, while the list itself gets no click handler, so picking a
  // game takes a selection followed by OK.
  ListeOK = place_bitbtn(Panel2, "ListeOK", 24, 200, 81, 27, TBitBtnKind::bkOK);
  ListeOK->OnClick = run(this, &TForm1::ListBox16Click);
  ListeCancel = place_bitbtn(Panel2, "ListeCancel", 128, 200, 81, 27, TBitBtnKind::bkCancel);
  ListeCancel->OnClick = run(this, &TForm1::ListeCancelClick);

  // The learning question.
  Learn = hidden_panel(this, "Learn", 320, 96, 161, 81, "Apprendre ?");
  Learn_yes = place_captioned<TButton>(Learn, "Learn_yes", 16, 52, 57, 22, "Oui");
  Learn_yes->OnClick = run(this, &TForm1::Apprendreposition1Click);
  Learn_no = place_captioned<TButton>(Learn, "Learn_no", 88, 52, 57, 22, "Non");
  Learn_no->OnClick = run(this, &TForm1::Learn_noClick);

  // The timer and the three dialogs are created last, each with the form as owner. The timer's
  // only event is ajouter_temps; nothing here sets its interval.
  Timer1 = new TTimer(this, "Timer1");
  Timer1->OnTimer = run(this, &TForm1::ajouter_temps);
  SaveDialog1 = new TSaveDialog(this, "SaveDialog1");
  OpenDialog1 = new TOpenDialog(this, "OpenDialog1");
  PrintDialog1 = new TPrintDialog(this, "PrintDialog1");
}

// Lays out the intro panel: the title lines, a grid of nine board buttons with captions beneath,
// the screen-setting advice, a column of six language buttons and three hidden controls. The
// tables below hold references to TForm1 fields, so one loop both creates each control and stores
// it.
void TForm1::build_intro_screen() {
  Intro = place_captioned<TPanel>(this, "Intro", 32, 8, 737, 489, "");
  Label3 = place_label(Intro, "Label3", 200, 20, "KELVORO 3D");
  Label3->SetFont(font_of("MS Sans Serif", 32, clRed, true));
  Label4 = place_label(Intro, "Label4", 208, 64, "Version 6.20L");
  Label4->SetFont(font_of("MS Sans Serif", 13, clBlack, true));
  Label10 = place_label(Intro, "Label10", 208, 84, "Un jeu de dames en perspective");
  // Makes a rule of 60 hyphens under the subtitle, drawn as a plain label caption.
  Label11 = place_label(Intro, "Label11", 168, 104, std::string(60, '-'));
  Image7 = place<TImage>(Intro, "Image7", 488, 16, 65, 65);
  Image7->Picture().LoadFromFile(layout_picture_path(LayoutPicture::Icon));

  // Each row names its form fields by reference, so assigning b.button and b.label in the loop
  // writes straight into TForm1's members. The table itself lives only for this call.
  struct BoardButton {
    TSpeedButton*& button;
    const char* name;
    int left;
    int top;
    TLabel*& label;
    const char* label_name;
    const char* caption;
    LayoutPicture picture;
    void (TForm1::*handler)();
  };
  // The boards sit on columns 16, 208, 392 and 568 and rows 16, 136 and 256, which are 120 apart.
  // The top row uses only the outer columns, and the bottom row leaves column 568 free for the
  // language buttons.
  BoardButton boards[] = {
      {SpeedButton7, "SpeedButton7", 16, 16, Label36, "Label36", "Classique", LayoutPicture::Intro1,
       &TForm1::SpeedButton7Click},
      {SpeedButton8, "SpeedButton8", 16, 136, Label37, "Label37", "Nuit", LayoutPicture::Intro2,
       &TForm1::SpeedButton8Click},
      {SpeedButton9, "SpeedButton9", 568, 136, Label38, "Label38", "Luxe", LayoutPicture::Intro3,
       &TForm1::SpeedButton9Click},
      {SpeedButton15, "SpeedButton15", 568, 16, Label67, "Label67", "Copacabana",
       LayoutPicture::Intro4, &TForm1::SpeedButton15Click},
      {SpeedButton16, "SpeedButton16", 392, 136, Label68, "Label68", "Ipanema",
       LayoutPicture::Intro5, &TForm1::SpeedButton16Click},
      {SpeedButton17, "SpeedButton17", 208, 136, Label71, "Label71", "Inferno",
       LayoutPicture::Intro6, &TForm1::SpeedButton17Click},
      {SpeedButton18, "SpeedButton18", 16, 256, Label72, "Label72", "Grand luxe",
       LayoutPicture::Intro7, &TForm1::SpeedButton18Click},
      {SpeedButton19, "SpeedButton19", 208, 256, Label73, "Label73", "Salvador da Bahia",
       LayoutPicture::Intro8, &TForm1::SpeedButton19Click},
      {SpeedButton6, "SpeedButton6", 392, 256, Damier2d, "Damier2d", "Damier 2D",
       LayoutPicture::Intro2d, &TForm1::SpeedButton6Click},
  };
  for (BoardButton& b : boards) {
    // Every board button is 137 by 97; it takes its glyph from the layout picture named in its row
    // and its handler from the same row.
    b.button = place<TSpeedButton>(Intro, b.name, b.left, b.top, 137, 97);
    b.button->LoadGlyph(layout_picture_path(b.picture));
    b.button->OnClick = run(this, b.handler);
    // The caption is placed 99 below the button's top, two pixels under its bottom. For
    // SpeedButton7 at top 16 the label lands at 115, leaving 21 pixels before the next row at 136.
    b.label = place_label(Intro, b.label_name, b.left, b.top + 99, b.caption);
  }

  // The six advice texts are 16 high. The two indented ones start at 32 and are 16 narrower, 689
  // instead of 705, so every line ends at 721.
  Label8 = place_text(Intro, "Label8", 16, 376, 705, 16,
                      "Si l'image déborde de l'écran, votre écran n'est pas réglé en Super VGA "
                      "(800x600)");
  Label25 = place_text(Intro, "Label25", 16, 392, 705, 16, "Pour changer, vous devez aller dans :");
  Label21 = place_text(Intro, "Label21", 32, 408, 689, 16,
                       "'Panneau de configuration', 'Affichage', 'Paramètres', 'Zone d'écran'.");
  Label22 = place_text(Intro, "Label22", 16, 428, 705, 16,
                       "Si les textes débordent de leurs cadres, vous n'êtes pas en 'Windows "
                       "Standard' (ou 'Petites polices').");
  Label23 = place_text(Intro, "Label23", 16, 444, 705, 16, "Vous devez aller dans :");
  Label24 = place_text(Intro, "Label24", 32, 460, 689, 16,
                       "'Panneau de configuration', 'Affichage', 'Paramètres', 'Avancé'.");

  // The language buttons, each bound to the full apply of the language it names.
  struct LanguageButton {
    TButton*& button;
    const char* name;
    const char* caption;
    void (TForm1::*handler)();
  };
  // Each caption runs the same handler as the Langue submenu item with that caption in
  // main_menu.cpp. Portugues runs Button2Click and Español runs Button8Click in both places, so
  // Button8 carries the Portuguese caption and Button2 the Spanish one.
  LanguageButton languages[] = {
      {Button5, "Button5", "Français", &TForm1::Button5Click},
      {Button6, "Button6", "English", &TForm1::Button6Click},
      {Button7, "Button7", "Nederlands", &TForm1::Button7Click},
      {Button8, "Button8", "Portugues", &TForm1::Button2Click},
      {Button2, "Button2", "Español", &TForm1::Button8Click},
      {Button1A, "Button1A", "Italiano", &TForm1::Button1AClick},
  };
  // The six 16-high buttons stack from 256, the last at 336, filling 256 to 352. They sit in
  // column 568 below the Luxe caption at 235 and above the hidden controls at 360.
  int top = 256;
  for (LanguageButton& l : languages) {
    l.button = place_captioned<TButton>(Intro, l.name, 568, top, 137, 16, l.caption);
    l.button->OnClick = run(this, l.handler);
    top += 16;
  }

  // These three controls are created at 360 but hidden at once, as is the menu item Damier3D9,
  // which has the same caption as Label75.
  Label75 = place_label(Intro, "Label75", 16, 360, "Nature morte à la règle du jeu");
  Label75->SetVisible(false);
  Image6 = place<TImage>(Intro, "Image6", 568, 360, 33, 33);
  Image6->SetVisible(false);
  position = place<TListBox>(Intro, "position", 608, 360, 97, 17);
  position->SetVisible(false);
}
