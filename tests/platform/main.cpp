// The platform tests run with the program's application object and no window, over a window
// system (offscreen) and with the seams on.
#include "support/program_windows_main.h"

int main(int argc, char** argv) {
  return run_tests_over_program_windows(argc, argv, kNoWindow);
}
