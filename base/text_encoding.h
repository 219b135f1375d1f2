// The program's texts are UTF-8; player names, and files of older versions, are Windows-1252,
// one byte a character. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the C1 control characters of the same numbers, both ways, so that every byte
// comes back from a round trip.
#pragma once

#include <string>
#include <string_view>

// Well-formed UTF-8 (plain ASCII included): no overlong form, no surrogate, nothing above
// U+10FFFF, no cut sequence.
bool is_valid_utf8(std::string_view bytes);
// UTF-8 to Windows-1252. A character the code page lacks becomes '?', and so does each malformed
// part of the input: the longest start of a sequence that could still have been a character, or
// one byte; the character after it is read as it stands.
std::string utf8_to_windows1252(std::string_view utf8);
// Windows-1252 to UTF-8.
std::string windows1252_to_utf8(std::string_view bytes);
// UTF-8 as it stands, anything else read as Windows-1252.
std::string decode_text(std::string_view bytes);
