// The program's start before its message loop: the application object and the windows.
#pragma once

// The windows the entry creates, in its order; the main window comes first.
enum ProgramWindows : unsigned {
  kNoWindow = 0,
  kMainWindow = 1,
  kLibraryWindows = 2,  // white's and black's
  kAnalysisWindow = 4,
  kParameterWindow = 8,
  kAllWindows = 15,
};

// Starts the application object with the program's title and help file, then creates the
// windows asked for, each into its global pointer.
void start_program(unsigned windows);
