// The engine's hooks onto the session's state: the clock, the square names and the record.
#pragma once

// Points the engine's host at get_clock_seconds, square_names, game_ply, the record's moves and
// side_to_move.
void install_record_hooks();
