// The engine's hooks onto the session's state: the clock, the square names and the record.
#pragma once

// Points the engine's host at get_clock_seconds, square_names, game_ply, the record's moves,
// side_to_move, both clocks, and set_clock_display for the running clock of a search.
void install_record_hooks();
