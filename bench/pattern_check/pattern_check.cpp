// kelvoro-pattern-check: positions without kings where a knowledge pattern holds, and
// what a deep search of the engine makes of them.
//
//   sample <games> <seed>   plays games from the start (four half-moves and one in eight
//                           after them at random, the rest by a depth-4 search) and prints every
//                           quiet kingless position, turned so that White is to move, with the keys
//                           that hold there and the pattern and line that score.
//   examples <seed>        the sparsest boards where each pattern gives each of its
//                           scores, and one where its key holds and it gives nothing.
//   lines <seed> <count>   random quiet boards with equal men for each line.
//   check <depth>           reads such lines on standard input, searches each position to
//                           the depth and prints the score, the material and the gain.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/engine_tool/engine_tool.h"
#include "bench/engine_tool/search_setup.h"
#include "engine/evaluation_terms.h"
#include "engine/host.h"
#include "engine/move_generation.h"
#include "engine/rule_view.h"
#include "engine/think.h"

namespace {

// The keys of the 55 patterns for White to move.
const char* const kKeys[55] = {
    "-E1 B2 E6 W9 B10 W13",
    "B10 E14 W17 W21",
    "B18 E22 W25 W29",
    "-E2 B3 E7 W10 W14 W17",
    "B11 E15 W18 W22 W25",
    "B19 E23 W26 W30",
    "-E3 E8 W11 -E12 W15 W18",
    "E7 B11 B12 E16 W19 -E20 W23 W26",
    "E15 B19 B20 E24 W27 -E28 W31",
    "B7 E10 W14 W17 W21",
    "B15 E18 W22 W25 W29",
    "B8 E11 W15 W18 W22",
    "B16 E19 W23 W26 W30",
    "-E1 -E2 E6 B9 W10 W15 W19",
    "B9 E14 W18 W23 W27",
    "B17 E22 W26 W31",
    "-E2 -E3 E7 B10 W11 W16 W20",
    "B10 E15 W19 W24 W28",
    "B18 E23 W27 W32",
    "E2 B5 B6 E9 -E13 W14 W18 W23",
    "E10 B13 B14 E17 -E21 W22 W26 W31",
    "B6 E10 W15 W19 W24",
    "B14 E18 W23 W27 W32",
    "B7 E11 W16 W20",
    "B15 E19 W24 W28",
    "E10 W17 W21",
    "B13 E17 E18 W25 W29",
    "E11 W18 W22",
    "B14 E18 E19 W26 W30",
    "E3 B7 B8 E11 E12 W16 W19 W23",
    "E11 B15 B16 E19 E20 W24 W27 W31",
    "E7 B11 W14 E16 W17",
    "E15 W22 W25",
    "B17 E22 E23 W30",
    "E8 W11 W15 W18",
    "E2 E3 E7 B10 B11 E15 E16 W19 W23 W26",
    "E15 B18 B19 E23 E24 W27 W31",
    "E2 B6 E9 W18 W23",
    "E10 B14 B15 E17 E18 W22 W26 W31",
    "E10 W19 W24",
    "B16 E18 E19 W27 W32",
    "E1 E2 E6 B9 B10 E13 E14 W17 W22 W26",
    "E14 B17 B18 E21 E22 W25 W30",
    "E14 W23 W27",
    "B19 E22 E23 W31",
    "E15 W24 W28",
    "B20 E23 E24 W32",
    "B14 B17 W21",
    "B15 B18 W22 W25",
    "B10 B14 W17 W21",
    "B11 B15 W18 W22",
    "B14 B18 W23 W27",
    "B15 B19 W24 W28",
    "B10 B15 W19 W24",
    "B11 B16 W20",
};

bool key_holds(const char* key, const Board& board) {
  std::istringstream in(key);
  for (std::string term; in >> term;) {
    const bool negated = term[0] == '-';
    const char what = term[negated ? 1 : 0];
    const int square = std::atoi(term.c_str() + (negated ? 2 : 1));
    const uint8_t code = board[square];
    const int wanted = what == 'W' ? kWhiteMan : what == 'B' ? kBlackMan : kEmpty;
    const bool holds = code == wanted;
    if (holds == negated) return false;
  }
  return true;
}

ToolPosition turned(const ToolPosition& position) {
  ToolPosition result;
  result.board[0] = kOffBoard;
  for (int s = 1; s <= kSquares; ++s) {
    const uint8_t c = position.board[kBoardCells - s];
    result.board[s] = c == kEmpty         ? uint8_t{kEmpty}
                      : is_white_piece(c) ? uint8_t(c + 2)
                                          : uint8_t(c - 2);
  }
  result.side = 1 - position.side;
  return result;
}

bool kingless(const ToolPosition& position) {
  for (int s = 1; s <= kSquares; ++s)
    if (is_king(position.board[s])) return false;
  return true;
}

int material(const ToolPosition& position) {
  int m = 0;
  for (int s = 1; s <= kSquares; ++s) {
    if (position.board[s] == kWhiteMan) m += 200;
    if (position.board[s] == kBlackMan) m -= 200;
  }
  return m;
}

int search(const ToolPosition& position, int depth) {
  soft_time_budget = hard_time_budget = kUnlimitedBudget;
  max_search_depth = depth;
  load_position(position);
  const int result = think(position.side);
  return result;
}

int run_sample(int games, unsigned seed) {
  std::mt19937 rng(seed);
  for (int game = 0; game < games; ++game) {
    ToolPosition position = start_position();
    for (int ply = 0; ply < 120; ++ply) {
      const std::vector<LegalMove> moves = legal_moves(position);
      if (moves.empty()) break;
      const bool quiet = moves[0].record.count == 0;
      if (quiet && kingless(position)) {
        const ToolPosition white = position.side == kWhite ? position : turned(position);
        std::string keys;
        for (int p = 0; p < 55; ++p)
          if (key_holds(kKeys[p], white.board)) keys.append(" ").append(std::to_string(p + 1));
        if (!keys.empty()) {
          load_position(white);
          current_ply = 1;
          int line = 0;
          const int number = men_only_pattern(kWhite, &line);
          std::cout << fen_of(white) << " | " << number << " " << line << " |" << keys << "\n";
        }
      }
      int choice = static_cast<int>(rng() % moves.size());
      if (ply >= 4 && rng() % 8 != 0 && moves.size() > 1) {
        const int result = search(position, 4);
        if (result >= 0) {
          const MoveRecord chosen = move_lists[1][result];
          for (size_t i = 0; i < moves.size(); ++i)
            if (moves[i].record.from == chosen.from && moves[i].record.to == chosen.to)
              choice = static_cast<int>(i);
        }
      }
      position = play_move(position, moves[static_cast<size_t>(choice)].record);
    }
  }
  return 0;
}

int run_check(int depth) {
  for (std::string line; std::getline(std::cin, line);) {
    ToolPosition position;
    std::string error;
    if (!parse_fen(line.substr(0, line.find(' ')), position, error)) {
      std::cerr << error << "\n";
      return 1;
    }
    const int result = search(position, depth);
    const int side_view = position.side == kWhite ? 1 : -1;
    const int m = side_view * material(position);
    const int score = result == kThinkNoMove ? -32000 : last_score;
    std::cout << line << " | score " << score << " material " << m << " gain " << score - m << "\n";
    std::cout.flush();
  }
  return 0;
}

// A random board with no man on its crowning row where the key of pattern p holds.
ToolPosition random_board(std::mt19937& rng, int p) {
  ToolPosition position;
  position.board[0] = kOffBoard;
  const unsigned density = 20 + rng() % 40;
  for (int s = 1; s <= kSquares; ++s) {
    const unsigned r = rng() % 100;
    position.board[s] = r < density / 2 ? kWhiteMan : r < density ? kBlackMan : kEmpty;
  }
  // No man on its crowning row.
  for (int s = 1; s <= 4; ++s)
    if (position.board[s] == kWhiteMan) position.board[s] = kBlackMan;
  for (int s = 29; s <= kSquares; ++s)
    if (position.board[s] == kBlackMan) position.board[s] = kWhiteMan;
  std::istringstream in(kKeys[p]);
  for (std::string term; in >> term;) {
    const int square = std::atoi(term.c_str() + (term[0] == '-' ? 2 : 1));
    const char what = term[term[0] == '-' ? 1 : 0];
    if (term[0] == '-') {
      if (position.board[square] == kEmpty)
        position.board[square] = square <= 4 ? kBlackMan : kWhiteMan;
    } else {
      position.board[square] = what == 'W' ? kWhiteMan : what == 'B' ? kBlackMan : kEmpty;
    }
  }
  return position;
}

// For each pattern, the sparsest boards found where it gives each of its scores with
// White to move, and one where its key holds but it gives nothing.
int run_examples(unsigned seed) {
  std::mt19937 rng(seed);
  for (int p = 0; p < 55; ++p) {
    std::map<int, ToolPosition> best;
    for (int attempt = 0; attempt < 400000; ++attempt) {
      const ToolPosition position = random_board(rng, p);
      if (!key_holds(kKeys[p], position.board)) continue;
      load_position(position);
      current_ply = 1;
      const int number = men_only_pattern(kWhite);
      const int score = eval_men_only_knowledge(kWhite);
      const int slot = number == p + 1 ? score : 0;
      if (slot == 0 && number == p + 1) continue;
      auto found = best.find(slot);
      int pieces = 0, old_pieces = 99;
      for (int s = 1; s <= kSquares; ++s) pieces += position.board[s] != kEmpty;
      if (found != best.end()) {
        old_pieces = 0;
        for (int s = 1; s <= kSquares; ++s) old_pieces += found->second.board[s] != kEmpty;
      }
      if (pieces < old_pieces) best[slot] = position;
    }
    for (const auto& [score, position] : best) {
      std::cout << p + 1 << " " << score << " {{";
      const char* separator = "";
      for (int s = 1; s <= kSquares; ++s)
        if (position.board[s] == kWhiteMan) std::cout << separator << s, separator = ", ";
      std::cout << "}, {";
      separator = "";
      for (int s = 1; s <= kSquares; ++s)
        if (position.board[s] == kBlackMan) std::cout << separator << s, separator = ", ";
      std::cout << "}}\n";
    }
  }
  return 0;
}

// Up to count quiet boards with equal men for every line of every pattern, in the
// format of sample: the lines that real games seldom reach.
int run_lines(unsigned seed, int count) {
  std::mt19937 rng(seed);
  for (int p = 0; p < 55; ++p) {
    std::map<int, int> found;
    for (int attempt = 0; attempt < 400000; ++attempt) {
      const ToolPosition position = random_board(rng, p);
      if (material(position) != 0) continue;
      const std::vector<LegalMove> moves = legal_moves(position);
      if (moves.empty() || moves[0].record.count != 0) continue;
      load_position(position);
      current_ply = 1;
      int line = 0;
      if (men_only_pattern(kWhite, &line) != p + 1 || found[line] >= count) continue;
      ++found[line];
      std::cout << fen_of(position) << " | " << p + 1 << " " << line << " | " << p + 1 << "\n";
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!prepare_search_engine(std::cerr)) return 1;
  engine_host = EngineHost{};
  use_opening_library = false;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "sample" && argc == 4) return run_sample(std::atoi(argv[2]), std::atoi(argv[3]));
  if (mode == "examples" && argc == 3) return run_examples(std::atoi(argv[2]));
  if (mode == "lines" && argc == 4) return run_lines(std::atoi(argv[2]), std::atoi(argv[3]));
  if (mode == "check" && argc == 3) return run_check(std::atoi(argv[2]));
  std::cerr << "usage: kelvoro-pattern-check sample <games> <seed> | check <depth>\n";
  return 2;
}
