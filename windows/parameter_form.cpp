/*
 * Builds the parameter dialog: a maximized silver form holding one panel, parametre0, on which
 * labels, eight staggered tables of 32 edits, and rows of phase, tempo and condition edits are
 * placed at fixed pixel positions. The constructor creates parametre0 first, then the labels,
 * tables and remaining edits, and finally the Cancel and OK buttons. Each edit gets a name, mostly
 * "Edit" plus a number, and is also kept in a member array indexed by table and cell or by entry.
 * OK passes the confirmation to Form1, while Cancel only hides the dialog.
 */
#include "windows/parameter_form.h"

#include <string>

#include "windows/form_building.h"
#include "windows/main_form.h"

// Starts null; nothing in this file assigns it.
TForm5* Form5 = nullptr;

namespace {

// Builds the control name for a numbered edit, e.g. 320 gives "Edit320".
std::string edit_name(int number) {
  return "Edit" + std::to_string(number);
}

// Creates an edit as a child of parent with the given name and bounds; the caller stores the
// returned pointer in a member array.
TEdit* place_edit(TWinControl* parent, const std::string& name, int left, int top, int width,
                  int height) {
  auto* edit = new TEdit(parent, name);
  edit->SetBounds(left, top, width, height);
  return edit;
}

}  // namespace

TForm5::TForm5() : TForm("Form5") {
  SetCaption("Parameters");
  SetColor(clSilver);
  SetFont(font_of("MS Sans Serif", 11));
  SetClientSize(804, 540);
  SetWindowState(TWindowState::wsMaximized);
  // Must come first, since every build step below places its controls on this panel or on panels
  // inside it.
  parametre0 = place<TPanel>(this, "parametre0", 10, 8, 777, 529);
  build_labels();
  build_tables();
  build_other_edits();
  // Both buttons sit at y 480 on parametre0, Cancel at x 648 and OK at x 712, to the right of the
  // condition rows.
  parametrecancel =
      place_bitbtn(parametre0, "parametrecancel", 648, 480, 65, 41, TBitBtnKind::bkCancel);
  // The lambdas capture this, so each click runs the handler of this form.
  parametrecancel->OnClick = [this] { parametrecancelClick(); };
  parametreOK = place_bitbtn(parametre0, "parametreOK", 712, 480, 65, 41, TBitBtnKind::bkOK);
  parametreOK->OnClick = [this] { parametreOKClick(); };
  for (TBitBtn* button : {parametrecancel, parametreOK})
    button->SetLayout(TButtonLayout::blGlyphBottom);
}

// Each table panel shows its cells where the dark squares of the board lie:
// cells 32 to 29 in the top row, 4 to 1 in the bottom one.
void TForm5::build_tables() {
  struct Table {
    const char* panel;
    int left, top, base;
  };
  // Each base is the number in the first edit name of a table; names then advance by 5 per row and
  // 1 per column, so only four of every five numbers are used.
  const Table tables[8] = {
      {"parmetre1", 16, 48, 4},      {"parametre2", 200, 48, 54},   {"parametre3", 432, 48, 104},
      {"parametre4", 616, 48, 154},  {"parametre5", 16, 296, 204},  {"parametre6", 200, 296, 254},
      {"parametre7", 432, 296, 326}, {"parametre8", 616, 296, 376},
  };
  const TFont cell_font = font_of("MS Serif", 8);
  for (int k = 0; k < 8; ++k) {
    const Table& t = tables[k];
    table_panels[k] = place<TPanel>(parametre0, t.panel, t.left, t.top, 145, 145);
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 4; ++c) {
        // Even rows start 16 pixels further right than odd rows, so the cells alternate like dark
        // squares; e.g. r 1, c 2 gives x 8 + 64 = 72 and top 8 + 16 = 24.
        int x = (r % 2 == 0 ? 24 : 8) + 32 * c;
        TEdit* edit =
            place_edit(table_panels[k], edit_name(t.base + 5 * r + c), x, 8 + 16 * r, 17, 18);
        edit->SetFont(cell_font);
        // Cells count down from the top: r 0, c 0 is cell 32 and r 7, c 3 is cell 1, while r 1, c
        // 2 gives cell 26. Slot 0 of each table is never filled and stays null from its
        // initializer.
        table_edits[k][32 - 4 * r - c] = edit;
      }
    }
  }
}

void TForm5::build_other_edits() {
  const int phase_x[3] = {120, 304, 520};
  for (int i = 0; i < 3; ++i) {
    // Named phase0_bas to phase2_bas, all on the label row at y 8.
    phase_edits[i] =
        place_edit(parametre0, "phase" + std::to_string(i) + "_bas", phase_x[i], 8, 25, 21);
  }
  struct Tempo {
    int number, x, y;
  };
  // The first four edits sit on the y 32 row and the last four on the y 272 row. The numbers are
  // not contiguous, since the last two are 438 and 439.
  const Tempo tempos[8] = {{320, 96, 32},  {321, 248, 32},  {322, 496, 32},  {323, 672, 32},
                           {324, 96, 272}, {325, 256, 272}, {438, 472, 272}, {439, 648, 272}};
  for (int i = 0; i < 8; ++i) {
    tempo_edits[i] =
        place_edit(parametre0, edit_name(tempos[i].number), tempos[i].x, tempos[i].y, 25, 21);
  }
  const int white_numbers[14] = {304, 305, 306, 307, 308, 309, 310,
                                 318, 319, 426, 427, 428, 429, 430};
  for (int i = 0; i < 14; ++i) {
    // The first seven columns start at x 152 and the other seven at x 424, 24 pixels apart; e.g. i
    // 9 gives x 472.
    int x = i < 7 ? 152 + 24 * i : 424 + 24 * (i - 7);
    white_condition_edits[i] = place_edit(parametre0, edit_name(white_numbers[i]), x, 480, 25, 21);
    // Black numbers run 311 to 317 and 431 to 437, so i 9 pairs white Edit427 with black Edit433
    // in one column, the black edit 24 pixels lower.
    int black_number = i < 7 ? 311 + i : 431 + (i - 7);
    black_condition_edits[i] = place_edit(parametre0, edit_name(black_number), x, 504, 25, 21);
  }
}

// A few labels stand a few pixels off their drawn places, so that no edit lies over their text.
void TForm5::build_labels() {
  struct Text {
    int x, y;
    const char* caption;
  };
  const Text texts[] = {
      {12, 8, "Début de partie : + de"},
      {152, 8, "pièces"},
      {192, 8, "Milieu de parties : + de "},
      {336, 8, "pièces"},
      {440, 8, "Préfinale : + de "},
      {552, 8, "pièces"},
      {648, 8, "Finale : (le reste)"},
      {5, 32, "Temps d'avance ="},
      {128, 32, "/200 de pion"},
      {275, 32, "/200 de pion"},
      {523, 32, "/200 de pion"},
      {699, 32, "/200 de pion"},
      {48, 200, "Début par défaut"},
      {232, 200, "Milieu par défaut"},
      {440, 200, "Préfinale par défaut"},
      {624, 200, "Finale par défaut"},
      {5, 272, "Temps d'avance ="},
      {123, 272, "/200 de pion"},
      {283, 272, "/200 de pion"},
      {512, 272, "/200 de pion"},
      {680, 272, "/200 de pion"},
      {40, 448, "Début variante type 1 : "},
      {224, 448, "Milieu variante type 1 : "},
      {456, 448, "Début variante type 2 : "},
      {624, 448, "Milieu variante type 2 : "},
      {8, 464, "Variante type 1 si 8 des 14 conditions  ci après sont vérifiées :"},
      {424, 464, "Variante type 2 si 8 des 14 conditions  ci après sont vérifiées :"},
      {8, 480, "cases possiblement blanches"},
      {8, 504, "cases possiblement noires"},
  };
  // Labels are named in array order, Label1 to Label29.
  int number = 1;
  for (const Text& t : texts) {
    place_label(parametre0, ("Label" + std::to_string(number++)).c_str(), t.x, t.y, t.caption);
  }
  // After the loop, number is already 30, so the note becomes Label30 without another increment.
  TLabel* note = place_label(parametre0, ("Label" + std::to_string(number)).c_str(), 160, 232,
                             "Toutes les valeurs des tableaux sont en  1/200ème de pion");
  // Gets its own size 16 font instead of the form's size 11.
  note->SetFont(font_of("MS Sans Serif", 16, clBlack, true));
}

void TForm5::parametreOKClick() {
  // The confirmation is handled entirely by Form1's handler; this form does nothing else on OK.
  Form1->parametreOKClick();
}
void TForm5::parametrecancelClick() {
  // Only hides the form and does not reset the contents of any edit.
  Hide();
}
