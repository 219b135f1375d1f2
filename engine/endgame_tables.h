// Endgame tables for positions of up to four pieces.
//
// A table is named by the material it covers: the side to move's pieces, "o", then the
// opponent's, "p" a man and "d" a king, men first. One signed byte per index, from the side
// to move's view: 0 a draw, +d a win in d plies, -d a loss in d plies (-1 also for a side
// that cannot move at all). Tables with men describe White to move: for Black to move every
// square s is read as 33 - s. Kings-only tables hold for either colour as they stand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/board.h"

enum EndgameTable : int {
  kTableDod,
  kTablePod,
  kTableDop,
  kTablePop,
  kTableDdod,
  kTableDodd,
  kTableDdop,
  kTablePodd,
  kTablePdod,
  kTableDopd,
  kTablePdop,
  kTablePopd,
  kTablePpod,
  kTableDopp,
  kTablePpop,
  kTablePopp,
  kTableDddod,
  kTableDoddd,
  kTablePddod,
  kTableDopdd,
  kTablePpdod,
  kTableDoppd,
  kEndgameTableCount,
};

struct EndgameTableInfo {
  const char* name;  // the file name
  int32_t size;      // the file size in bytes
  uint8_t own_men, own_kings, opp_men, opp_kings;
  bool turned;  // squares taken as 33 - s when Black is to move
};

extern const EndgameTableInfo endgame_table_info[kEndgameTableCount];

// Whether a byte is a value some table holds: 0, an odd win from 1 to 127, -1 or an even loss
// from -2 to -126.
bool endgame_value_possible(int8_t value);
// Reads the 22 files from folder (an absolute path). A file that is missing, not of its exact
// size or holding a value no table holds leaves its table absent (that material is searched
// normally) and gives one message naming it; the messages are returned in table order.
std::vector<std::string> load_endgame_tables(const std::string& folder);
bool endgame_table_present(int table);

// The table for the side to move holding own men and kings against the opponent's, or -1.
int find_endgame_table(int own_men, int own_kings, int opp_men, int opp_kings);
// Index in the table of the position on board with side_to_move to move, or -1 when the
// material on the board is not exactly the table's.
int32_t endgame_index(int table, const Board& board, int side_to_move);
// The byte of a present table at an index.
int8_t endgame_value(int table, int32_t index);
// Score of a table byte for the side to move at a node of the given ply.
int16_t endgame_score(int8_t value, int ply);
// Storage of a table, for whoever fills it (the generator, tests). Marks it present.
int8_t* endgame_table_storage(int table);

// Probes of one table each: the position on search_board at a node of the given ply
// (ply 1 is the root, where root_side moves); the score is from root_side's view.
int16_t probe_endgame_table(int table, int root_side, int8_t ply);
int16_t probe_dod(int root_side, int8_t ply);
int16_t probe_pod(int root_side, int8_t ply);
int16_t probe_dop(int root_side, int8_t ply);
int16_t probe_pop(int root_side, int8_t ply);
int16_t probe_ddod(int root_side, int8_t ply);
int16_t probe_dodd(int root_side, int8_t ply);
int16_t probe_ddop(int root_side, int8_t ply);
int16_t probe_podd(int root_side, int8_t ply);
int16_t probe_pdod(int root_side, int8_t ply);
int16_t probe_dopd(int root_side, int8_t ply);
int16_t probe_pdop(int root_side, int8_t ply);
int16_t probe_popd(int root_side, int8_t ply);
int16_t probe_ppod(int root_side, int8_t ply);
int16_t probe_dopp(int root_side, int8_t ply);
int16_t probe_ppop(int root_side, int8_t ply);
int16_t probe_popp(int root_side, int8_t ply);
int16_t probe_dddod(int root_side, int8_t ply);
int16_t probe_doddd(int root_side, int8_t ply);
int16_t probe_pddod(int root_side, int8_t ply);
int16_t probe_dopdd(int root_side, int8_t ply);
int16_t probe_ppdod(int root_side, int8_t ply);
int16_t probe_doppd(int root_side, int8_t ply);

// The table that covers the material of piece_counts at a node of the given ply, when it is
// present; returns false when none does (the node is searched). A four-piece result is
// given only when it is 0 or beyond +-1000.
bool probe_endgame_position(int root_side, int8_t ply, int16_t* score);
// The table for side_to_move given the piece counts (indexed by piece code), or -1.
int endgame_table_for(const uint8_t counts[5], int side_to_move);
