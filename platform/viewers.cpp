#include "platform/viewers.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMargins>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>

#include "base/file_reading.h"
#include "base/text_encoding.h"
#include "platform/application.h"
#include "platform/controls.h"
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

constexpr int kGap = 8;
constexpr int kTextWidth = 560, kTextHeight = 480;
constexpr int kHelpWidth = 640, kHelpHeight = 560;
constexpr int kSmallestWidth = 160, kSmallestHeight = 120;
// The least frame a window is given room for: a title bar and thin borders.
constexpr QMargins kUsualFrame(4, 28, 4, 4);

QRect global_rect(const QWidget* widget) {
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The frame of a window not yet shown, judged by another one's: a maximised window may have none.
QMargins frame_like(const QWidget* window) {
  const QRect frame = window->frameGeometry(), inside = window->geometry();
  return QMargins(std::max(inside.left() - frame.left(), kUsualFrame.left()),
                  std::max(inside.top() - frame.top(), kUsualFrame.top()),
                  std::max(frame.right() - inside.right(), kUsualFrame.right()),
                  std::max(frame.bottom() - inside.bottom(), kUsualFrame.bottom()));
}

// Moves a window of the wanted size beside the board, clear of its window's title and menu bar.
void move_beside(QWidget* viewer, QWidget* board, QSize size, bool whole = false) {
  QWidget* main = board->window();
  const QRect main_frame = main->frameGeometry();
  int top_bottom = main->geometry().top() - 1;
  if (const auto* window = qobject_cast<const QMainWindow*>(main)) {
    if (const QWidget* bar = window->menuWidget(); bar && bar->isVisible())
      top_bottom = std::max(top_bottom, global_rect(bar).bottom());
  }
  const QRect window_top(main_frame.topLeft(), QPoint(main_frame.right(), top_bottom));
  const QMargins frame = frame_like(main);
  const QSize wanted = size.grownBy(frame);
  const QScreen* screen = main->screen();
  const QRect place =
      place_beside(screen->availableGeometry(), global_rect(board), window_top, wanted, whole);
  viewer->move(place.topLeft());
  viewer->resize(place.size().shrunkBy(frame));
}

// Puts a viewer window beside the control and keeps it above that control's window.
void place_viewer(QWidget* viewer, QWidget* board, QSize size) {
  viewer->setParent(board->window(), Qt::Dialog);
  move_beside(viewer, board, size);
}

void bring_up(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

void place_form_beside(TForm& form, const TControl& beside) {
  QWidget* window = form.window();
  move_beside(window, beside.widget(), window->size(), true);
}

void show_help_document(const std::string& path, const TControl* beside) {
  seam_state().help_files.push_back(path);
  if (!help_) {
    help_ = new ClosedByEscape<QTextBrowser>();
    help_->setAttribute(Qt::WA_DeleteOnClose, false);
    help_->setOpenExternalLinks(false);
    help_->resize(kHelpWidth, kHelpHeight);
    if (beside) place_viewer(help_, beside->widget(), QSize(kHelpWidth, kHelpHeight));
  }
  std::string html;
  if (read_whole_file(path, html)) {
    help_->setSearchPaths({QFileInfo(to_qstring(path)).absolutePath()});
    help_->setHtml(to_qstring(decode_text(html)));
    const QString title = help_->documentTitle().trimmed();
    help_->setWindowTitle(title.isEmpty() ? program_title(QStringLiteral("Aide")) : title);
  } else {
    help_->setPlainText(to_qstring(read_fault_text(path, read_fault_of(resolve_path(path)))));
    help_->setWindowTitle(program_title(QStringLiteral("Aide")));
  }
  bring_up(help_);
}

QRect place_beside(const QRect& available, const QRect& board, const QRect& window_top,
                   const QSize& wanted, bool whole) {
  const int below_top = window_top.bottom() + 1 + kGap;
  const QRect right(QPoint(board.right() + 1 + kGap, below_top), available.bottomRight());
  const QRect below(QPoint(available.left(), std::max(board.bottom() + 1 + kGap, below_top)),
                    available.bottomRight());
  const QRect left(QPoint(available.left(), below_top),
                   QPoint(board.left() - 1 - kGap, available.bottom()));
  const QRect above(available.topLeft(), QPoint(available.right(), window_top.top() - 1 - kGap));
  for (const QRect& side : {right, below, left, above}) {
    const QRect room = side.intersected(available);
    const QSize size = wanted.boundedTo(room.size());
    if (room.isEmpty() || size.width() < kSmallestWidth || size.height() < kSmallestHeight ||
        (whole && size != wanted))
      continue;
    // Below the board it starts at the board's left edge, where it can.
    const int x = side == below
                      ? std::clamp(board.left(), room.left(), room.right() + 1 - size.width())
                      : room.left();
    return QRect(QPoint(x, room.top()), size);
  }
  // No room beside the board: the screen's right-hand side, below the window top.
  const QSize size = wanted.boundedTo(available.size());
  const int top = std::clamp(below_top, available.top(), available.bottom() + 1 - size.height());
  return QRect(QPoint(available.right() + 1 - size.width(), top), size);
}

void open_text_file(const std::string& path, const TControl* beside) {
  std::string resolved = resolve_path(path);
  seam_state().text_files.push_back(resolved);
  // Only a file goes to the desktop's editor: anything else is named in our own window.
  const bool a_file = read_fault_of(resolved) == ReadFault::None;
  if (a_file && !seam_state().on && QProcess::startDetached("xdg-open", {to_qstring(resolved)}))
    return;
  if (!text_) {
    text_ = new ClosedByEscape<QPlainTextEdit>();
    text_->setReadOnly(true);
    text_->resize(kTextWidth, kTextHeight);
    if (beside) place_viewer(text_, beside->widget(), QSize(kTextWidth, kTextHeight));
  }
  std::vector<std::string> lines;
  if (a_file && read_text_lines(resolved, lines)) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    text_->setPlainText(to_qstring(all));
  } else {
    text_->setPlainText(to_qstring(read_fault_text(path, read_fault_of(resolved))));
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
