// Text files: read in UTF-8 or Windows-1252 with any line ends, written in
// UTF-8 with CR LF.
#pragma once

#include <string>
#include <vector>

// Lines ended by CR LF, LF or CR; a last line without an end counts.
std::vector<std::string> split_lines(const std::string& text);

// The lines of a file (name resolved without regard to case); false when it
// cannot be read.
bool read_text_lines(const std::string& path, std::vector<std::string>& lines);
// The lines, each followed by CR LF.
std::string text_of_lines(const std::vector<std::string>& lines);
// Writes text_of_lines through a temporary file.
bool write_text_lines(const std::string& path, const std::vector<std::string>& lines);
