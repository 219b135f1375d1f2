// What the fuzz targets share: a scratch folder of their own, the error boxes the readers
// show, a check that stops the run on a broken promise, moves recorded as the program records
// them and a record checked as a game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Prints what failed and aborts, so the fuzzer keeps the input as a crash.
[[noreturn]] void fuzz_fail(const char* condition, const char* file, int line);
#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : fuzz_fail(#condition, __FILE__, __LINE__))

// A folder of this process, made at first use and removed at exit.
const std::string& fuzz_folder();
// Writes the bytes to name in that folder and returns the path.
std::string write_fuzz_file(const std::string& name, std::string_view bytes);
std::string_view as_text(const uint8_t* data, size_t size);

// Records every error box instead of showing it; the other engine hooks stay harmless.
void record_error_boxes();
// The texts shown since the last call, which forgets them.
std::vector<std::string> take_error_boxes();

// The first of half-moves 1 to length of the record that is not a legal move of the side whose
// turn it is there, from the position of the slot before it, the sides taking turns from
// first_side; 0 when every one is. A move here is its from and to squares, the number it takes
// and the board the search's own make_move leaves, a road apart from the readers'. search_board
// is left as it was.
int first_illegal_half_move(int length, int first_side);

// Plays the first legal move from-to of the side to move as the text import records it, written
// with its whole path; false when there is none.
bool record_by_import(int from, int to);

// The game folder the build made, for reference data read at start.
std::string game_folder_file(const std::string& name);
