// The program's start: activation, the intro screen's board buttons and the start-up sequence.
#pragma once

#include <string>
#include <vector>

// What is wrong with the files the start-up cannot do without, one message a file naming it:
// the missing ones, or when none is missing, a key file that cannot be used and the pictures
// that cannot be read. Empty when the start-up can go on.
std::vector<std::string> startup_file_faults();
// Points the engine's hooks at the window: messages, clocks, lists, error box, opening lines.
void install_engine_hooks();
// The board button's work: checks the files, runs the start-up, sets the board (scene 1..8, or
// 0 for the 2D board), resumes the last game and enters play; the intro screen is released once the
// button's handler has returned. A file the start-up cannot do without that is missing or
// damaged is named in the error box, and the program then ends with exit code 1.
void start_with_board(int style);
