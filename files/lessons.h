// Lessons and problems: game files "*.dam" of a folder, each with its commentary "*.damt",
// walked one after another in name order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxLessonLength = 250;

// The folder of the lesson last opened from the menu, and the walk through its lessons.
extern std::string problems_dir;
extern uint8_t replay_current_problem;  // set while "Revoir coup" runs

// The lesson files of a folder in name order; names holding ".damt" are commentaries.
std::vector<std::string> lesson_files(const std::string& folder);

// Starts the walk in the chosen file's folder at that file, found by comparing canonical paths.
// When the folder's listing does not hold it, the walk stands before the folder's first lesson.
void start_lesson_walk(const std::string& chosen_path);
// The file the walk stands on (a full path), empty before the first.
std::string current_lesson();
// Advances to the next lesson of problems_dir, from the last one back to the first; empty when
// the folder holds none.
std::string next_lesson();

// The commentary of a lesson: its name with "t" appended.
std::string commentary_path(const std::string& lesson);

// Reads a lesson through the game-file reader; a stored length above 250 counts as 250. The
// record is then ready for finish_game_read. False when the file was refused (the error box has
// been shown).
bool read_lesson_file(const std::string& path);
