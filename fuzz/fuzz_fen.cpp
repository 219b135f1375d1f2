// The engine tool's positions: set_up_game over any text after "fen" (a FEN and moves). A
// refused text leaves the game as it was and says why; an accepted position holds piece codes
// only, no man on its crowning row, reads back from its own FEN, and every legal move found
// from its path; the evaluation and a short search run on it.
#include <cstring>
#include <string>

#include "bench/engine_tool/engine_tool.h"
#include "engine/board.h"
#include "fuzz/engine_use.h"
#include "fuzz/fuzz_support.h"

namespace {

bool same_position(const ToolPosition& a, const ToolPosition& b) {
  return std::memcmp(a.board, b.board, sizeof a.board) == 0 && a.side == b.side;
}

void check_position(const ToolPosition& p) {
  FUZZ_CHECK(p.board[0] == kOffBoard);
  FUZZ_CHECK(p.side == kWhite || p.side == kBlack);
  for (int s = 1; s <= kSquares; ++s) {
    FUZZ_CHECK(p.board[s] <= kBlackKing);
    FUZZ_CHECK(!(p.board[s] == kWhiteMan && s <= 4) && !(p.board[s] == kBlackMan && s >= 29));
  }
  ToolPosition again;
  std::string error;
  FUZZ_CHECK(parse_fen(fen_of(p), again, error));
  FUZZ_CHECK(same_position(p, again));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  prepare_engine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(as_text(data, size));
  ToolGame game;
  game.start = game.now = start_position();
  std::string error;
  if (!set_up_game("fen " + text, game, error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(same_position(game.now, start_position()) && game.moves.empty());
    return 0;
  }
  FUZZ_CHECK(error.empty());
  FUZZ_CHECK(game.moves.size() == game.before_move.size());
  check_position(game.start);
  check_position(game.now);
  const std::vector<LegalMove> moves = legal_moves(game.now);
  for (size_t i = 0; i < moves.size(); ++i) {
    const int found = find_move(moves, moves[i].path, error);
    FUZZ_CHECK(found >= 0 && moves[found].path == moves[i].path);
    check_position(play_move(game.now, moves[i].record));
  }
  tool_game = game;
  FUZZ_CHECK(engine_command("eval " + game_folder_file("Parametres/defaut.par")));
  FUZZ_CHECK(engine_command("probe"));
  FUZZ_CHECK(engine_command("go depth 2"));
  return 0;
}
