// Game files: load_game_file over any bytes. A refused file changes nothing and says why; an
// accepted one holds only values the record's readers can use, and they run over it.
#include <cstring>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/level_budgets.h"
#include "engine/move_generation.h"
#include "files/game_files.h"
#include "files/text_export.h"
#include "fuzz/fuzz_support.h"
#include "game_state/game_state.h"
#include "localisation/languages.h"
#include "openings/opening_lines.h"
#include "playing/setup_panel.h"
#include "record/game_record.h"
#include "tests/support/list_lines.h"

namespace {

struct SessionState {
  GameHistory history;
  uint8_t ply, side;
  GameSettings settings;
};

SessionState session_state() {
  SessionState s;
  std::memcpy(s.history, game_history, sizeof s.history);
  s.ply = game_ply;
  s.side = side_to_move;
  s.settings = current_game_settings();
  return s;
}

bool same_state(const SessionState& a, const SessionState& b) {
  return std::memcmp(a.history, b.history, sizeof a.history) == 0 && a.ply == b.ply &&
         a.side == b.side && a.settings.soft_budget == b.settings.soft_budget &&
         a.settings.hard_budget == b.settings.hard_budget &&
         a.settings.minutes == b.settings.minutes && a.settings.level == b.settings.level &&
         a.settings.language == b.settings.language;
}

// A new game at the default settings, as the program holds it before a file is opened.
void new_game() {
  std::memset(game_history, 0, sizeof game_history);
  init_move_lists();
  reset_to_start_position();
  apply_game_settings(kDefaultGameSettings);
}

bool known_level(const GameSettings& s) {
  return find_level_budget(s.level) != nullptr || s.level == kOtherLevelCode;
}

void check_accepted_record() {
  const int length = game_history[0].header;
  FUZZ_CHECK(length <= kMaxGamePly);
  FUZZ_CHECK(game_ply <= length);
  FUZZ_CHECK(side_to_move <= 1);
  for (int k = 0; k < kHistorySlots; ++k)
    for (uint8_t code : game_history[k].squares) FUZZ_CHECK(code <= kBlackKing);
  for (int k = 0; k <= length; ++k) {
    const HistorySnapshot& slot = game_history[k];
    FUZZ_CHECK(slot.white_clock >= 0 && slot.black_clock >= 0);
    FUZZ_CHECK(slot.white_name[kNameBytes - 1] == '\0' && slot.black_name[kNameBytes - 1] == '\0');
    if (k == 0) continue;
    FUZZ_CHECK(slot.from <= kSquares && slot.to <= kSquares);
    FUZZ_CHECK(slot.capture_count <= kMaxTaken);
  }
  const GameSettings s = current_game_settings();
  FUZZ_CHECK(s.minutes > 0);
  FUZZ_CHECK(s.soft_budget > 0 && s.hard_budget > 0);
  FUZZ_CHECK(known_level(s));
  FUZZ_CHECK(is_language(s.language));
}

// What the program does with a game it has read: the position, the move list, the export,
// the opening line, every half-move shown in turn, the legal moves of the position on show.
void use_record() {
  finish_game_read_state();
  ListLines lines;
  rebuild_move_list(lines);
  FUZZ_CHECK(lines.size() == (game_length + 1) / 2);
  game_export_text(player_name(white_name), player_name(black_name), 3);
  record_move_lines();
  record_opening_line();
  const uint8_t shown = game_ply;
  for (int k = 0; k <= game_length; ++k) {
    game_ply = static_cast<uint8_t>(k);
    restore_history_snapshot();
    count_pieces();
  }
  game_ply = shown;
  restore_history_snapshot();
  recount_pieces();
  generate_root_moves(side_to_move);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  record_error_boxes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  new_game();
  take_error_boxes();
  const std::string path = write_fuzz_file(kLastGameFile, as_text(data, size));
  const SessionState before = session_state();
  const bool accepted = load_game_file(path);
  const std::vector<std::string> errors = take_error_boxes();
  if (!accepted) {
    FUZZ_CHECK(errors.size() == 1 && !errors[0].empty());
    FUZZ_CHECK(same_state(before, session_state()));
    return 0;
  }
  FUZZ_CHECK(errors.empty());
  FUZZ_CHECK(size == kGameFileBytes);
  check_accepted_record();
  use_record();
  return 0;
}
