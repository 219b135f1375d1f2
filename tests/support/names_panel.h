// Names typed into "Changer les noms" as a person types them, key by key, and OK pressed.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <string>
#include <utility>

#include "windows/main_form.h"

// One key event a character: a key event carries any character, accents included, and a
// character outside the 16-bit plane (an emoji) as the pair of halves its key sends.
inline void type_into(TEdit* edit, const std::string& text) {
  auto* line = edit->widget();
  line->setFocus();
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(line, Qt::Key_Delete);
  for (const char32_t c : QString::fromStdString(text).toUcs4()) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&c, 1));
    QCoreApplication::sendEvent(line, &key);
  }
}

inline void change_names(const std::string& white, const std::string& black) {
  TForm1& f = *Form1;
  f.Changerlesnoms1Click();
  ASSERT_TRUE(f.Joueurs->Visible());
  type_into(f.Edit2, white);
  type_into(f.Edit3, black);
  f.OKjoueur->Click();
}
