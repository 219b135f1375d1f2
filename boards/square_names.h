// Two-character square names: algebraic ("b8" .. "g1") or numeric ("32" .. "01").
#pragma once

#include <cstdint>

using SquareNameTable = char[33][3];

extern const SquareNameTable square_names_algebraic;
extern const SquareNameTable square_names_numeric;
// The active table; entry n names square n, entry 0 is "0" and never shown.
extern SquareNameTable square_names;
// 1 while every square of the board shows its name.
extern uint8_t show_square_names;

// Copies a whole table into square_names.
void use_square_names(const SquareNameTable& table);
