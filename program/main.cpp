// The program's entry: the application object, the five windows, the loop.
#include <exception>

#include "platform/application.h"
#include "program/program_start.h"

int main() {
  int exit_code = 0;
  try {
    start_program(kAllWindows);
    exit_code = Application->Run();
  } catch (const std::exception& error) {
    Application->ShowException(error);
  }
  Application->Finalize();
  return exit_code;
}
