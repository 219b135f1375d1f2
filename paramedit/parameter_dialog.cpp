/*
 * Joins Form5's edits to the working parameters through parameter_edit_table. Filling writes each
 * entry's text into the edit it names. Reading gathers every text, checks them all together, and
 * stores them only when none is refused. Form1's menu handlers open the dialog and then fill it,
 * close it after a good read, and run the saving and loading of parameter files from the
 * Parametres folder.
 */
#include "paramedit/parameter_dialog.h"

#include <cassert>
#include <string>
#include <vector>

#include "paramedit/parameter_edits.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

namespace {

constexpr const char* kParameterFilter = "parameters (*.par)|*.PAR| ";

// Runs a file dialog in the parameter folder; the chosen file, or empty when cancelled.
std::string chosen_parameter_file(TFileDialog* dialog) {
  dialog->Filter = kParameterFilter;
  dialog->DefaultExt = "par";
  dialog->FileName = "*.par";
  dialog->InitialDir = program_path("Parametres");
  // An empty string stands for a cancelled dialog, and callers test for it before any file work.
  return dialog->Execute() ? dialog->FileName : std::string();
}

}  // namespace

TEdit* parameter_edit(const ParameterEdit& entry) {
  // dynamic_cast gives null when no component has that name or it is not a TEdit. The assert
  // catches that only in debug builds, so callers still test for null.
  auto* edit = dynamic_cast<TEdit*>(Form5->FindComponent(entry.name));
  assert(edit != nullptr);
  return edit;
}

void fill_parameter_edits() {
  const std::vector<std::string> texts = parameter_texts(working_parameter_block());
  const std::vector<ParameterEdit>& table = parameter_edit_table();
  // texts lines up with the table by index because parameter_texts walks the same table.
  for (size_t i = 0; i < table.size(); ++i)
    if (TEdit* edit = parameter_edit(table[i])) edit->SetText(texts[i]);
}

bool read_parameter_edits() {
  const std::vector<ParameterEdit>& table = parameter_edit_table();
  ParameterBlock block = working_parameter_block();
  std::vector<std::string> texts;
  for (const ParameterEdit& entry : table) {
    const TEdit* edit = parameter_edit(entry);
    // An edit that can't be found gives the block's current text, so its value passes the check
    // unchanged.
    texts.push_back(edit ? edit->Text()
                         : parameter_text(parameter_byte(block, entry), entry.field));
  }
  const int refused = read_parameter_texts(texts, block);
  // The first refused text is named in a box. Nothing is stored, so the working parameters stay as
  // they were.
  if (refused >= 0) {
    MessageBox(refused_parameter_text(table[refused], texts[refused]), "Erreur",
               MB_OK | MB_ICONWARNING);
    return false;
  }
  set_working_parameters(block);
  return true;
}

void TForm1::Changer1Click() {
  Form5->SetWindowState(TWindowState::wsMaximized);
  Form5->Show();
  fill_parameter_edits();
}

void TForm1::parametreOKClick() {
  // The dialog stays open while any edit holds a refused text.
  if (read_parameter_edits()) Form5->Hide();
}

void TForm1::Sauverlesparamtres1Click() {
  const std::string file = chosen_parameter_file(SaveDialog1);
  if (!file.empty()) save_parameter_file(file);
}

void TForm1::Chargerdesparamtres1Click() {
  const std::string file = chosen_parameter_file(OpenDialog1);
  // Only loading passes the choice through resolve_path. Saving takes it as chosen.
  if (!file.empty()) load_parameter_file(resolve_path(file));
}
