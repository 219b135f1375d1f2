// eval [parameter file]: the static evaluation of the position for the side to move.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>

#include "bench/engine_tool/engine_tool.h"
#include "engine/evaluation.h"
#include "engine/evaluation_terms.h"
#include "engine/parameters.h"
#include "engine/search_state.h"

namespace {

std::string game_folder_parameters() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  const std::string exe = length > 0 ? std::string(path, static_cast<size_t>(length)) : "./x";
  return exe.substr(0, exe.find_last_of('/')) + "/Parametres/defaut.par";
}

int held_conditions(int first) {
  int held = 0;
  for (int e = first; e < first + 7; ++e) {
    const int w = white_condition_squares[e], b = black_condition_squares[e];
    if (w >= 1 && w <= kSquares && search_board[w] == kWhiteMan) ++held;
    if (b >= 1 && b <= kSquares && search_board[b] == kBlackMan) ++held;
  }
  return held;
}

// Phase, variants and man table by the rules of a search started on this position.
int choose_man_table() {
  const int men = piece_counts[kWhiteMan] + piece_counts[kBlackMan];
  game_phase = men > phase_thresholds[0]   ? 0
               : men > phase_thresholds[1] ? 1
               : men > phase_thresholds[2] ? 2
                                           : 3;
  if (game_phase <= 1) {
    variant_type1 = held_conditions(0) > 8;
    variant_type2 = !variant_type1 && held_conditions(7) > 8;
  } else {
    variant_type1 = variant_type2 = 0;
  }
  int table = game_phase;
  if (game_phase <= 1 && variant_type1)
    table = 4 + game_phase;
  else if (game_phase <= 1 && variant_type2)
    table = 6 + game_phase;
  std::memcpy(active_man_table, man_tables[table], sizeof active_man_table);
  return table;
}

bool run_eval(const std::string& args, std::ostream& out) {
  static bool loaded = false;
  const std::string file = args.empty() ? game_folder_parameters() : args;
  if (!args.empty() || !loaded) {
    if (!load_parameter_file(file)) {
      out << "error: cannot read the parameters " << file << "\n";
      return false;
    }
    loaded = true;
  }

  const int side = tool_game.now.side;
  load_position(tool_game.now);
  const int table = choose_man_table();
  root_side = static_cast<uint8_t>(side);
  root_piece = 0;
  last_to_square = 0;
  piece_square_score = eval_piece_square(side);
  tempo_score = eval_tempo(side);
  count_zone_men(side);
  // At an odd ply the side evaluated is the side to move.
  current_ply = 1;
  const int score = evaluate(side, -32000, 32000);
  out << "eval " << score << " shown " << score / 2 << " for "
      << (side == kWhite ? "White" : "Black") << " to move, phase " << int(game_phase)
      << ", man table " << table << "\n";
  // The pattern knowledge applies only without kings; its score from White's view.
  const int pattern =
      piece_counts[kWhiteKing] + piece_counts[kBlackKing] == 0 ? men_only_pattern(side) : 0;
  if (pattern == 0) {
    out << "kingless none\n";
  } else {
    const int knowledge = eval_men_only_knowledge(side);
    out << "kingless pattern " << pattern << " " << (side == kWhite ? knowledge : -knowledge)
        << "\n";
  }
  return true;
}

const CommandRegistrar eval_command("eval", run_eval);

}  // namespace
