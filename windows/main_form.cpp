/*
 * Builds the main window. This covers the menu, the window events and, beside the board, a page
 * control with three sheets: the move list, the search and the position set-up. It also builds the
 * hidden short analysis panel, the two 2D clock panels, and the 3D view panel with its clocks,
 * counts and action panels. The constructor sets the form's looks and calls build_menu_tree. It
 * then binds the window events, using run to turn a member function into a control event, and
 * finally calls build_board_area and build_panels. Every control is placed at absolute coordinates
 * within its parent, and pictures load from the files that LayoutPicture names.
 */
#include "windows/main_form.h"

#include "windows/form_building.h"
#include "windows/layout_pictures.h"

TForm1* Form1 = nullptr;

namespace {

// A handler of the main window as a control event.
TNotifyEvent run(TForm1* form, void (TForm1::*handler)()) {
  // Captures the form and the member pointer by value. Calling the event runs the handler on that
  // form, so the form must outlive the control that holds the event.
  return [form, handler] { (form->*handler)(); };
}

// The caption is set even when it is empty, and the panel starts hidden unless visible is passed
// as true.
TPanel* place_panel(TWinControl* parent, const char* name, int left, int top, int width, int height,
                    const std::string& caption = {}, bool visible = false) {
  auto* panel = place_captioned<TPanel>(parent, name, left, top, width, height, caption);
  panel->SetVisible(visible);
  return panel;
}

// The hint is set even when empty, as the set-up palette passes it. The glyph loads from the
// program-folder path of the picture.
TSpeedButton* place_speed_button(TWinControl* parent, const char* name, int left, int top,
                                 int width, int height, const std::string& hint,
                                 LayoutPicture picture) {
  auto* button = place<TSpeedButton>(parent, name, left, top, width, height);
  button->SetHint(hint);
  button->LoadGlyph(layout_picture_path(picture));
  return button;
}

}  // namespace

TForm1::TForm1() : TForm("Form1") {
  SetCaption("Kelvoro 3D, le jeu");
  SetColor(clSilver);
  SetFont(font_of("MS Sans Serif", 11));
  // The canvas takes the form's font just set, so text drawn on it matches the controls.
  Canvas().Font = Font();
  Canvas().Brush.Color = clSilver;
  MainMenu1 = new TMainMenu(this, "MainMenu1");
  build_menu_tree();
  SetClientSize(804, 540);
  // The client size is the design size of 804×540, and the window then opens maximized.
  SetWindowState(TWindowState::wsMaximized);
  LoadIcon(layout_picture_path(LayoutPicture::Icon));
  // OnActivate and OnPaint go through run. OnClose and OnMouseDown need their own lambdas because
  // those events pass arguments.
  OnActivate = run(this, &TForm1::FormActivate);
  OnClose = [this](TCloseAction& action) { exiter(action); };
  OnMouseDown = [this](int x, int y) { clic(x, y); };
  // Every repaint of the form runs placer_pions.
  OnPaint = run(this, &TForm1::placer_pions);

  build_board_area();
  build_panels();
}

void TForm1::build_board_area() {
  // Ten pixels taller than drawn, so the page holds the whole set-up panel; it still ends
  // above White's clock.
  Onglet = place<TPageControl>(this, "Onglet", 512, 96, 281, 331);
  // The page control is hidden at construction. OnChanging passes allow by reference, so
  // OngletChanging can refuse a change of page.
  Onglet->SetVisible(false);
  Onglet->OnChange = run(this, &TForm1::OngletChange);
  Onglet->OnChanging = [this](bool& allow) { OngletChanging(allow); };

  // Each sheet is created with Onglet as its parent, which makes it one of Onglet's pages.
  Liste = new TTabSheet(Onglet, "Liste");
  Liste->SetCaption("Coups joués");
  ListBox1 = place<TListBox>(Liste, "ListBox1", 0, 0, 145, 289);
  ListBox1->SetFont(font_of("Courier New", 13));
  ListBox1->SetVisible(false);
  ListBox1->SetSelectedByProgram();
  // Double-clicking a line of the move list runs revenir_n.
  ListBox1->OnDblClick = run(this, &TForm1::revenir_n);
  // The four navigation buttons form a 2×2 grid at x 168 and 224, y 16 and 64, each 41 pixels
  // square. The flip button stands apart at y 232.
  SpeedButton1 = place_speed_button(Liste, "SpeedButton1", 168, 16, 41, 41, "Reculer d'un coup",
                                    LayoutPicture::NavBack);
  SpeedButton1->OnClick = run(this, &TForm1::reprise);
  SpeedButton2 = place_speed_button(Liste, "SpeedButton2", 168, 64, 41, 41, "Avancer d'un coup",
                                    LayoutPicture::NavForward);
  SpeedButton2->OnClick = run(this, &TForm1::avancer);
  SpeedButton4 = place_speed_button(Liste, "SpeedButton4", 224, 16, 41, 41, "Revenir au début",
                                    LayoutPicture::NavStart);
  SpeedButton4->OnClick = run(this, &TForm1::revenir_debut);
  SpeedButton5 = place_speed_button(Liste, "SpeedButton5", 224, 64, 41, 41, "Aller à la fin",
                                    LayoutPicture::NavEnd);
  SpeedButton5->OnClick = run(this, &TForm1::Aller_fin);
  SpeedButton3 = place_speed_button(Liste, "SpeedButton3", 168, 232, 41, 41, "Inverser le damier",
                                    LayoutPicture::NavFlip);
  SpeedButton3->OnClick = run(this, &TForm1::Inverser);
  // Abandon1, Abandon2 and the Abandon panel of the 3D view all run AbandonClick.
  Abandon1 = place_captioned<TButton>(Liste, "Abandon1", 152, 120, 113, 25, "Abandonner");
  Abandon1->SetVisible(false);
  Abandon1->OnClick = run(this, &TForm1::AbandonClick);

  Calcul = new TTabSheet(Onglet, "Calcul");
  Calcul->SetCaption("Calcul");
  ListBox2 = place<TListBox>(Calcul, "ListBox2", 0, 0, 137, 281);
  ListBox2->SetVisible(false);
  // ListBox5 stays visible, starting 140 pixels in, beside the hidden 137-pixel-wide ListBox2.
  ListBox5 = place<TListBox>(Calcul, "ListBox5", 140, 0, 132, 201);
  ListBox5->SetFont(font_of("Small Fonts", 9));
  // Joue runs pause, as Button10 and the analysis window's Suivant button do.
  Joue = place_captioned<TButton>(Calcul, "Joue", 144, 256, 121, 23, "Arrêter le calcul");
  Joue->SetVisible(false);
  Joue->OnClick = run(this, &TForm1::pause);
  Abandon2 = place_captioned<TButton>(Calcul, "Abandon2", 144, 232, 121, 23, "Abandonner");
  Abandon2->SetVisible(false);
  Abandon2->OnClick = run(this, &TForm1::AbandonClick);
  Button9 = place_captioned<TButton>(Calcul, "Button9", 144, 208, 121, 23, "Editer coups");
  Button9->OnClick = run(this, &TForm1::Best1Click);

  Probleme0 = new TTabSheet(Onglet, "Probleme0");
  Probleme0->SetCaption("Probleme");
  // The palette holds five 65-pixel buttons with 48-pixel pictures. White's man and king are at y
  // 48, Black's at y 152, and the empty square sits alone at (72, 240) beside the Piontemoin
  // image.
  Probleme = place_captioned<TGroupBox>(Probleme0, "Probleme", 0, 0, 277, 305, "PLACEZ LES PIONS");
  Probleme->SetVisible(false);
  SpeedButton10 =
      place_speed_button(Probleme, "SpeedButton10", 8, 48, 65, 65, {}, LayoutPicture::WhiteMan48);
  SpeedButton10->OnClick = run(this, &TForm1::SpeedButton10Click);
  SpeedButton11 =
      place_speed_button(Probleme, "SpeedButton11", 72, 48, 65, 65, {}, LayoutPicture::WhiteKing48);
  SpeedButton11->OnClick = run(this, &TForm1::SpeedButton11Click);
  SpeedButton12 =
      place_speed_button(Probleme, "SpeedButton12", 8, 152, 65, 65, {}, LayoutPicture::BlackMan48);
  SpeedButton12->OnClick = run(this, &TForm1::SpeedButton12Click);
  SpeedButton13 = place_speed_button(Probleme, "SpeedButton13", 72, 152, 65, 65, {},
                                     LayoutPicture::BlackKing48);
  SpeedButton13->OnClick = run(this, &TForm1::SpeedButton13Click);
  SpeedButton14 =
      place_speed_button(Probleme, "SpeedButton14", 72, 240, 65, 65, {}, LayoutPicture::Empty48);
  SpeedButton14->OnClick = run(this, &TForm1::SpeedButton14Click);
  Piontemoin = place<TImage>(Probleme, "Piontemoin", 16, 248, 49, 49);
  Piontemoin->SetHint("Indique le type pion sélectionné");
  vider1 = place_captioned<TButton>(Probleme, "vider1", 144, 48, 129, 33, "Vider le damier");
  vider1->OnClick = run(this, &TForm1::vider);
  remplir1 = place_captioned<TButton>(Probleme, "remplir1", 144, 88, 129, 33, "Remplir le damier");
  remplir1->OnClick = run(this, &TForm1::remplir);
  // These three panels are shown from the start and act as clickable buttons, each with its own
  // handler.
  Bas_Haut = place_panel(Probleme, "Bas_Haut", 144, 128, 129, 33, "Blancs:Bas->Haut", true);
  Bas_Haut->OnClick = run(this, &TForm1::Change_dir);
  Couleurordi = place_panel(Probleme, "Couleurordi", 144, 168, 129, 33, "Ordinateur noir", true);
  Couleurordi->OnClick = run(this, &TForm1::Change_couleur);
  Couleurjoue = place_panel(Probleme, "Couleurjoue", 144, 208, 129, 33, "Joueur joue", true);
  Couleurjoue->OnClick = run(this, &TForm1::Couleur_joue);
  Blancs = place<TEdit>(Probleme, "Blancs", 144, 248, 128, 21);
  Noirs = place<TEdit>(Probleme, "Noirs", 144, 280, 128, 21);
  // The design shows the search page; the start-up brings the move list forward.
  Onglet->SetActivePage(Calcul);

  // Panel17 covers most of the page control's area, from y 120 against 96, and starts hidden. Its
  // buttons run pause, fin_analyse, Button3Click and Button4Click. Three of these are also reached
  // by the analysis window's buttons.
  Panel17 = place_panel(this, "Panel17", 512, 120, 281, 305);
  ListBox6 = place<TListBox>(Panel17, "ListBox6", 8, 16, 265, 265);
  Button10 = place_captioned<TButton>(Panel17, "Button10", 8, 283, 63, 20, "Suivant");
  Button10->OnClick = run(this, &TForm1::pause);
  Button11 = place_captioned<TButton>(Panel17, "Button11", 74, 283, 67, 20, "Fin analyse");
  Button11->OnClick = run(this, &TForm1::fin_analyse);
  Button12 = place_captioned<TButton>(Panel17, "Button12", 144, 283, 63, 20, "Editer");
  Button12->OnClick = run(this, &TForm1::Button3Click);
  Button13 = place_captioned<TButton>(Panel17, "Button13", 210, 283, 63, 20, "Fin");
  Button13->OnClick = run(this, &TForm1::Button4Click);

  // The 2D clocks: picture, minutes, seconds, piece, count and name.
  const TFont clock_font = font_of("MS Sans Serif", 19, clOlive, true);
  // Each reference binds to a TForm1 member, so assigning through c.panel and the others sets
  // Panel6 or Panel7 and their parts directly.
  struct ClockParts {
    TPanel*& panel;
    const char* panel_name;
    int top;
    TImage*& clock;
    const char* clock_name;
    TLabel*& minutes_label;
    const char* minutes_name;
    TLabel*& colon;
    const char* colon_name;
    TLabel*& seconds_label;
    const char* seconds_name;
    TImage*& piece;
    const char* piece_name;
    LayoutPicture piece_picture;
    TLabel*& count;
    const char* count_name;
    TLabel*& name;
    const char* name_name;
  };
  // Black's clock is at the top at y 8 and White's at the bottom at y 428. Both are 281×81 at x
  // 512 and both start hidden.
  ClockParts clocks[2] = {
      {Panel6, "Panel6", 8, Image1, "Image1", minnoir, "minnoir", Label1, "Label1", secnoir,
       "secnoir", Image4, "Image4", LayoutPicture::BlackMan48, Nbpionsnoirs, "Nbpionsnoirs",
       Nom_noir, "Nom_noir"},
      {Panel7, "Panel7", 428, Image2, "Image2", minblanc, "minblanc", Label2, "Label2", secblanc,
       "secblanc", Image3, "Image3", LayoutPicture::WhiteMan48, Nbpionsblancs, "Nbpionsblancs",
       Nom_blanc, "Nom_blanc"},
  };
  for (ClockParts& c : clocks) {
    c.panel = place_panel(this, c.panel_name, 512, c.top, 281, 81);
    c.clock = place<TImage>(c.panel, c.clock_name, 8, 8, 65, 65);
    c.clock->Picture().LoadFromFile(layout_picture_path(LayoutPicture::Clock));
    // The minutes are at x 84, the colon at 112 and the seconds at 122, all at y 12. Each starts
    // at "0" and takes the bold olive clock font set below.
    c.minutes_label = place_label(c.panel, c.minutes_name, 84, 12, "0");
    c.colon = place_label(c.panel, c.colon_name, 112, 12, ":");
    c.seconds_label = place_label(c.panel, c.seconds_name, 122, 12, "0");
    for (TLabel* l : {c.minutes_label, c.colon, c.seconds_label}) l->SetFont(clock_font);
    c.piece = place<TImage>(c.panel, c.piece_name, 176, 8, 48, 48);
    // Black's panel shows the black man picture and White's the white man, each loaded from its
    // own file.
    c.piece->Picture().LoadFromFile(layout_picture_path(c.piece_picture));
    // The piece count starts at 12.
    c.count = place_label(c.panel, c.count_name, 232, 24, "12");
    // Below the piece picture, so a long name runs under nothing; it ends in "…" 8 pixels
    // inside the panel.
    c.name = place_label(c.panel, c.name_name, 84, 8 + 48 + 2, "");
    // The elide width is 281 − 84 − 8 = 189, which runs from the label's left edge to 8 pixels
    // inside the 281-wide panel.
    c.name->SetElideWidth(281 - 84 - 8);
  }
  // These are the default names after the loop: Kelvoro for Black and Inconnu for White, the same
  // as the captions of the 3D panels N3D and B3D.
  Nom_noir->SetCaption("Kelvoro");
  Nom_blanc->SetCaption("Inconnu");

  // Over a 3D scene the notice ends, as the column of panels beside the board does, 8 pixels
  // inside the board picture.
  Zut =
      place_panel(this, "Zut", 538, 240, 245, 65, "Zut ! ce n'est pas cela que je voulais jouer.");

  // The 3D view covers the page control and the 2D clocks while it is shown.
  Panel10 = place_panel(this, "Panel10", 6, 0, 790, 521);
  // With no outer bevel, the 3D view has no border around it.
  Panel10->SetBevelOuter(TBevel::bvNone);
  // The image starts 8 pixels above the panel's top, so its top 8 rows are cut off and the panel's
  // bottom 8 pixels stay uncovered.
  Image5 = place<TImage>(Panel10, "Image5", 0, -8, 785, 521);
  // Clicks on the 3D picture go to DamierImage1Click rather than to the form's clic.
  Image5->OnMouseDown = [this](int x, int y) { DamierImage1Click(x, y); };
  const TFont notice_font = font_of("MS Sans Serif", 19, clBlue, true);
  // The capture notice's longest lines ("Capturar", "obbligatoria") end where the column of
  // panels beside the board ends, 8 pixels inside the picture.
  Label29 = place_label(Panel10, "Label29", 696, 153, "Prise");
  Label30 = place_label(Panel10, "Label30", 668, 177, "majoritaire");
  Label31 = place_label(Panel10, "Label31", 668, 201, "obligatoire");
  // The three capture-notice labels start hidden, in bold blue on grey.
  for (TLabel* l : {Label29, Label30, Label31}) {
    l->SetFont(notice_font);
    l->SetColor(clGray);
    l->SetVisible(false);
  }
  const TFont clock3d_font = font_of("MS Sans Serif", 19, clBlue, true);
  // Black's 3D clock is at y 56 and White's at y 448, both at x 712 and shown. In each, the
  // minutes are at x 6, the colon at 30 and the seconds at 38.
  Horlogenoir3d = place_panel(Panel10, "Horlogenoir3d", 712, 56, 65, 33, {}, true);
  Horlogenoir3d->SetColor(clGray);
  minnoir3d = place_label(Horlogenoir3d, "minnoir3d", 6, 6, "0");
  Label26 = place_label(Horlogenoir3d, "Label26", 30, 6, ":");
  secnoir3d = place_label(Horlogenoir3d, "secnoir3d", 38, 6, "0");
  Horlogeblanc3d = place_panel(Panel10, "Horlogeblanc3d", 712, 448, 65, 33, {}, true);
  Horlogeblanc3d->SetColor(clGray);
  minblanc3d = place_label(Horlogeblanc3d, "minblanc3d", 6, 6, "0");
  Label27 = place_label(Horlogeblanc3d, "Label27", 30, 6, ":");
  secblanc3d = place_label(Horlogeblanc3d, "secblanc3d", 38, 6, "0");
  for (TLabel* l : {minnoir3d, Label26, secnoir3d, minblanc3d, Label27, secblanc3d}) {
    l->SetFont(clock3d_font);
  }
  // Each name panel holds its piece count at x 104, starting at 12. The black side is on the right
  // and the white side on the left.
  N3D = place_panel(Panel10, "N3D", 656, 0, 129, 25, "Kelvoro : ", true);
  Nbn3d = place_label(N3D, "Nbn3d", 104, 6, "12");
  B3D = place_panel(Panel10, "B3D", 528, 0, 129, 25, "Inconnu : ", true);
  Nbb3d = place_label(B3D, "Nbb3d", 104, 6, "12");
  // The name on one line left of the count, ending in "…" when it is long.
  for (TPanel* names : {N3D, B3D}) names->SetCaptionWidth(100);
  Nbcoups3d = place_panel(Panel10, "Nbcoups3d", 448, 0, 81, 25, "Coups 1", true);
  Panel11 = place_panel(Panel10, "Panel11", 296, 0, 161, 25, "Entraînement", true);
  // Abandon starts hidden. Nulrefus also starts hidden, 8 pixels below the visible Proposernul,
  // and both panels run ProposernulClick.
  Abandon = place_panel(Panel10, "Abandon", 712, 112, 65, 33, "Abandon");
  Abandon->OnClick = run(this, &TForm1::AbandonClick);
  Proposernul = place_panel(Panel10, "Proposernul", 696, 240, 81, 33, "Proposer nul", true);
  Proposernul->OnClick = run(this, &TForm1::ProposernulClick);
  Nulrefus = place_panel(Panel10, "Nulrefus", 696, 248, 81, 33, "Nul refusé");
  Nulrefus->OnClick = run(this, &TForm1::ProposernulClick);
  // Panel13 runs Button1Click and Panel14 runs Panel14Click. Both start hidden.
  Panel13 = place_panel(Panel10, "Panel13", 712, 408, 65, 33, "Suivant ->");
  Panel13->OnClick = run(this, &TForm1::Button1Click);
  Panel14 = place_panel(Panel10, "Panel14", 712, 368, 65, 33, "Revoir coup");
  Panel14->OnClick = run(this, &TForm1::Panel14Click);
  // The level-0 notice shows over the 3D scenes too.
  Zut->BringToFront();
}
