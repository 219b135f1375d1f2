// "Créer un fichier texte", "Imprimer" and "Editer coups": the game and the search lines as text.
#include "platform/printing.h"

#include <string>
#include <vector>

#include "base/file_messages.h"
#include "files/text_export.h"
#include "game_state/game_state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_files.h"
#include "windows/error_box.h"
#include "windows/main_form.h"
#include "windows/print_failure.h"

// The filter also offers ".damt", the name a lesson's commentary takes, so the export can be
// written as one.
void TForm1::Crerunfichiertexte1Click() {
  SaveDialog1->DefaultExt = "txt";
  SaveDialog1->FileName = "*.txt";
  SaveDialog1->Filter = "Fichiers texte (*.txt)|*.TXT|Fichiers commentaires (*.damt)|*.DAMT";
  SaveDialog1->InitialDir = program_folder();
  if (!SaveDialog1->Execute()) return;
  // The names come from the captions on show, not from the record.
  const std::string text = game_export_text(Nom_blanc->Caption(), Nom_noir->Caption(), game_result);
  if (!write_file_atomically(SaveDialog1->FileName, text))
    show_error_box(write_failure_text(SaveDialog1->FileName));
}

// A print that fails after the dialog was confirmed shows the print-failure box. Cancelling the
// dialog does nothing.
void TForm1::Imprimer1Click() {
  if (!PrintDialog1->Execute()) return;
  if (!print_text_lines(printout_lines(Nom_blanc->Caption(), Nom_noir->Caption())))
    show_print_failure();
}

// Writes the lines of ListBox2 as they stand. A failed write names the file in the error box.
void TForm1::Best1Click() {
  const std::string path = program_save_path(kBestMoveFile);
  if (!write_file_atomically(path, text_of_lines(ListBox2->Items().lines())))
    show_error_box(write_failure_text(path));
}
