// The two opening-library windows: the lines for White (Form2) and for Black
// (Form3), each a sorted list with its editor.
#pragma once

#include "platform/controls.h"

// The layout both windows share.
class OpeningLibraryForm : public TForm {
 public:
  TGroupBox* Fiche_Ouvertures;
  TEdit* Nouvelle_Ouverture;
  TListBox* Liste_Ouvertures;
  TButton* Valide_Ouverture;
  TButton* Effacer;
  TBitBtn* BitBtn1;
  TBitBtn* BitBtn2;
  TBitBtn* BitBtn3;

 protected:
  OpeningLibraryForm(const char* name, const char* caption, const char* group_caption);
};

class TForm2 : public OpeningLibraryForm {
 public:
  TForm2();
  void Valide_OuvertureClick();
  void EffacerClick();
  void Liste_OuverturesClick();
  void BitBtn2Click();
  void BitBtn1Click();
};

class TForm3 : public OpeningLibraryForm {
 public:
  TForm3();
  void Valide_OuvertureClick();
  void EffacerClick();
  void Liste_OuverturesClick();
  void BitBtn2Click();
  void BitBtn1Click();
};

extern TForm2* Form2;
extern TForm3* Form3;
