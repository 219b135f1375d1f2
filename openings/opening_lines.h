// Opening lines and the library files that hold them: one line a text line, each half-move
// "%2d-%2d " (from and final square), the lines in byte order, duplicates kept.
#pragma once

#include <string>
#include <vector>

constexpr const char* kWhiteLibraryFile = "ouvert_b.ouv";
constexpr const char* kBlackLibraryFile = "ouvert_n.ouv";
constexpr const char* kLibrarySetFilter = "Fichiers d'ouvertures (*.ovv)|*.OVV| ";
// Half-moves of the game that the editors offer as a new line.
constexpr int kOfferedLineMoves = 42;
// Half-moves a line may hold: a game record's.
constexpr int kMaxLineMoves = 252;

// One half-move as a line writes it.
std::string opening_move_text(int from, int to);
// Reads typed text as an opening line: half-moves "from-to" (or "fromxto"), squares 1 to 32,
// blanks between them and inside a half-move after the sign. On success line holds the
// line's own form; otherwise fault says what is wrong, in words.
bool parse_opening_line(const std::string& text, std::string& line, std::string& fault);
// Reads a library file, each line in its own form and in byte order; blank lines hold no
// half-move and are dropped. A file that cannot be read or holds a line that is not an
// opening line gives false, the fault in words, and lines untouched.
bool read_library(const std::string& path, std::vector<std::string>& lines, std::string& fault);
// The same, keeping the good lines of a damaged file: each bad line is left out and named in
// dropped by line number and fault ("ligne <n> (<fault>)"). False, and nothing changed, when it
// cannot be read.
bool read_library_good_lines(const std::string& path, std::vector<std::string>& lines,
                             std::vector<std::string>& dropped);
// The lines in byte order, duplicates kept.
void sort_library(std::vector<std::string>& lines);

// Whether a path ends in ".ovv", in any case of letters.
bool ends_with_set_extension(const std::string& path);
// A set named by a chosen path: the set file (".ovv" appended unless the path ends in it, in
// any case of letters) and its base, to which "_b.ouv" and "_n.ouv" are appended.
std::string library_set_file(const std::string& chosen);
std::string library_set_base(const std::string& chosen);
// The library of a colour (0 White, 1 Black) in the set of that base.
std::string library_set_member(const std::string& base, int side);

// The line of the game in the record: its half-moves from the first, up to the half-move on
// show, the first one without a from square, or the 42nd.
std::string record_opening_line();
