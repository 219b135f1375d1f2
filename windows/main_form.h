// The main window: every panel, list, button and menu of the game, by name.
#pragma once

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/timer.h"

// Holds every control of the main window as a public raw pointer, so other windows can reach them
// through Form1. The handlers declared below are what run binds to the controls' events.
class TForm1 : public TForm {
 public:
  // Sets the form's caption, font, size and window events, then calls build_menu_tree,
  // build_board_area and build_panels in that order.
  TForm1();

  // Board area and its page control.
  TPageControl* Onglet;
  // The move-list page holds ListBox1, the navigation speed buttons and Abandon1.
  TTabSheet* Liste;
  TListBox* ListBox1;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TSpeedButton* SpeedButton4;
  TSpeedButton* SpeedButton5;
  TSpeedButton* SpeedButton3;
  TButton* Abandon1;
  // The search page holds the hidden ListBox2, ListBox5 in Small Fonts, Joue, Abandon2 and
  // Button9.
  TTabSheet* Calcul;
  TListBox* ListBox2;
  TListBox* ListBox5;
  TButton* Joue;
  TButton* Abandon2;
  TButton* Button9;
  // This is the set-up page. Probleme is the group box inside it, holding the palette and the
  // board set-up controls, and it starts hidden.
  TTabSheet* Probleme0;
  TGroupBox* Probleme;
  TSpeedButton* SpeedButton10;
  TSpeedButton* SpeedButton11;
  TSpeedButton* SpeedButton12;
  TSpeedButton* SpeedButton13;
  TSpeedButton* SpeedButton14;
  // This image sits beside the empty-square button, and its hint names it as the indicator of the
  // selected piece type.
  TImage* Piontemoin;
  TButton* vider1;
  TButton* remplir1;
  // Visible panels that act as buttons, running Change_dir, Change_couleur and Couleur_joue.
  TPanel* Bas_Haut;
  TPanel* Couleurordi;
  TPanel* Couleurjoue;
  // The two edit boxes at the foot of the set-up group, at y 248 and y 280.
  TEdit* Blancs;
  TEdit* Noirs;

  // The short analysis report, never shown.
  TPanel* Panel17;
  // The list of this panel, above its four buttons.
  TListBox* ListBox6;
  TButton* Button10;
  TButton* Button11;
  TButton* Button12;
  TButton* Button13;

  // The 2D clocks.
  TPanel* Panel6;
  // Panel6 is Black's clock at the top and Panel7 is White's at the bottom. Label1 and Label2 are
  // their colons.
  TImage* Image1;
  TLabel* minnoir;
  TLabel* Label1;
  TLabel* secnoir;
  // Image4 shows the black man and Image3 the white man. Both piece counts start at "12".
  TImage* Image4;
  TLabel* Nbpionsnoirs;
  // The name labels start as Kelvoro for Black and Inconnu for White, and a long name ends in an
  // ellipsis.
  TLabel* Nom_noir;
  TPanel* Panel7;
  TImage* Image2;
  TLabel* minblanc;
  TLabel* Label2;
  TLabel* secblanc;
  TImage* Image3;
  TLabel* Nbpionsblancs;
  TLabel* Nom_blanc;

  // A notice panel that starts hidden and is raised above Panel10 at construction.
  TPanel* Zut;

  // The 3D view.
  TPanel* Panel10;
  // The 3D picture, whose clicks go to DamierImage1Click.
  TImage* Image5;
  // These read Prise, majoritaire and obligatoire, and all three start hidden.
  TLabel* Label29;
  TLabel* Label30;
  TLabel* Label31;
  TPanel* Horlogenoir3d;
  TLabel* minnoir3d;
  // Label26 and Label27 are the colons of the black and white 3D clocks.
  TLabel* Label26;
  TLabel* secnoir3d;
  TPanel* Horlogeblanc3d;
  TLabel* minblanc3d;
  TLabel* Label27;
  TLabel* secblanc3d;
  // N3D carries the black side's name with its count in Nbn3d, and B3D carries the white side's
  // name with its count in Nbb3d.
  TPanel* N3D;
  TLabel* Nbn3d;
  TPanel* B3D;
  TLabel* Nbb3d;
  // Nbcoups3d starts as "Coups 1" and Panel11 as "Entraînement".
  TPanel* Nbcoups3d;
  TPanel* Panel11;
  // Abandon runs AbandonClick, and Proposernul and Nulrefus both run ProposernulClick.
  TPanel* Abandon;
  TPanel* Proposernul;
  TPanel* Nulrefus;
  // Panel13 runs Button1Click and Panel14 runs Panel14Click.
  TPanel* Panel13;
  TPanel* Panel14;

  // The About panel.
  TPanel* Panel8;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label7;
  TLabel* Label9;
  TImage* Image10;
  TBitBtn* BitBtn6;

  // The new-game dialog.
  TPageControl* Nouvelle_partie;
  TTabSheet* Entrainement;
  TRadioGroup* Choixcouleur1;
  TRadioButton* Ombrelix_blanc;
  TRadioButton* Ombrelix_noir;
  TLabel* Nom_joueur;
  TEdit* Joueur0;
  TListBox* ListBox8;
  TBitBtn* BitBtn15;
  TBitBtn* Annule_nouveau;
  TTabSheet* Match1;
  TRadioGroup* RadioGroup2;
  TRadioButton* Ombrelix_blanc1;
  TRadioButton* Ombrelix_noir1;
  TLabel* Label15;
  TEdit* Joueur1;
  TButton* RamenerOmbrelix;
  TListBox* ListBox9;
  TListBox* ListBox14;
  TBitBtn* BitBtn16;
  TBitBtn* BitBtn18;
  TLabel* Refus_match;  // why the match was refused
  TTabSheet* Humain;
  TLabel* Nom_blancs;
  TEdit* Joueur2;
  TListBox* ListBox10;
  TListBox* ListBox12;
  TLabel* Nom_noirs;
  TEdit* Joueur3;
  TListBox* ListBox11;
  TListBox* ListBox13;
  TBitBtn* BitBtn17;
  TBitBtn* BitBtn19;

  // The player register panels.
  TPanel* Nouveau_joueur;
  TLabel* Label16;
  TEdit* Joueur;
  TRadioGroup* RadioGroup3;
  TRadioButton* K1600;
  TRadioButton* K1700;
  TRadioButton* K1800;
  TBitBtn* BitBtn22;
  TBitBtn* BitBtn23;
  TLabel* Refus_joueur;  // why the name was refused
  TPanel* Efface_j;
  TLabel* Label17;
  TEdit* joueur_efface;
  TListBox* ListBox15;
  TBitBtn* BitBtn20;
  TBitBtn* BitBtn21;

  // The end of a game and the computer's draw offer.
  TPanel* fin_de_parties;
  TLabel* qui_gagne;
  TPanel* Resultat;
  TLabel* Resultat_blanc;
  TLabel* Resultat_noir;
  TBitBtn* BitBtn13;
  TPanel* Match_nul;
  TLabel* Label13;
  TLabel* Label14;
  TBitBtn* BitBtn14;
  TBitBtn* Annul_nul;

  // The minutes of "Autre".
  TPanel* Panel9;
  TLabel* N50coupsen;
  TEdit* Nbminutes;
  TLabel* minutes;
  TBitBtn* BitBtn24;
  TBitBtn* BitBtn25;

  TPanel* Patientez;

  // The names of the two sides.
  TPanel* Joueurs;
  TLabel* Label18;
  TEdit* Edit2;
  TLabel* Label19;
  TEdit* Edit3;
  TBitBtn* OKjoueur;
  TBitBtn* Cancel_joueurs;

  // The intro screen; released after the start-up.
  TPanel* Intro;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label10;
  TLabel* Label11;
  TImage* Image7;
  TLabel* Label8;
  TLabel* Label25;
  TLabel* Label21;
  TLabel* Label22;
  TLabel* Label23;
  TLabel* Label24;
  TSpeedButton* SpeedButton7;
  TLabel* Label36;
  TSpeedButton* SpeedButton8;
  TLabel* Label37;
  TSpeedButton* SpeedButton9;
  TLabel* Label38;
  TSpeedButton* SpeedButton15;
  TLabel* Label67;
  TSpeedButton* SpeedButton16;
  TLabel* Label68;
  TSpeedButton* SpeedButton17;
  TLabel* Label71;
  TSpeedButton* SpeedButton18;
  TLabel* Label72;
  TSpeedButton* SpeedButton19;
  TLabel* Label73;
  TSpeedButton* SpeedButton6;
  TLabel* Damier2d;
  TButton* Button5;
  TButton* Button6;
  TButton* Button7;
  TButton* Button8;
  TButton* Button2;
  TButton* Button1A;
  TLabel* Label75;
  TImage* Image6;
  TListBox* position;

  // The game list of a text import.
  TPanel* Panel2;
  TListBox* ListBox16;
  TBitBtn* ListeOK;
  TBitBtn* ListeCancel;

  // The learning question.
  TPanel* Learn;
  TButton* Learn_yes;
  TButton* Learn_no;

  // The timer and the three dialogs, which only ever appear here as pointers.
  TTimer* Timer1;
  TSaveDialog* SaveDialog1;
  TOpenDialog* OpenDialog1;
  TPrintDialog* PrintDialog1;

  // The menu tree.
  TMainMenu* MainMenu1;
  TMenuItem* Fichier1;
  TMenuItem* Nouveau2;
  TMenuItem* Humaincontrehumain1;
  TMenuItem* Ordinateurcontreordinateur1;
  TMenuItem* N1;
  TMenuItem* Sauver1;
  TMenuItem* Ouvrir1;
  TMenuItem* N3;
  TMenuItem* Problmes1;
  TMenuItem* Installeruneposition1;
  TMenuItem* N4;
  TMenuItem* Imprimer1;
  TMenuItem* Crerunfichiertexte1;
  TMenuItem* Ouvrirunfichiertexte1;
  TMenuItem* Editerlimagefichierbmp1;
  TMenuItem* N5;
  TMenuItem* Quitter1;
  TMenuItem* Edition1;
  TMenuItem* Reprendrecoups1;
  TMenuItem* Avancercoups1;
  TMenuItem* Reveniraudbut1;
  TMenuItem* Allerlafin1;
  TMenuItem* Affichage1;
  TMenuItem* Damier2D1;
  TMenuItem* Damier3D1;
  TMenuItem* Damier3D4;
  TMenuItem* Damier3D2;
  TMenuItem* Damier3D3;
  TMenuItem* Damier3D5;
  TMenuItem* Damier3D6;
  TMenuItem* Damier3D7;
  TMenuItem* Damier3D9;
  TMenuItem* Damier3D8;
  TMenuItem* N2;
  TMenuItem* Inverserdamier1;
  TMenuItem* Joueurs1;
  TMenuItem* Match21;
  TMenuItem* Effacerunjoueur1;
  TMenuItem* Inverserlesjoueurs1;
  TMenuItem* Changerlesnoms1;
  TMenuItem* Niveau1;
  TMenuItem* Dbutant1;
  TMenuItem* Niveau01;
  TMenuItem* Niveau02;
  TMenuItem* Niveau03;
  TMenuItem* Niveau04;
  TMenuItem* Niveau05;
  TMenuItem* Niveau06;
  TMenuItem* Niveau07;
  TMenuItem* Niveau081;
  TMenuItem* N12;
  TMenuItem* XSpecial1;
  TMenuItem* N150coupsen3mn1;
  TMenuItem* N250coupsen5mn1;
  TMenuItem* N350coupsen10mn1;
  TMenuItem* N450coupsen30mn1;
  TMenuItem* N550coupsen1h1;
  TMenuItem* N650coupsen2h1;
  TMenuItem* N7longlong1;
  TMenuItem* N8Autre1;
  TMenuItem* Ouvertures1;
  TMenuItem* Bibliothquesactives1;
  TMenuItem* Changerbibliothqueouvertures1;
  TMenuItem* Ouverturespourlesblancs1;
  TMenuItem* Ouverturespourlesnoirs1;
  TMenuItem* N6;
  TMenuItem* Changerlesparamtres1;
  TMenuItem* Sauverlesparamtres1;
  TMenuItem* Chargerdesparamtres1;
  TMenuItem* Analyse2;
  TMenuItem* Dbuteruneanalyse1;
  TMenuItem* Arrtercettephase1;
  TMenuItem* Terminerlanalyse1;
  TMenuItem* Apprentissage1;
  TMenuItem* Lancerunesession1;
  TMenuItem* Arrterlasession1;
  TMenuItem* Chargerdesleons1;
  TMenuItem* Options1;
  TMenuItem* Numroterlescase1;
  TMenuItem* Alphabeticalnumber1;
  TMenuItem* Pause1;
  TMenuItem* Horlogeszro1;
  TMenuItem* Pause2;
  TMenuItem* N7;
  TMenuItem* Rflexionsurtempsadverse1;
  TMenuItem* Arretrflexionparclicsouris1;
  TMenuItem* Indicationdesmouvements1;
  TMenuItem* Dcomposerlesprises1;
  TMenuItem* N8;
  TMenuItem* Bipchaquecoup1;
  TMenuItem* Bipchaquecoup2;
  TMenuItem* Commentaires1;
  TMenuItem* Jeuenaveugle1;
  TMenuItem* N11;
  TMenuItem* Tailledestablesdetransposition1;
  TMenuItem* N0Mo1;
  TMenuItem* N07Mo1;
  TMenuItem* N15Mo1;
  TMenuItem* N3Mo1;
  TMenuItem* N5Mo1;
  TMenuItem* N10Mo1;
  TMenuItem* N15Mo2;
  TMenuItem* N30Mo1;
  TMenuItem* Aide1;
  TMenuItem* Guide1;
  TMenuItem* Rgles1;
  TMenuItem* Apropos1;
  TMenuItem* N9;
  TMenuItem* Langue1;
  TMenuItem* Portugues1;
  TMenuItem* Franais1;
  TMenuItem* English1;
  TMenuItem* Nederlands1;
  TMenuItem* Espanol1;
  TMenuItem* Italiano1;

  // The 2D pictures, loaded by the start-up sequence.
  TBitmap* white_man_bitmap = nullptr;
  TBitmap* black_man_bitmap = nullptr;
  TBitmap* white_king_bitmap = nullptr;
  TBitmap* black_king_bitmap = nullptr;
  TBitmap* empty_square_bitmap = nullptr;
  TBitmap* light_square_bitmap = nullptr;

  // Window events.
  void FormActivate();
  void exiter(TCloseAction& Action);
  void clic(int X, int Y);
  void placer_pions();
  void ajouter_temps();

  // Menu "Fichier".
  void Nouveau2Click();
  void Ordinateur();
  void Ordinateurcontreordinateur1Click();
  void save();
  void ouvre();
  void Problmes1Click();
  void Installeruneposition1Click();
  void Imprimer1Click();
  void Crerunfichiertexte1Click();
  void Ouvrirunfichiertexte1Click();
  void Editerlimagefichierbmp1Click();
  void quitter();
  // Menu "Edition" and the move list.
  void reprise();
  void avancer();
  void revenir_debut();
  void Aller_fin();
  // Bound to a double-click on ListBox1.
  void revenir_n();
  // Menu "Affichage".
  void Damier2D1Click();
  void Damier3D1Click();
  void Damier3D2Click();
  void Damier3D3Click();
  void Damier3D4Click();
  void Damier3D5Click();
  void Damier3D6Click();
  void Damier3D7Click();
  void Damier3D8Click();
  // Bound to SpeedButton3.
  void Inverser();
  // Menu "Joueurs".
  void Match21Click();
  void Effacerunjoueur1Click();
  void inverser_joueurs();
  void Changerlesnoms1Click();
  // Menu "Niveau".
  void Dbutant1Click();
  void Niveau01Click();
  void Niveau02Click();
  void Niveau03Click();
  void Niveau04Click();
  void Niveau05Click();
  void Niveau06Click();
  void Niveau07Click();
  void Niveau081Click();
  void niveau1();
  void niveau2();
  void niveau3();
  void niveau4();
  void niveau5();
  void niveau6();
  void niveau7();
  void N8Autre1Click();
  // Menu "Paramétrage".
  void Bibliothquesactives1Click();
  void Changerbibliothqueouvertures1Click();
  void Ouverturespourlesblancs1Click();
  void Ouverturespourlesnoirs1Click();
  void Changer1Click();
  void Sauverlesparamtres1Click();
  void Chargerdesparamtres1Click();
  // Menus "Analyse" and "Apprentissage".
  void Analyser();
  // Runs from Joue, from Button10 and from the analysis window's Suivant button.
  void pause();
  // Runs from Button13 and from the analysis window's Fin analyse button.
  void Button4Click();
  void Lancerunesession1Click();
  void Arrterlasession1Click();
  void Chargerdesleons1Click();
  // Menu "Options".
  void numerotation();
  void Alphabeticalnumber1Click();
  void Horlogeszro1Click();
  void Pause2Click();
  void Rflexionsurtempsadverse1Click();
  void Arretrflexionparclicsouris1Click();
  void Indicationdesmouvements1Click();
  void Dcomposerlesprises1Click();
  void Bipchaquecoup2Click();
  void Commentaires1Click();
  void Jeuenaveugle1Click();
  void N0Mo1Click();
  void N07Mo1Click();
  void N15Mo1Click();
  void N3Mo1Click();
  void N5Mo1Click();
  void N10Mo1Click();
  void N15Mo2Click();
  void N30Mo1Click();
  // Menu "Aide" and the languages: the full applies, then the menu-level ones.
  void Guide1Click();
  void Rgles1Click();
  void Apropos1Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button2Click();
  void Button8Click();
  void Button1AClick();
  void Franais1Click();
  void English1Click();
  void Nederlands1Click();
  void Portugues1Click();
  void Espanol1Click();
  void Italiano1Click();

  // Controls of the panels.
  void AbandonClick();
  // Bound to Button9 on the search page.
  void Best1Click();
  // Runs from both Proposernul and Nulrefus.
  void ProposernulClick();
  // Bound to Panel13.
  void Button1Click();
  void Panel14Click();
  // Bound to Image5 and given the click position in the image's coordinates.
  void DamierImage1Click(int X, int Y);
  void BitBtn6Click();
  // SpeedButton10 to SpeedButton13 are the white man, white king, black man and black king buttons
  // of the palette, and SpeedButton14 is the empty square.
  void SpeedButton10Click();
  void SpeedButton11Click();
  void SpeedButton12Click();
  void SpeedButton13Click();
  void SpeedButton14Click();
  // Bound to vider1 and remplir1.
  void vider();
  void remplir();
  // Bound to the Bas_Haut, Couleurordi and Couleurjoue panels.
  void Change_dir();
  void Change_couleur();
  void Couleur_joue();
  // Bound to Onglet's OnChange and OnChanging. AllowChange comes by reference, so OngletChanging
  // can refuse the switch.
  void OngletChange();
  void OngletChanging(bool& AllowChange);
  // Bound to Button11 on Panel17.
  void fin_analyse();
  // Button3Click runs from Button12 and the analysis window's Editer analyse button. Button3aClick
  // runs from its Imprimer analyse button.
  void Button3Click();
  void Button3aClick();
  void ListBox8Click();
  void ListBox9Click();
  void ListBox10Click();
  void ListBox11Click();
  void BitBtn15Click();
  void BitBtn16Click();
  void BitBtn17Click();
  void Annule_nouveauClick();
  void BitBtn18Click();
  void BitBtn19Click();
  void RamenerOmbrelixClick();
  void BitBtn7Click();
  void OClick();
  void ListBox7Click();
  void BitBtn20Click();
  void BitBtn12Click();
  void BitBtn13Click();
  void BitBtn14Click();
  void Annul_nulClick();
  void BitBtn24Click();
  void BitBtn25Click();
  void OKjoueurClick();
  void Cancel_joueursClick();
  void ListBox16Click();
  void ListeCancelClick();
  void Apprendreposition1Click();
  void Learn_noClick();
  void SpeedButton6Click();
  void SpeedButton7Click();
  void SpeedButton8Click();
  void SpeedButton9Click();
  void SpeedButton15Click();
  void SpeedButton16Click();
  void SpeedButton17Click();
  void SpeedButton18Click();
  void SpeedButton19Click();

  // A menu item's command: its handler, then what the program runs after every command.
  void run_menu_command(void (TForm1::*handler)());

  // Called from code only.
  void Introduction();
  void clic1(int X, int Y);
  void charge3d();
  void charge3dm();
  void charge3da();
  void charge3dc();
  void charge3df();
  void charge3d7();
  void charge3d8();
  void Entrerpositionclick();
  void inverser_joueurs1();
  void Nouvelle_ouv();
  void BitBtn1Click();
  void BitBtn2Click();
  void parametreOKClick();

 private:
  // The constructor calls build_menu_tree, build_board_area and build_panels in that order. It
  // does not call build_intro_screen directly.
  void build_board_area();
  void build_panels();
  void build_intro_screen();
  void build_menu_tree();
};

// This is null until the main window is created. form_part and the analysis window's handlers
// dereference it.
extern TForm1* Form1;
