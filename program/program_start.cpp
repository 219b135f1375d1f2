/*
 * Initialises the application object, then creates each form whose bit is set in the mask, the
 * main form first. The assert rejects any nonzero mask that lacks the main-window bit.
 */
#include "program/program_start.h"

#include <cassert>

#include "platform/application.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

void start_program(unsigned windows) {
  assert(windows == kNoWindow || (windows & kMainWindow));
  Application->Initialize();
  Application->SetTitle("Kelvoro");
  Application->SetHelpFile("Kelvoro.hlp");
  if (windows & kMainWindow) {
    Application->CreateForm(Form1);
    // Beside the board, as a lesson's commentary.
    Application->SetHelpPlace(Form1->Panel10);
  }
  if (windows & kLibraryWindows) {
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
  }
  // kAllWindows, 15, sets all four bits, so every form is created.
  if (windows & kAnalysisWindow) Application->CreateForm(Form4);
  if (windows & kParameterWindow) Application->CreateForm(Form5);
}
