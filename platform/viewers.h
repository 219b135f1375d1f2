// The program's help window and the viewer of text files.
#pragma once

#include <string>

class TControl;
// Shows an HTML help document in the program's help window (one window,
// brought to the front; Escape closes it). A missing file shows a line saying so.
// The window first opens beside the control, as the text window does.
void show_help_document(const std::string& path, const TControl* beside = nullptr);
// Opens a text file in the desktop's editor, started detached with the path
// as its one argument; when none starts, in the program's own text window
// (Escape closes it). That window first opens beside the control (and below its window's menu
// bar) on the same screen, covering neither; it keeps its place afterwards and stays above the
// control's window.
void open_text_file(const std::string& path, const TControl* beside = nullptr);
class TForm;
// Moves a window of the program, at its size, beside the control and below its window's menu
// bar, as the text window first opens.
void place_form_beside(TForm& form, const TControl& beside);
// Closes the help and text windows.
void close_viewer_windows();

class QWidget;
// The help and text windows, for tests; nullptr before the first use.
QWidget* help_window();
QWidget* text_window();

class QMargins;
class QRect;
class QSize;
// Where a window of the wanted size opens, frame included, within the screen's available area:
// beside the board (right of it, else below, left of or above it, on the first side with room
// enough) and below the window top (title and menu bar), overlapping neither unless no side has
// room for it. A window shrinks to a side's room unless whole is set: a window whose controls
// stand at fixed places only takes a side that holds all of it.
QRect place_beside(const QRect& available, const QRect& board, const QRect& window_top,
                   const QSize& wanted, bool whole = false);
