// Conversions between the platform's plain types and Qt's. For the platform's
// own sources and its tests only.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "platform/graphics.h"

inline QString to_qstring(const std::string& s) {
  return QString::fromUtf8(s.data(), s.size());
}
inline std::string to_std(const QString& s) {
  return s.toUtf8().toStdString();
}

inline QColor to_qcolor(TColor c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline TColor from_qrgb(QRgb rgb) {
  return static_cast<TColor>(qRed(rgb)) | (static_cast<TColor>(qGreen(rgb)) << 8) |
         (static_cast<TColor>(qBlue(rgb)) << 16);
}

// The font a TFont names; the Windows family names map to the installed ones.
QFont to_qfont(const TFont& font);
// Makes the Windows family names the program uses resolve to installed fonts.
void install_font_substitutes();
