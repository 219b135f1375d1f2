// "Editer analyse" and "Imprimer analyse": the report lines as a text file and on the printer.
#include <string>
#include <vector>

#include "analysis/game_analysis.h"
#include "base/file_messages.h"
#include "files/text_export.h"
#include "game_state/game_state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "platform/printing.h"
#include "windows/error_box.h"
#include "windows/main_form.h"
#include "windows/print_failure.h"

// Saves the report lines, one per line, as a text file the user names, starting in the program
// folder; a failed write shows an error box naming the file.
void TForm1::Button3Click() {
  SaveDialog1->DefaultExt = "txt";
  SaveDialog1->FileName = "*.txt";
  SaveDialog1->Filter = "";
  SaveDialog1->InitialDir = program_folder();
  if (!SaveDialog1->Execute()) return;
  if (!write_file_atomically(SaveDialog1->FileName, text_of_lines(report_lines())))
    show_error_box(write_failure_text(SaveDialog1->FileName));
}

// Once the print dialog is accepted, prints three empty lines, the two player names 25 spaces
// apart, the legend, then the report lines.
void TForm1::Button3aClick() {
  if (!PrintDialog1->Execute()) return;
  std::vector<std::string> lines(3);
  lines.push_back(player_name(white_name) + std::string(25, ' ') + player_name(black_name));
  lines.push_back(report_legend(checked_legend_language()));
  for (const std::string& line : report_lines()) lines.push_back(line);
  if (!print_text_lines(lines)) show_print_failure();
}
