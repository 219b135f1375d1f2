// The evaluation-parameter dialog. It keeps its French texts in every language.
#pragma once

#include "platform/controls.h"

class TForm5 : public TForm {
 public:
  TForm5();
  TPanel* parametre0;
  TBitBtn* parametrecancel;
  TBitBtn* parametreOK;

  void parametreOKClick();
  void parametrecancelClick();
};

extern TForm5* Form5;
