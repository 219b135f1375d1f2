#include "platform/qt_bridge.h"

#include <QStringList>

QFont to_qfont(const TFont& font) {
  QFont q(to_qstring(font.Name));
  q.setPixelSize(font.Height > 0 ? font.Height : 11);
  q.setBold(font.Bold);
  return q;
}

void install_font_substitutes() {
  // Liberation's families have the metrics of the Windows ones, so texts take the widths the
  // layout was drawn for; DejaVu, wider, only stands in when Liberation is missing.
  struct Substitute {
    const char* family;
    const char* metric_compatible;
    const char* fallback;
  };
  const Substitute substitutes[] = {
      {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"},
      {"Arial", "Liberation Sans", "DejaVu Sans"},
      {"Small Fonts", "Liberation Sans", "DejaVu Sans"},
      {"MS Serif", "Liberation Serif", "DejaVu Serif"},
      {"Times New Roman", "Liberation Serif", "DejaVu Serif"},
      {"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
  };
  for (const Substitute& s : substitutes) {
    const QString family = QString::fromLatin1(s.family);
    QFont::removeSubstitutions(family);
    QFont::insertSubstitutions(
        family, {QString::fromLatin1(s.metric_compatible), QString::fromLatin1(s.fallback)});
  }
}
