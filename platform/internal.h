// Links between the platform's own sources.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/test_seams.h"

class TForm;
class QWidget;

// A form was shown for the first time.
void note_form_first_shown(TForm* form);
// The window a message box or dialog should sit on.
QWidget* dialog_parent();

struct SeamState {
  bool on = false;
  bool real_dialogs = false;
  // The dialogs and message boxes answer from the queues.
  bool dialogs_seamed() const { return on && !real_dialogs; }
  struct DialogAnswer {
    bool ok;
    std::string file;
  };
  std::deque<DialogAnswer> dialog_answers;
  std::vector<platform_test::ShownDialog> dialogs;
  std::deque<int> message_answers;
  std::vector<platform_test::ShownMessage> messages;
  std::vector<std::string> sounds;
  std::function<void()> while_sound_plays;
  std::vector<std::string> text_files;
  std::vector<std::string> help_files;
  std::vector<std::string> printed;
  std::string print_file;
};
SeamState& seam_state();

class QPrinter;
// The printer the print dialog configures and printing writes to.
QPrinter& shared_printer();
