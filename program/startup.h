// The program's start: activation, the intro screen's board buttons and the start-up sequence.
#pragma once

#include <string>
#include <vector>

// The files the start-up cannot do without that are missing, by path.
std::vector<std::string> missing_startup_files();
// Points the engine's hooks at the window: messages, clocks, lists, error box, opening lines.
void install_engine_hooks();
// The board button's work: checks the files, runs the start-up, sets the board (scene 1..8, or
// 0 for the 2D board), resumes the last game and enters play; the intro screen is released once the
// button's handler has returned. A missing file ends the program with exit code 1.
void start_with_board(int style);
