/*
 * Keeps at most one Qt catalogue installed, held by a guarded pointer with the code it was loaded
 * for. Each call first sets the default locale, then keeps, replaces or drops the translator.
 */
#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "platform/qt_bridge.h"

namespace {

QPointer<QTranslator> translator;
std::string in_use;

}  // namespace

bool use_qt_catalogue(const std::string& code) {
  QLocale::setDefault(code.empty() ? QLocale::system() : QLocale(to_qstring(code)));
  // A live translator for the same code is kept without reloading.
  if (translator && code == in_use) return true;
  if (translator) {
    QCoreApplication::removeTranslator(translator);
    delete translator.data();
  }
  in_use.clear();
  // An empty code means the system locale with no catalogue.
  if (code.empty()) return false;
  auto* loaded = new QTranslator(QCoreApplication::instance());
  if (!loaded->load(QStringLiteral("qtbase_") + to_qstring(code),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete loaded;
    return false;
  }
  QCoreApplication::installTranslator(loaded);
  translator = loaded;
  in_use = code;
  return true;
}

const std::string& qt_catalogue_in_use() {
  return in_use;
}
