// Text import: the games of any bytes read as a text file, each replayed from the start
// position. Every game read holds at most 250 half-moves naming squares 1 to 32 (0 for none);
// the replay records them in range, writes one move line for each move number and plays legal
// moves only, each from the position the record holds before it. A text is taken as holding a
// move exactly when one of its games does.
#include <string>
#include <vector>

#include "boards/square_names.h"
#include "engine/board.h"
#include "engine/move_generation.h"
#include "files/text_export.h"
#include "files/text_import.h"
#include "fuzz/fuzz_support.h"
#include "game_state/game_state.h"
#include "playing/setup_panel.h"
#include "record/game_record.h"
#include "tests/support/list_lines.h"

namespace {

void check_read(const ImportedGame& game) {
  FUZZ_CHECK(game.moves.size() <= size_t(kMaxImportedPlies));
  FUZZ_CHECK(game.white.size() < 3 * kNameBytes && game.black.size() < 3 * kNameBytes);
  for (const ImportedHalfMove& move : game.moves) {
    FUZZ_CHECK(move.from >= 0 && move.from <= kSquares && move.to >= 0 && move.to <= kSquares);
    FUZZ_CHECK(move.landing_count >= 0 && move.landing_count <= kMaxLandings);
    for (int k = 0; k < move.landing_count; ++k)
      FUZZ_CHECK(move.landings[k] >= 1 && move.landings[k] <= kSquares);
  }
}

void check_replay(const ImportedGame& game, const ReplayResult& result, const ListLines& lines) {
  FUZZ_CHECK(result.replayed >= 0 && result.replayed <= static_cast<int>(game.moves.size()));
  FUZZ_CHECK(result.failed == -1 || result.failed == result.replayed);
  FUZZ_CHECK((result.failed == -1) == result.message.empty());
  FUZZ_CHECK(game_ply == result.replayed && game_length == result.replayed);
  FUZZ_CHECK(lines.size() == (result.replayed + 1) / 2);
  for (int k = 1; k <= game_ply; ++k) {
    const HistorySnapshot& slot = game_history[k];
    FUZZ_CHECK(slot.from >= 1 && slot.from <= kSquares && slot.to >= 1 && slot.to <= kSquares);
    FUZZ_CHECK(slot.capture_count <= kMaxTaken);
    for (uint8_t code : slot.squares) FUZZ_CHECK(code <= kBlackKing);
  }
  FUZZ_CHECK(first_illegal_half_move(game_ply, kWhite) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  init_move_lists();
  use_square_names(square_names_algebraic);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = normalised_text(as_text(data, size));
  FUZZ_CHECK(text.find('\r') == std::string::npos);
  const TextGameListing listing = list_text_games(text);
  FUZZ_CHECK(listing.white_names.size() == size_t(std::min(listing.game_count, kMaxListedGames)));
  bool any_move = false;
  for (int index = 0; index < listing.game_count && index < kMaxListedGames; ++index) {
    const ImportedGame game = parse_text_game(text, index);
    check_read(game);
    any_move = any_move || has_a_move(game);
    set_import_lists(game);
    FUZZ_CHECK(import_move_count == static_cast<int>(game.moves.size()));
    reset_to_start_position();
    ListLines lines;
    const ReplayResult result = replay_imported_game(game, lines);
    check_replay(game, result, lines);
    game_export_text(player_name(white_name), player_name(black_name), 1);
  }
  FUZZ_CHECK(text_has_a_move(text) == any_move);
  return 0;
}
