/*
 * Builds the evaluation-parameter dialog: a maximised form whose single panel holds Cancel and OK
 * bitmap buttons. OK hands the work to Form1's handler, and Cancel only hides the dialog.
 */
#include "paramedit/parameter_form.h"

#include "mainwindow/form_building.h"
#include "mainwindow/main_form.h"

TForm5* Form5 = nullptr;

TForm5::TForm5() : TForm("Form5") {
  SetCaption("Parameters");
  SetColor(clSilver);
  SetFont(font_of("MS Sans Serif", 11));
  SetClientSize(804, 540);
  SetWindowState(TWindowState::wsMaximized);
  parametre0 = place<TPanel>(this, "parametre0", 10, 8, 777, 529);
  parametrecancel =
      place_bitbtn(parametre0, "parametrecancel", 648, 480, 65, 41, TBitBtnKind::bkCancel);
  parametrecancel->OnClick = [this] { parametrecancelClick(); };
  parametreOK = place_bitbtn(parametre0, "parametreOK", 712, 480, 65, 41, TBitBtnKind::bkOK);
  parametreOK->OnClick = [this] { parametreOKClick(); };
}

void TForm5::parametreOKClick() {
  // Form1 must already exist when OK is pressed, because its handler is called through the global
  // pointer without a check.
  Form1->parametreOKClick();
}
void TForm5::parametrecancelClick() {
  Hide();
}
