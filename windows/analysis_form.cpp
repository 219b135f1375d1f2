/*
 * Builds the analysis window: a 633×313 form that stays on top, with a report list above four
 * buttons. Each button only forwards to the main window. Suivant calls Form1->pause, Editer
 * analyse calls Button3Click, Imprimer analyse calls Button3aClick and Fin analyse calls
 * Button4Click. Form1 must be set before any button is clicked, because every handler dereferences
 * it.
 */
#include "windows/analysis_form.h"

#include "windows/form_building.h"
#include "windows/main_form.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() : TForm("Form4") {
  SetCaption("Analyse");
  SetColor(clSilver);
  SetFont(font_of("MS Sans Serif", 11));
  SetClientSize(633, 313);
  SetStayOnTop(true);
  ListBox1 = place<TListBox>(this, "ListBox1", 8, 8, 617, 257);
  BitBtn1 = place_bitbtn(this, "BitBtn1", 8, 272, 145, 33, TBitBtnKind::bkCustom, "Suivant");
  // Each lambda captures this, so the form must outlive the buttons that hold these handlers.
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn2 =
      place_bitbtn(this, "BitBtn2", 164, 272, 145, 33, TBitBtnKind::bkCustom, "Editer analyse");
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
  BitBtn3 =
      place_bitbtn(this, "BitBtn3", 320, 272, 145, 33, TBitBtnKind::bkCustom, "Imprimer analyse");
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn4 = place_bitbtn(this, "BitBtn4", 480, 272, 145, 33, TBitBtnKind::bkCustom, "Fin analyse");
  BitBtn4->OnClick = [this] { BitBtn4Click(); };
}

void TForm4::BitBtn1Click() {
  Form1->pause();
}
void TForm4::BitBtn2Click() {
  Form1->Button3Click();
}
void TForm4::BitBtn3Click() {
  Form1->Button3aClick();
}
void TForm4::BitBtn4Click() {
  Form1->Button4Click();
}
