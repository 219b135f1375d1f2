// Player names travel in Windows-1252, one byte a character; the program's texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to Windows-1252; a character the code page lacks, or a malformed sequence, becomes '?'.
std::string utf8_to_windows1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five bytes the code page leaves undefined become U+FFFD.
std::string windows1252_to_utf8(std::string_view bytes);
