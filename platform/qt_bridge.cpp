#include "platform/qt_bridge.h"

QFont to_qfont(const TFont& font) {
  QFont q(to_qstring(font.Name));
  q.setPixelSize(font.Height > 0 ? font.Height : 11);
  q.setBold(font.Bold);
  return q;
}

void install_font_substitutes() {
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("MS Serif"), QStringLiteral("DejaVu Serif"));
  QFont::insertSubstitution(QStringLiteral("Small Fonts"), QStringLiteral("DejaVu Sans"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
}
