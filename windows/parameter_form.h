// The evaluation-parameter dialog. It keeps its French texts in every language.
#pragma once

#include "platform/controls.h"

class TForm5 : public TForm {
 public:
  TForm5();
  TPanel* parametre0;
  // The panels of the eight man tables, parmetre1 and parametre2 to parametre8.
  TPanel* table_panels[8];
  TBitBtn* parametrecancel;
  TBitBtn* parametreOK;

  // The binding of the 295 edits: table_edits[k][s] shows cell s (1 to 32) of
  // man table k; the others show the entries of their parameter arrays.
  TEdit* table_edits[8][33] = {};
  TEdit* phase_edits[3];
  TEdit* tempo_edits[8];
  TEdit* white_condition_edits[14];
  TEdit* black_condition_edits[14];

  void parametreOKClick();
  void parametrecancelClick();

 private:
  void build_tables();
  void build_other_edits();
  void build_labels();
};

extern TForm5* Form5;
