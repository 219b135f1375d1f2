// What a test needs to drive the windows headless: dialogs and message boxes
// answer from queues and record what they were asked to show; sounds, help,
// text viewers and printing are recorded and stay inside the program.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform_test {

// Switches the seams on for the rest of the process.
void enable();
bool enabled();
// Empties every queue and record, and hides the dialogs again.
void reset();
// While on, the file and print dialogs and the message boxes show for real
// (the test answers them itself) and record nothing.
void show_dialogs(bool on);

struct ShownDialog {
  std::string kind;  // "open", "save" or "print"
  std::string filter;
  std::string file_name;
  std::string default_ext;
  std::string initial_dir;
};
// The next file dialog confirms this file (relative names are taken in the
// dialog's folder); the next print dialog confirms.
void answer_dialog(const std::string& file = {});
// The next dialog is cancelled. A dialog with no queued answer is cancelled too.
void cancel_dialog();
const std::vector<ShownDialog>& shown_dialogs();

struct ShownMessage {
  std::string text;
  std::string caption;
  int flags;
};
// The next message box answers this button; without one it answers its first.
void answer_message(int id);
const std::vector<ShownMessage>& shown_messages();

const std::vector<std::string>& played_sounds();
// Runs while each later sound plays (nothing runs for an empty action).
void while_sound_plays(std::function<void()> action);
const std::vector<std::string>& opened_text_files();
const std::vector<std::string>& shown_help_files();
// Where printing goes, as PDF.
void set_print_file(const std::string& pdf_path);
// Every printed line, in order.
const std::vector<std::string>& printed_lines();

}  // namespace platform_test
