// Placeholders for engine pieces still being written; each goes when its real code lands.
#include "engine/evaluation.h"

// evaluation
int16_t evaluate(int, int16_t, int16_t) { return 0; }
int16_t evaluate_position(int) { return 0; }
int16_t recognise_won_ending(int, int) { return 0; }
