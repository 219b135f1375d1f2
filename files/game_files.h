// Game files: the whole record, the half-move on show, the side to move and five settings in
// 22,442 bytes; the last game "last32.dam" in the program folder.
#pragma once

#include <cstdint>
#include <string>

constexpr int kGameFileBytes = 22442;
constexpr int kRecordBytes = 22440;
constexpr int kPlyOffset = 22440;
constexpr int kSideOffset = 22441;
constexpr int kMinutesOffset = 22300;   // White's clock of slot 253
constexpr int kLanguageOffset = 22386;  // from square of slot 254
constexpr int kLevelOffset = 22387;     // to square of slot 254
constexpr int kSoftBudgetOffset = 22388;
constexpr int kHardBudgetOffset = 22392;
constexpr const char* kLastGameFile = "last32.dam";

// The settings that travel with a game.
struct GameSettings {
  int32_t soft_budget;
  int32_t hard_budget;
  int32_t minutes;
  uint8_t level;
  uint8_t language;
};
// Those of a file whose budgets are 0: level 5 with 160 and 178 s, 3 minutes, English.
constexpr GameSettings kDefaultGameSettings = {160, 178, 3, 5, 1};

// The settings in force: the engine's budgets, the level and the language.
GameSettings current_game_settings();
void apply_game_settings(const GameSettings& settings);
// Writes the settings into slots 253 and 254 of the record in memory.
void store_settings_in_record(const GameSettings& settings);

// The file image of the record, game_ply and side_to_move, with game_length in byte 0.
std::string game_file_image();
// What is wrong with a file image, in words; empty when it is a game: the size, piece codes,
// capture counts (at most 13), from and to squares (0..32), clocks (not negative), computer
// colours (0 or 1), names, length, half-move and side, with its own settings the language, a
// level code of the level table, budgets of 1 to 599,940 s and minutes above 0, and every
// half-move up to the length a legal move from the position before it (from, to, pieces taken
// and the board after it), the sides taking turns from the one slot 0 gives.
std::string game_file_fault(const std::string& image);
// The settings a valid image carries, the defaults when either budget is 0.
GameSettings settings_of_image(const std::string& image);

// Stores the present settings into the record (minutes below 1 as the level's own), then writes the
// game through a temporary file renamed over path. On failure (the file could not be made or
// written) shows the error box naming the file and leaves any old file as it was.
bool save_game_file(const std::string& path);
// Reads a game into the record, game_ply, side_to_move and the five settings; byte 0 of slot 0
// then holds the game length (finish_game_read takes it out). A file that cannot be read or is
// not a game shows the error box and changes nothing.
bool load_game_file(const std::string& path);
// The state part of every reader's ending: game_length from byte 0 of slot 0 (10 left there),
// the position of game_ply on search_board and shown_board, final_side_to_move, the piece
// counts, skip_pondering.
void finish_game_read_state();

// The window's side.
// finish_game_read_state, then the board, the move list, the names and the clocks on show.
void finish_game_read();
// Remembers the language in force, and puts it back after a read (its menu-level apply).
void remember_language();
void keep_language();
// The language of the checked language item (the last checked one); `language` otherwise.
int checked_language_item();
// "Sauve" in the program folder, where the user's games go; made when it is missing.
std::string saved_games_folder();
// Reads "last32.dam" of the program folder over the game the start-up set up.
void resume_last_game();
