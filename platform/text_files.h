// Text files: read in UTF-8 or Windows-1252 with any line ends, written in
// UTF-8 with CR LF.
#pragma once

#include <string>
#include <vector>

bool is_valid_utf8(const std::string& bytes);
// Each byte a Windows-1252 character.
std::string cp1252_to_utf8(const std::string& bytes);
// Characters without a Windows-1252 byte become '?'.
std::string utf8_to_cp1252(const std::string& text);
// UTF-8 as it stands, anything else read as Windows-1252.
std::string decode_text(const std::string& bytes);
// Lines ended by CR LF, LF or CR; a last line without an end counts.
std::vector<std::string> split_lines(const std::string& text);

// The lines of a file (name resolved without regard to case); false when it
// cannot be read.
bool read_text_lines(const std::string& path, std::vector<std::string>& lines);
// Writes the lines, each followed by CR LF, through a temporary file.
bool write_text_lines(const std::string& path, const std::vector<std::string>& lines);
