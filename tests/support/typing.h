// Text typed as a person types it: one key event a character, accents included, and a character
// outside the 16-bit plane (an emoji) as the pair of halves its key sends.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <string>

inline void type_characters(QWidget* widget, const std::string& text) {
  for (const char32_t c : QString::fromStdString(text).toUcs4()) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&c, 1));
    QCoreApplication::sendEvent(widget, &key);
  }
}
