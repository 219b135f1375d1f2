// The game as text: the export file, the printout and "Bestmove.txt". Lines come from the game
// record, up to the half-move on show, and every line ends with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr const char* kExportMarker = "Kelvoro101";
constexpr const char* kBestMoveFile = "Bestmove.txt";

// The move-list lines of half-moves 1 to game_ply, as far as the record holds them: one line a
// move number, a last line with White's half alone when the count is odd. A capture whose from
// and to squares the import would read as another capture is written with every landing
// ("h8xe5xc7xa5"), so that the text names the one played.
std::vector<std::string> record_move_lines();

// The lines grouped per_line to a text line, each followed by the separator.
std::vector<std::string> grouped_lines(const std::vector<std::string>& lines, int per_line,
                                       std::string_view separator);

// The record's start as a start line, "W:Wa1,c1:Bb8", when it is not a new game's position with
// White to move; else empty.
std::string record_start_line();

// The export: "White-Black  2-0" (or 1-1, 0-2, or the names and one blank when the game has no
// result), "Kelvoro101", the start line when there is one, then the move list four lines to a
// text line, two blanks after each.
std::string game_export_text(std::string_view white, std::string_view black, int result);

// The printout: "WhitexBlack ", then the move list three lines to a printed line, one blank after
// each.
std::vector<std::string> printout_lines(std::string_view white, std::string_view black);

