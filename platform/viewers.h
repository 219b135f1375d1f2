// The program's help window and the viewer of text files.
#pragma once

#include <string>

// Shows an HTML help document in the program's help window (one window,
// brought to the front; Escape closes it). A missing file shows a line saying so.
void show_help_document(const std::string& path);
// Opens a text file in the desktop's editor, started detached with the path
// as its one argument; when none starts, in the program's own text window
// (Escape closes it).
void open_text_file(const std::string& path);
// Closes the help and text windows.
void close_viewer_windows();

class QWidget;
// The help and text windows, for tests; nullptr before the first use.
QWidget* help_window();
QWidget* text_window();
