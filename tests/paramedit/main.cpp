// The parameter dialog's tests run with the main window and the dialog created as the program's
// entry creates them, with the seams on.
#include "support/program_windows_main.h"

int main(int argc, char** argv) {
  return run_tests_over_program_windows(argc, argv, kMainWindow | kParameterWindow);
}
