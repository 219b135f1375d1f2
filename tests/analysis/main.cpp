// These tests share one main window, created as the program's entry creates it, with the
// seams on.
#include "support/program_windows_main.h"

int main(int argc, char** argv) {
  return run_tests_over_program_windows(argc, argv, kMainWindow);
}
