// The opening-library tests share the main window and the two library windows, created as
// the program's entry creates them, with the seams on and the engine's hooks on the window.
#include "program/startup.h"
#include "support/program_windows_main.h"

int main(int argc, char** argv) {
  install_engine_hooks();  // in the program the main window's activation installs them
  return run_tests_over_program_windows(argc, argv, kMainWindow | kLibraryWindows);
}
