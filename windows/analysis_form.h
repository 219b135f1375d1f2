// The analysis window: the report of an analysis, line by line, kept above
// the main window.
#pragma once

#include "platform/controls.h"

class TForm4 : public TForm {
 public:
  TForm4();
  TListBox* ListBox1;
  TBitBtn* BitBtn1;
  TBitBtn* BitBtn2;
  TBitBtn* BitBtn3;
  TBitBtn* BitBtn4;

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
};

extern TForm4* Form4;
