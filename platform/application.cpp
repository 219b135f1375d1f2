/*
 * Holds the program-wide state on top of Qt. It starts the QApplication and keeps the forms in
 * creation order, the first being the main window. It tracks the active form from Qt's
 * focus-window changes. Forms report their first show through note_form_first_shown, which runs
 * their OnActivate and OnPaint once the event loop next turns. Finalize undoes Initialize: viewers
 * close, forms are deleted newest first, and the QApplication is deleted only when this object
 * made it.
 */
#include "platform/application.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <csignal>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/internal.h"
#include "platform/qt_bridge.h"
#include "platform/viewers.h"

namespace {

TApplication application_object;

// Finds the form whose main window is this QWindow; message boxes, dialogs and viewers give
// nullptr.
TForm* form_of_window(QWindow* window) {
  if (!window) return nullptr;
  for (TForm* form : Application->Forms()) {
    if (form->window()->windowHandle() == window) return form;
  }
  return nullptr;
}

}  // namespace

TApplication* Application = &application_object;

void TApplication::Initialize() {
  // Past a file-size limit a write then fails with EFBIG, and the save says so, instead of the
  // signal ending the program in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
  if (!QApplication::instance()) {
    // These are static because QApplication keeps references to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "kelvoro";
    static char* argv[] = {name, nullptr};
    own_app_ = new QApplication(argc, argv);
  }
  install_font_substitutes();
  if (program_folder().empty()) set_program_folder(to_std(QCoreApplication::applicationDirPath()));
  // A focus change to no window is ignored, so the active form survives focus leaving the program.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* window) {
    if (window) Application->window_activated(form_of_window(window));
  });
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  QCoreApplication::setApplicationName(to_qstring(title));
}

bool TApplication::HelpCommand(int command, int) {
  if (command != HELP_CONTENTS) return false;
  std::string path = help_file_;
  if (path.empty()) return false;
  // A leading slash means an absolute path to resolve; any other name is taken inside the program
  // folder.
  path = path[0] == '/' ? resolve_path(path) : program_path(path);
  show_help_document(path, help_place_);
  return true;
}

void TApplication::add_form(TForm* form) {
  forms_.push_back(form);
}

int TApplication::Run() {
  if (TForm* main = MainForm()) main->Show();
  return QApplication::exec();
}

void TApplication::Terminate(int exit_code) {
  QCoreApplication::exit(exit_code);
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents();
}

void TApplication::ShowException(const std::exception& error) {
  MessageBox(error.what(), title_, MB_OK | MB_ICONSTOP);
}

void TApplication::Finalize() {
  close_viewer_windows();
  while (!forms_.empty()) {
    TForm* form = forms_.back();
    forms_.pop_back();
    delete form;
  }
  active_form_ = nullptr;
  // Deleting nullptr does nothing, so a QApplication made outside Initialize is left alone.
  delete own_app_;
  own_app_ = nullptr;
}

void TApplication::window_activated(TForm* form) {
  // Only a change between the program's own forms counts: message boxes,
  // dialogs, viewers and other programs leave the active form as it was.
  if (!form || form == active_form_) return;
  TForm* previous = active_form_;
  active_form_ = form;
  // OnActivate fires only on a return to the main form from another form; a form's first
  // activation has no previous form and is covered by note_form_first_shown instead.
  if (previous && form == MainForm() && form->OnActivate) form->OnActivate();
}

void note_form_first_shown(TForm* form) {
  QPointer<QMainWindow> window(form->window());
  // The zero timer runs the handlers after the show event has finished; the QPointer skips them if
  // the window was destroyed before the timer fired.
  QTimer::singleShot(0, form->window(), [form, window] {
    if (!window) return;
    if (form->OnActivate) form->OnActivate();
    if (form->OnPaint) form->OnPaint();
  });
}

// Dialogs go over the active window, else over the main form, else they have no parent.
QWidget* dialog_parent() {
  QWidget* active = QApplication::activeWindow();
  if (active) return active;
  TForm* main = Application->MainForm();
  return main ? main->window() : nullptr;
}
