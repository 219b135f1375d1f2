// Names typed into "Changer les noms" as a person types them, key by key, and OK pressed.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <utility>

#include "support/typing.h"
#include "windows/main_form.h"

// The edit emptied, then the text typed in.
inline void type_into(TEdit* edit, const std::string& text) {
  auto* line = edit->widget();
  line->setFocus();
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(line, Qt::Key_Delete);
  type_characters(line, text);
}

inline void change_names(const std::string& white, const std::string& black) {
  TForm1& f = *Form1;
  f.Changerlesnoms1Click();
  ASSERT_TRUE(f.Joueurs->Visible());
  type_into(f.Edit2, white);
  type_into(f.Edit3, black);
  f.OKjoueur->Click();
}
