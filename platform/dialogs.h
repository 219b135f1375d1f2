// The file and print dialogs and the message box. Under the test seam
// (platform/test_seams.h) they show nothing: each takes its answer from a
// queue and records what it was asked to show.
#pragma once

#include <string>

#include "platform/controls.h"

class TFileDialog : public TComponent {
 public:
  // "Description|pattern|Description|pattern", as the program writes it.
  std::string Filter;
  // The name offered, and after a confirmed Execute the chosen file's full path.
  std::string FileName;
  // Appended (after a dot) to a chosen name that has no extension.
  std::string DefaultExt;
  // The folder the dialog opens in; empty: the program folder.
  std::string InitialDir;
  std::string Title;

  // Runs the dialog; true when the user confirmed a file.
  bool Execute();

 protected:
  TFileDialog(TComponent* owner, const std::string& name, bool save);

 private:
  bool save_;
};

class TOpenDialog : public TFileDialog {
 public:
  TOpenDialog(TComponent* owner, const std::string& name) : TFileDialog(owner, name, false) {}
};

class TSaveDialog : public TFileDialog {
 public:
  TSaveDialog(TComponent* owner, const std::string& name) : TFileDialog(owner, name, true) {}
};

class QFileDialog;
class QTreeView;
// The file list of a Qt file dialog: the tree view that shows the proxy model the dialog was
// given (the dialogs give theirs to write the list in the interface language).
QTreeView* file_list_of(const QFileDialog& dialog);

// Chooses the printer that print_text_lines (platform/printing.h) writes to.
class TPrintDialog : public TComponent {
 public:
  using TComponent::TComponent;
  bool Execute();
};

constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_YESNO = 0x04;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A modal message box; returns the button chosen. The text shows as plain text, each control
// character but line ends and tabs as '?'.
int MessageBox(const std::string& text, const std::string& caption, int flags = MB_OK);

// The Qt name filters of a filter written "Description|pattern|...".
std::string qt_name_filters(const std::string& filter);
// The name with ".ext" appended when it has no extension and ext is not empty.
std::string with_default_extension(const std::string& path, const std::string& ext);
