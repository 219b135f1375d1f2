#include "platform/viewers.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTextBrowser>
#include <QUrl>

#include "base/text_encoding.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/internal.h"
#include "platform/qt_bridge.h"
#include "platform/text_files.h"

namespace {

// A viewer window that Escape closes, as it closes the program's other windows.
template <class Viewer>
class ClosedByEscape : public Viewer {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      event->accept();
      this->close();
      return;
    }
    Viewer::keyPressEvent(event);
  }
};

QPointer<QTextBrowser> help_;
QPointer<QPlainTextEdit> text_;

// "Kelvoro – <what>", or what alone before the program has a title.
QString program_title(const QString& what) {
  const QString program = to_qstring(Application->Title());
  if (program.isEmpty()) return what;
  if (what.isEmpty()) return program;
  return program + QString::fromUtf8(" – ") + what;
}

// The first line of a text that holds more than blanks.
QString first_line(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const QString text = to_qstring(line).trimmed();
    if (!text.isEmpty()) return text;
  }
  return {};
}

void bring_up(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

void show_help_document(const std::string& path) {
  seam_state().help_files.push_back(path);
  if (!help_) {
    help_ = new ClosedByEscape<QTextBrowser>();
    help_->setAttribute(Qt::WA_DeleteOnClose, false);
    help_->setOpenExternalLinks(false);
    help_->resize(640, 560);
  }
  std::string html;
  if (read_whole_file(path, html)) {
    help_->setSearchPaths({QFileInfo(to_qstring(path)).absolutePath()});
    help_->setHtml(to_qstring(decode_text(html)));
    const QString title = help_->documentTitle().trimmed();
    help_->setWindowTitle(title.isEmpty() ? program_title(QStringLiteral("Aide")) : title);
  } else {
    help_->setPlainText(to_qstring("Impossible d'ouvrir ce fichier : " + path));
    help_->setWindowTitle(program_title(QStringLiteral("Aide")));
  }
  bring_up(help_);
}

void open_text_file(const std::string& path) {
  std::string resolved = resolve_path(path);
  seam_state().text_files.push_back(resolved);
  if (!seam_state().on && QProcess::startDetached("xdg-open", {to_qstring(resolved)})) return;
  if (!text_) {
    text_ = new ClosedByEscape<QPlainTextEdit>();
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
  // A commentary's first line is its title.
  text_->setWindowTitle(program_title(first_line(lines)));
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
