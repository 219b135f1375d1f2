// The algebraic names of the dark squares: "b8" for square 1, row 8 first, to "g1" for 32.
#pragma once

#include <string>
#include <string_view>

// The name of square 1 to 32; "??" for any other number.
std::string algebraic_name(int square);
// The square a name gives, the letter in either case; 0 when it names no dark square.
int algebraic_square(std::string_view name);
