/*
 * Keeps all seam state in one process-wide SeamState, built on first use by seam_state(). The
 * platform_test functions only queue answers into it or return references to its records, which
 * the platform code fills as windows ask for dialogs, sounds or printing. The returned references
 * stay bound to that one static object, so they see later records.
 */
#include "platform/test_seams.h"

#include "platform/internal.h"

SeamState& seam_state() {
  static SeamState state;
  return state;
}

namespace platform_test {

void enable() {
  seam_state().on = true;
}
bool enabled() {
  return seam_state().on;
}

void reset() {
  bool on = seam_state().on;
  std::string print_file = seam_state().print_file;
  // Assigning a fresh SeamState empties every queue and record and also drops the
  // while_sound_plays action and the real_dialogs switch. Only on and print_file are copied out
  // first and put back, so a test's setup survives.
  seam_state() = SeamState{};
  seam_state().on = on;
  seam_state().print_file = print_file;
}

void show_dialogs(bool on) {
  seam_state().real_dialogs = on;
}

void answer_dialog(const std::string& file) {
  seam_state().dialog_answers.push_back({true, file});
}
void cancel_dialog() {
  seam_state().dialog_answers.push_back({false, {}});
}
const std::vector<ShownDialog>& shown_dialogs() {
  return seam_state().dialogs;
}

void answer_message(int id) {
  seam_state().message_answers.push_back(id);
}
const std::vector<ShownMessage>& shown_messages() {
  return seam_state().messages;
}

const std::vector<std::string>& played_sounds() {
  return seam_state().sounds;
}
void while_sound_plays(std::function<void()> action) {
  seam_state().while_sound_plays = std::move(action);
}
const std::vector<std::string>& opened_text_files() {
  return seam_state().text_files;
}
const std::vector<std::string>& shown_help_files() {
  return seam_state().help_files;
}
void set_print_file(const std::string& pdf_path) {
  seam_state().print_file = pdf_path;
}
const std::vector<std::string>& printed_lines() {
  return seam_state().printed;
}

}  // namespace platform_test
