#include "platform/viewers.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTextBrowser>
#include <QUrl>

#include "platform/files.h"
#include "platform/internal.h"
#include "platform/qt_bridge.h"
#include "platform/text_files.h"

namespace {

QPointer<QTextBrowser> help_;
QPointer<QPlainTextEdit> text_;

void bring_up(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

void show_help_document(const std::string& path) {
  seam_state().help_files.push_back(path);
  if (!help_) {
    help_ = new QTextBrowser();
    help_->setAttribute(Qt::WA_DeleteOnClose, false);
    help_->setOpenExternalLinks(false);
    help_->resize(640, 560);
  }
  std::string html;
  if (read_whole_file(path, html)) {
    help_->setSearchPaths({QFileInfo(to_qstring(path)).absolutePath()});
    help_->setHtml(to_qstring(decode_text(html)));
    help_->setWindowTitle(QFileInfo(to_qstring(path)).fileName());
  } else {
    help_->setPlainText(to_qstring("Impossible d'ouvrir ce fichier : " + path));
    help_->setWindowTitle(QStringLiteral("Aide"));
  }
  bring_up(help_);
}

void open_text_file(const std::string& path) {
  std::string resolved = resolve_path(path);
  seam_state().text_files.push_back(resolved);
  if (!seam_state().on && QProcess::startDetached("xdg-open", {to_qstring(resolved)})) return;
  if (!text_) {
    text_ = new QPlainTextEdit();
    text_->setReadOnly(true);
    text_->resize(560, 480);
  }
  std::vector<std::string> lines;
  if (read_text_lines(resolved, lines)) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    text_->setPlainText(to_qstring(all));
  } else {
    text_->setPlainText(to_qstring("Impossible d'ouvrir ce fichier : " + resolved));
  }
  text_->setWindowTitle(QFileInfo(to_qstring(resolved)).fileName());
  bring_up(text_);
}

void close_viewer_windows() {
  delete help_.data();
  delete text_.data();
}

QWidget* help_window() {
  return help_;
}
QWidget* text_window() {
  return text_;
}
