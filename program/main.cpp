// The program's entry: the application object, the five windows, the loop.
#include <exception>

#include "platform/application.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"
#include "windows/parameter_form.h"

int main() {
  int exit_code = 0;
  try {
    Application->Initialize();
    Application->SetTitle("Kelvoro");
    Application->SetHelpFile("Kelvoro.hlp");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    exit_code = Application->Run();
  } catch (const std::exception& error) {
    Application->ShowException(error);
  }
  Application->Finalize();
  return exit_code;
}
