// eval [parameter file]: the static evaluation of the position for the side to move, as a
// search from it would start: the man table follows the variant flags the last search left.
#include <ostream>
#include <string>

#include "bench/engine_tool/engine_tool.h"
#include "bench/engine_tool/search_setup.h"
#include "engine/evaluation.h"
#include "engine/evaluation_terms.h"
#include "engine/parameters.h"
#include "engine/search_state.h"

namespace {

bool run_eval(const std::string& args, std::ostream& out) {
  static bool loaded = false;
  const std::string file = args.empty() ? engine_parameter_file() : args;
  if (!args.empty() || !loaded) {
    if (!load_parameter_file(file)) {
      out << "error: cannot read the parameters " << file << "\n";
      return false;
    }
    loaded = true;
  }

  const int side = tool_game.now.side;
  load_position(tool_game.now);
  // The flags stay as the next search reads them.
  const uint8_t type1 = variant_type1, type2 = variant_type2;
  const RootEvaluation root = set_up_root_evaluation(side);
  const int score = root.score;
  out << "eval " << score << " shown " << score / 2 << " for "
      << (side == kWhite ? "White" : "Black") << " to move, phase " << int(game_phase)
      << ", man table " << root.man_table << "\n";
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
  variant_type1 = type1;
  variant_type2 = type2;
  return true;
}

const CommandRegistrar eval_command("eval", run_eval);

}  // namespace
