/*
 * Holds the two square-name tables and the active copy that drawing reads. square_names starts
 * equal to the algebraic table, and use_square_names overwrites all 33 entries at once.
 */
#include "boards/square_names.h"

#include <cstring>

const SquareNameTable square_names_algebraic = {
    "0",  "b8", "d8", "f8", "h8", "a7", "c7", "e7", "g7", "b6", "d6",
    "f6", "h6", "a5", "c5", "e5", "g5", "b4", "d4", "f4", "h4", "a3",
    "c3", "e3", "g3", "b2", "d2", "f2", "h2", "a1", "c1", "e1", "g1"};

// The numbering runs backwards: square 1 is "32" and square 32 is "01", every name two digits
// long.
const SquareNameTable square_names_numeric = {"0",  "32", "31", "30", "29", "28", "27", "26", "25",
                                              "24", "23", "22", "21", "20", "19", "18", "17", "16",
                                              "15", "14", "13", "12", "11", "10", "09", "08", "07",
                                              "06", "05", "04", "03", "02", "01"};

SquareNameTable square_names = {"0",  "b8", "d8", "f8", "h8", "a7", "c7", "e7", "g7", "b6", "d6",
                                "f6", "h6", "a5", "c5", "e5", "g5", "b4", "d4", "f4", "h4", "a3",
                                "c3", "e3", "g3", "b2", "d2", "f2", "h2", "a1", "c1", "e1", "g1"};

uint8_t show_square_names;

void use_square_names(const SquareNameTable& table) {
  // The whole 33 x 3 array is copied, terminators included, so every entry stays a complete
  // two-character string.
  std::memcpy(square_names, table, sizeof square_names);
}
