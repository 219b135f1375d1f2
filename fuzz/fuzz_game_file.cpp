// Game files: load_game_file over any bytes. A refused file changes nothing and says why; an
// accepted one holds only values the record's readers can use and a game, every half-move a
// legal move from the position before it, and the readers run over it. The other way round, a
// real game is read: the seed files the program saved, and a game each input plays by its
// bytes, from the start or a set-up position, in the bytes the program saves, back where it was
// played to; it is read as saved, and refused with the other side to move.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
  Board search, shown;
};

SessionState session_state() {
  SessionState s;
  std::memcpy(s.history, game_history, sizeof s.history);
  s.ply = game_ply;
  s.side = side_to_move;
  s.settings = current_game_settings();
  std::memcpy(s.search, search_board, sizeof s.search);
  std::memcpy(s.shown, shown_board, sizeof s.shown);
  return s;
}

bool same_state(const SessionState& a, const SessionState& b) {
  return std::memcmp(a.history, b.history, sizeof a.history) == 0 && a.ply == b.ply &&
         a.side == b.side && std::memcmp(a.search, b.search, sizeof a.search) == 0 &&
         std::memcmp(a.shown, b.shown, sizeof a.shown) == 0 &&
         a.settings.soft_budget == b.settings.soft_budget &&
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
  FUZZ_CHECK(first_illegal_half_move(length, side_to_move ^ (game_ply & 1)) == 0);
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

// The input's bytes as choices, in order, each mixed with a hash of the whole input, so that
// inputs alike in their bytes still play games apart.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ data[i]) * 0x100000001B3u;
  }
  int next(int n) {
    uint64_t x = hash_ + 0x9E3779B97F4A7C15u * ++at_;
    x = (x ^ x >> 30) * 0xBF58476D1CE4E5B9u;
    x = (x ^ x >> 27) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    return static_cast<int>((x + (at_ <= size_ ? data_[at_ - 1] : 0)) % uint64_t(n));
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  uint64_t hash_ = 0xCBF29CE484222325u;
};

// A position as the set-up panel makes it: pieces on some squares, as many as the choices fill,
// no man on its crowning row, either side to move; the record starts again from it.
void set_up_position(Choices& choices) {
  const int fill = choices.next(8);
  for (int s = 1; s <= kSquares; ++s) {
    uint8_t code = kEmpty;
    if (choices.next(8) < fill) code = static_cast<uint8_t>(kWhiteMan + choices.next(4));
    if ((code == kWhiteMan && s <= 4) || (code == kBlackMan && s >= 29)) code = kEmpty;
    search_board[s] = shown_board[s] = code;
  }
  side_to_move = static_cast<uint8_t>(choices.next(2));
  restart_record_from_board();
}

// A game the choices play: legal moves recorded as the text import records them, up to a
// length they choose, then shown at a half-move they choose.
void play_a_game(Choices& choices) {
  reset_to_start_position();
  if (choices.next(2) == 1) set_up_position(choices);
  recount_pieces();
  const int first_side = side_to_move;
  const int length = choices.next(256);
  while (game_length < length && !record_full()) {
    const int n = generate_root_moves(side_to_move);
    if (n == 0) break;
    const MoveRecord m = move_lists[1][choices.next(n)];
    FUZZ_CHECK(record_by_import(m.from, m.to));
  }
  if (choices.next(2) == 1) game_ply = static_cast<uint8_t>(choices.next(game_length + 1));
  side_to_move = static_cast<uint8_t>(first_side ^ (game_ply & 1));
  restore_history_snapshot();
  recount_pieces();
}

// The game played is saved and read back as it was; with the other side to move it is refused
// once it has a half-move.
void check_real_game(const uint8_t* data, size_t size) {
  new_game();
  Choices choices(data, size);
  play_a_game(choices);
  // The bytes save_game_file writes.
  store_settings_in_record(current_game_settings());
  const std::string saved = game_file_image();
  const std::string path = write_fuzz_file("played.dam", saved);
  const uint8_t ply = game_ply, side = side_to_move;
  FUZZ_CHECK(load_game_file(path));
  FUZZ_CHECK(take_error_boxes().empty());
  FUZZ_CHECK(game_ply == ply && side_to_move == side);
  finish_game_read_state();
  FUZZ_CHECK(game_file_image() == saved);
  if (game_length == 0) return;

  std::string turned = saved;
  turned[kSideOffset] ^= 1;
  FUZZ_CHECK(!game_file_fault(turned).empty());
}

// Every game file among the seeds, "*.dam" in the corpus folders, is read.
void check_seed_games(int argc, char** argv) {
  namespace fs = std::filesystem;
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    if (argv[i][0] == '-' || !fs::is_directory(argv[i], error)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[i])) {
      if (entry.path().extension() != ".dam") continue;
      new_game();
      // Before any input: the run fails without a crash file.
      if (!load_game_file(entry.path().string())) {
        std::fprintf(stderr, "seed game refused: %s\n", entry.path().c_str());
        std::exit(1);
      }
    }
  }
  take_error_boxes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  record_error_boxes();
  check_seed_games(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  new_game();
  take_error_boxes();
  const std::string path = write_fuzz_file(kLastGameFile, as_text(data, size));
  const SessionState before = session_state();
  const bool accepted = load_game_file(path);
  const std::vector<std::string> errors = take_error_boxes();
  if (accepted) {
    FUZZ_CHECK(errors.empty());
    FUZZ_CHECK(size == kGameFileBytes);
    check_accepted_record();
    use_record();
  } else {
    FUZZ_CHECK(errors.size() == 1 && !errors[0].empty());
    FUZZ_CHECK(same_state(before, session_state()));
  }
  check_real_game(data, size);
  return 0;
}
