// The application object: the program's windows and its message loop.
#pragma once

#include <exception>
#include <string>
#include <vector>

class TForm;
class TControl;
class QApplication;

// The help viewer's command that shows a help file's contents.
constexpr int HELP_CONTENTS = 3;

class TApplication {
 public:
  // Starts the window system (unless a test already did) and fixes the program
  // folder as the executable's folder, unless it is already set. The signal of a
  // file-size limit is ignored from then on: a write past it fails instead.
  void Initialize();
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  const std::string& HelpFile() const { return help_file_; }
  void SetHelpFile(const std::string& file) { help_file_ = file; }
  // HELP_CONTENTS shows the help file in the program's help window; the file
  // is looked for in the program folder when its name is relative.
  bool HelpCommand(int command, int data);
  // The control the help window first opens beside; none: where the window system puts it.
  void SetHelpPlace(const TControl* beside) { help_place_ = beside; }

  // Creates a form into its global pointer; the first one is the main window.
  template <class Form>
  void CreateForm(Form*& form) {
    form = new Form();
    add_form(form);
  }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
  const std::vector<TForm*>& Forms() const { return forms_; }

  // Shows the main window and runs the message loop until Terminate; returns
  // the exit code.
  int Run();
  // Ends the message loop with an exit code.
  void Terminate(int exit_code);
  // Runs the pending messages and returns.
  void ProcessMessages();
  // The message box of an exception that reached the entry.
  void ShowException(const std::exception& error);
  // Destroys the forms, last created first, and the window system if
  // Initialize started it.
  void Finalize();

  // Activation moved to a window of the program (nullptr: to none of them).
  void window_activated(TForm* form);

 private:
  void add_form(TForm* form);
  std::string title_;
  std::string help_file_;
  const TControl* help_place_ = nullptr;
  std::vector<TForm*> forms_;
  TForm* active_form_ = nullptr;
  QApplication* own_app_ = nullptr;
};

extern TApplication* Application;
