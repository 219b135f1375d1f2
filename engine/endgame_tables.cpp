/*
 * Holds the endgame tables in one static byte array, loads and checks them, and maps a position to
 * a table byte and then to a search score. Each table's slice starts at a prefix sum of the sizes
 * in endgame_table_info, whose row order must match the EndgameTable enum. A probe picks the table
 * from piece_counts and the side to move, sorts the pieces into square lists to build an index,
 * reads the signed byte and scores it from the root side's view. Tables must be loaded, or filled
 * through endgame_table_storage, before probing; probe_endgame_position reads only tables marked
 * present.
 */
#include "engine/endgame_tables.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "base/file_messages.h"

// Each row gives the file name, byte count, own men, own kings, opposing men, opposing kings, and
// whether squares are turned for Black. Row t must describe table t of the enum. Kings-only rows
// are not turned.
const EndgameTableInfo endgame_table_info[kEndgameTableCount] = {
    {"dod.bib", 1056, 0, 1, 0, 1, false},     {"pod.bib", 1056, 1, 0, 0, 1, true},
    {"dop.bib", 1056, 0, 1, 1, 0, true},      {"pop.bib", 1056, 1, 0, 1, 0, true},
    {"ddod.bib", 15841, 0, 2, 0, 1, false},   {"dodd.bib", 15841, 0, 1, 0, 2, false},
    {"ddop.bib", 15841, 0, 2, 1, 0, true},    {"podd.bib", 15841, 1, 0, 0, 2, true},
    {"pdod.bib", 33824, 1, 1, 0, 1, true},    {"dopd.bib", 33824, 0, 1, 1, 1, true},
    {"pdop.bib", 33824, 1, 1, 1, 0, true},    {"popd.bib", 33824, 1, 0, 1, 1, true},
    {"ppod.bib", 15841, 2, 0, 0, 1, true},    {"dopp.bib", 15841, 0, 1, 2, 0, true},
    {"ppop.bib", 15841, 2, 0, 1, 0, true},    {"popp.bib", 15841, 1, 0, 2, 0, true},
    {"dddod.bib", 163215, 0, 3, 0, 1, false}, {"doddd.bib", 163215, 0, 1, 0, 3, false},
    {"pddod.bib", 523683, 1, 2, 0, 1, true},  {"dopdd.bib", 523683, 0, 1, 1, 2, true},
    {"ppdod.bib", 523683, 2, 1, 0, 1, true},  {"doppd.bib", 523683, 0, 1, 2, 1, true},
};

namespace {

// Sum of all sizes above; load_endgame_tables asserts that the prefix sums end exactly here.
constexpr int32_t kTotalBytes = 2687410;

// All tables back to back; present[t] says whether slice t may be probed through
// probe_endgame_position.
int8_t storage[kTotalBytes];
bool present[kEndgameTableCount];

// Start of each table in the storage; the last entry is the total.
const std::array<int32_t, kEndgameTableCount + 1>& offsets() {
  // Built once, on first use: o[0] is 0 and o[t + 1] adds size t, so o[1] is 1056 and o[2] is
  // 2112.
  static const auto table = [] {
    std::array<int32_t, kEndgameTableCount + 1> o{};
    for (int t = 0; t < kEndgameTableCount; ++t) o[t + 1] = o[t] + endgame_table_info[t].size;
    return o;
  }();
  return table;
}

int32_t offset_of(int table) {
  return offsets()[table];
}

// Rank of the square pair a < b (numbers 1 to 32) in colex order: (1,2) gives 0, (1,3) gives 1,
// (2,3) gives 2, and (31,32) gives 495, the last of 496.
int32_t pair(int a, int b) {
  return (b - 1) * (b - 2) / 2 + (a - 1);
}

// The same rank for a < b < c: (1,2,3) gives 0 and (30,31,32) gives 4495 + 435 + 29 = 4959, the
// last of 4960.
int32_t triple(int a, int b, int c) {
  return (c - 1) * (c - 2) * (c - 3) / 6 + (b - 1) * (b - 2) / 2 + (a - 1);
}

}  // namespace

bool endgame_value_possible(int8_t value) {
  // A win ends on the winner's move, a loss on the loser's turn; -1 a loss at once.
  if (value > 0) return value % 2 == 1;
  // Losses allowed are -1 and the even values from -2 to -126; -127, -128 and every odd loss below
  // -1 are refused.
  if (value < 0) return value == -1 || (value % 2 == 0 && value >= -126);
  return true;
}

std::vector<std::string> load_endgame_tables(const std::string& folder) {
  // Checks that the enum, the info rows and kTotalBytes agree before any slice is addressed.
  assert(offset_of(kEndgameTableCount) == kTotalBytes);
  constexpr const char* kDamaged = "Table de finales endommagée";
  std::vector<std::string> faults;
  for (int t = 0; t < kEndgameTableCount; ++t) {
    const EndgameTableInfo& info = endgame_table_info[t];
    // Reset first, so a reload that fails leaves the table absent rather than stale.
    present[t] = false;
    // An empty folder reads the bare file name, relative to the working directory.
    const std::string path = folder.empty() ? info.name : folder + "/" + info.name;
    int8_t* table = storage + offset_of(t);
    // On failure the fault text from read_exact_file is kept, and the next table is tried.
    if (std::string fault; !read_exact_file(path, table, size_t(info.size), kDamaged, &fault)) {
      faults.push_back(fault);
      continue;
    }
    // The first byte that endgame_value_possible refuses marks the file damaged; the message gives
    // its offset and its value.
    const int8_t* bad = std::find_if_not(table, table + info.size, endgame_value_possible);
    if (bad != table + info.size) {
      faults.push_back(damaged_file_text(kDamaged, path,
                                         "octet " + std::to_string(bad - table) + " : valeur " +
                                             std::to_string(*bad) + " impossible"));
      continue;
    }
    // Only a file that was read whole and holds only possible values is marked present.
    present[t] = true;
  }
  return faults;
}

bool endgame_table_present(int table) {
  return present[table];
}

int8_t* endgame_table_storage(int table) {
  // Marked present before it is filled, so the caller must fill it before any probe.
  present[table] = true;
  return storage + offset_of(table);
}

int find_endgame_table(int own_men, int own_kings, int opp_men, int opp_kings) {
  // Linear scan over the rows; the first row whose four counts all match is returned.
  for (int t = 0; t < kEndgameTableCount; ++t) {
    const EndgameTableInfo& info = endgame_table_info[t];
    if (info.own_men == own_men && info.own_kings == own_kings && info.opp_men == opp_men &&
        info.opp_kings == opp_kings)
      return t;
  }
  return -1;
}

int endgame_table_for(const uint8_t counts[5], int side_to_move) {
  const int white_men = counts[kWhiteMan], white_kings = counts[kWhiteKing];
  const int black_men = counts[kBlackMan], black_kings = counts[kBlackKing];
  // Positions with more than four pieces have no table, whatever the counts.
  if (white_men + white_kings + black_men + black_kings > 4) return -1;
  // The side to move's pieces are always the own ones, so Black to move swaps the colours.
  return side_to_move == kWhite
             ? find_endgame_table(white_men, white_kings, black_men, black_kings)
             : find_endgame_table(black_men, black_kings, white_men, white_kings);
}

int32_t endgame_index(int table, const Board& board, int side_to_move) {
  const EndgameTableInfo& info = endgame_table_info[table];
  // Only tables with men depend on direction. For them, Black to move reads square i from board[33
  // - i], so Black's men advance the way White's do in the table.
  const bool turn = info.turned && side_to_move == kBlack;
  const uint8_t own_man = side_to_move == kWhite ? kWhiteMan : kBlackMan;
  const uint8_t opp_man = side_to_move == kWhite ? kBlackMan : kWhiteMan;
  int om[4] = {}, ok[4] = {}, pm[4] = {}, pk[4] = {};
  int n_om = 0, n_ok = 0, n_pm = 0, n_pk = 0;
  // Squares in ascending order of their (turned) numbers.
  for (int i = 1; i <= kSquares; ++i) {
    const int s = turn ? 33 - i : i;
    const uint8_t code = board[s];
    if (code == kEmpty) continue;
    int* list;
    int* n;
    if (code == own_man) {
      list = om, n = &n_om;
    } else if (code == own_man + 1) {
      list = ok, n = &n_ok;
    } else if (code == opp_man) {
      list = pm, n = &n_pm;
    } else if (code == opp_man + 1) {
      list = pk, n = &n_pk;
    } else {
      // Any other code on a playing square gives no index.
      return -1;
    }
    // A fourth piece of one kind would overflow its list; no table holds more than three.
    if (*n == 3) return -1;
    // Stores the turned number i, not s, so every list is ascending, which pair and triple rely
    // on.
    list[(*n)++] = i;
  }
  // The counts must be exactly the table's; a caller may pass any table, so the check is done here
  // as well.
  if (n_om != info.own_men || n_ok != info.own_kings || n_pm != info.opp_men ||
      n_pk != info.opp_kings)
    return -1;
  int32_t index = 0;
  switch (table) {
    case kTableDod:
      // Two-piece tables use square numbers directly: own king on 5 and opposing king on 20 give 5
      // * 32 + 20 = 180.
      index = ok[0] * 32 + pk[0];
      break;
    case kTablePod:
      index = om[0] * 32 + pk[0];
      break;
    case kTableDop:
      index = ok[0] * 32 + pm[0];
      break;
    case kTablePop:
      index = om[0] * 32 + pm[0];
      break;
    case kTableDdod:
      // A single piece and a pair: the single piece picks a block of 496 and the pair's rank
      // places the position within it. Opposing king on 3 with own kings on 1 and 2 gives 2 * 496
      // + 0 = 992.
      index = (pk[0] - 1) * 496 + pair(ok[0], ok[1]);
      break;
    case kTableDodd:
      index = (ok[0] - 1) * 496 + pair(pk[0], pk[1]);
      break;
    case kTableDdop:
      index = (pm[0] - 1) * 496 + pair(ok[0], ok[1]);
      break;
    case kTablePodd:
      index = (om[0] - 1) * 496 + pair(pk[0], pk[1]);
      break;
    case kTablePdod:
      // Three distinct single pieces: each square less one is a base-32 digit, with the first
      // piece the highest digit.
      index = (om[0] - 1) * 1024 + (ok[0] - 1) * 32 + (pk[0] - 1);
      break;
    case kTableDopd:
      index = (ok[0] - 1) * 1024 + (pm[0] - 1) * 32 + (pk[0] - 1);
      break;
    case kTablePdop:
      index = (om[0] - 1) * 1024 + (ok[0] - 1) * 32 + (pm[0] - 1);
      break;
    case kTablePopd:
      index = (om[0] - 1) * 1024 + (pm[0] - 1) * 32 + (pk[0] - 1);
      break;
    case kTablePpod:
      index = (pk[0] - 1) * 496 + pair(om[0], om[1]);
      break;
    case kTableDopp:
      index = (ok[0] - 1) * 496 + pair(pm[0], pm[1]);
      break;
    case kTablePpop:
      index = (pm[0] - 1) * 496 + pair(om[0], om[1]);
      break;
    case kTablePopp:
      index = (om[0] - 1) * 496 + pair(pm[0], pm[1]);
      break;
    case kTableDddod:
      // A single piece and a triple: the single square picks a block of 4960, plus the triple's
      // rank.
      index = (pk[0] - 1) * 4960 + triple(ok[0], ok[1], ok[2]);
      break;
    case kTableDoddd:
      index = (ok[0] - 1) * 4960 + triple(pk[0], pk[1], pk[2]);
      break;
    case kTablePddod:
      // A pair and two singles: the first single picks a block of 16368, the second a block of
      // 496, and the pair's rank is added.
      index = (pk[0] - 1) * 16368 + (om[0] - 1) * 496 + pair(ok[0], ok[1]);
      break;
    case kTableDopdd:
      index = (ok[0] - 1) * 16368 + (pm[0] - 1) * 496 + pair(pk[0], pk[1]);
      break;
    case kTablePpdod:
      index = (pk[0] - 1) * 16368 + (ok[0] - 1) * 496 + pair(om[0], om[1]);
      break;
    case kTableDoppd:
      index = (ok[0] - 1) * 16368 + (pk[0] - 1) * 496 + pair(pm[0], pm[1]);
      break;
    default:
      assert(false);
  }
  // The index must fall inside the table's slice, or the read would land in a neighbouring table.
  assert(index >= 0 && index < info.size);
  return index;
}

int8_t endgame_value(int table, int32_t index) {
  assert(index >= 0 && index < endgame_table_info[table].size);
  return storage[offset_of(table) + index];
}

// Quicker wins, and wins nearer the root, score higher. Value 3 at ply 2 gives 32000 - 3 - 2 =
// 31995; a loss of -4 at ply 2 gives -(32000 - 4 - 2) = -31994; a draw gives 0.
int16_t endgame_score(int8_t value, int ply) {
  if (value == 0) return 0;
  if (value > 0) return int16_t(32000 - value - ply);
  return int16_t(-(32000 + value - ply));
}

namespace {

// The score of a table position from root_side's view at a node of the given ply.
int16_t root_score(int table, int32_t index, int8_t ply) {
  // The byte is from the side to move. Odd plies are root_side's turn and even plies the
  // opponent's, so the sign flips on even plies.
  const int16_t score = endgame_score(endgame_value(table, index), ply);
  return ply % 2 != 0 ? score : int16_t(-score);
}

int side_at(int root_side, int8_t ply) {
  // Same parity rule: at ply 1, root_side is to move.
  return ply % 2 != 0 ? root_side : 1 - root_side;
}

}  // namespace

int16_t probe_endgame_table(int table, int root_side, int8_t ply) {
  // Does not check present. If the board's material does not match the table, the assert fires in
  // checked builds and 0 is returned otherwise.
  const int32_t index = endgame_index(table, search_board, side_at(root_side, ply));
  assert(index >= 0);
  return index < 0 ? 0 : root_score(table, index, ply);
}

// One fixed-table probe per table, each a direct call of probe_endgame_table.
int16_t probe_dod(int r, int8_t p) {
  return probe_endgame_table(kTableDod, r, p);
}
int16_t probe_pod(int r, int8_t p) {
  return probe_endgame_table(kTablePod, r, p);
}
int16_t probe_dop(int r, int8_t p) {
  return probe_endgame_table(kTableDop, r, p);
}
int16_t probe_pop(int r, int8_t p) {
  return probe_endgame_table(kTablePop, r, p);
}
int16_t probe_ddod(int r, int8_t p) {
  return probe_endgame_table(kTableDdod, r, p);
}
int16_t probe_dodd(int r, int8_t p) {
  return probe_endgame_table(kTableDodd, r, p);
}
int16_t probe_ddop(int r, int8_t p) {
  return probe_endgame_table(kTableDdop, r, p);
}
int16_t probe_podd(int r, int8_t p) {
  return probe_endgame_table(kTablePodd, r, p);
}
int16_t probe_pdod(int r, int8_t p) {
  return probe_endgame_table(kTablePdod, r, p);
}
int16_t probe_dopd(int r, int8_t p) {
  return probe_endgame_table(kTableDopd, r, p);
}
int16_t probe_pdop(int r, int8_t p) {
  return probe_endgame_table(kTablePdop, r, p);
}
int16_t probe_popd(int r, int8_t p) {
  return probe_endgame_table(kTablePopd, r, p);
}
int16_t probe_ppod(int r, int8_t p) {
  return probe_endgame_table(kTablePpod, r, p);
}
int16_t probe_dopp(int r, int8_t p) {
  return probe_endgame_table(kTableDopp, r, p);
}
int16_t probe_ppop(int r, int8_t p) {
  return probe_endgame_table(kTablePpop, r, p);
}
int16_t probe_popp(int r, int8_t p) {
  return probe_endgame_table(kTablePopp, r, p);
}
int16_t probe_dddod(int r, int8_t p) {
  return probe_endgame_table(kTableDddod, r, p);
}
int16_t probe_doddd(int r, int8_t p) {
  return probe_endgame_table(kTableDoddd, r, p);
}
int16_t probe_pddod(int r, int8_t p) {
  return probe_endgame_table(kTablePddod, r, p);
}
int16_t probe_dopdd(int r, int8_t p) {
  return probe_endgame_table(kTableDopdd, r, p);
}
int16_t probe_ppdod(int r, int8_t p) {
  return probe_endgame_table(kTablePpdod, r, p);
}
int16_t probe_doppd(int r, int8_t p) {
  return probe_endgame_table(kTableDoppd, r, p);
}

bool probe_endgame_position(int root_side, int8_t ply, int16_t* score) {
  const int side = side_at(root_side, ply);
  // Uses the running piece_counts, so they must agree with search_board. Unlike
  // probe_endgame_table, this checks present and returns false on a mismatched board.
  const int table = endgame_table_for(piece_counts, side);
  if (table < 0 || !present[table]) return false;
  const int32_t index = endgame_index(table, search_board, side);
  if (index < 0) return false;
  const int16_t s = root_score(table, index, ply);
  if (table >= kTableDddod && s != 0 && s >= -1000 && s <= 1000) return false;
  *score = s;
  return true;
}
