// The engine run over what a reader accepted: evaluations and short searches through the
// engine tool's commands.
#pragma once

#include <string>

// The tool's tables, keys, parameters and endgame tables from the game folder, once.
void prepare_engine();
// Runs one command line of the engine tool; its output is dropped. Returns its success.
bool engine_command(const std::string& line);

// Positions of every kind for the evaluation and the search: openings, middle games, men
// about to crown, kings against men, more than twelve pieces a side.
extern const char* const kVariedPositions[];
extern const int kVariedPositionCount;
