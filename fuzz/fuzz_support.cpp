/*
 * Helpers shared by the fuzz targets. A private scratch folder is made on first use and removed at
 * exit, and files can be written into it. An error hook stores each message until it is taken, and
 * a check aborts so the input is kept. Moves are recorded by going through the text import's
 * replay. Recorded history slots are checked against the search's own move generator, with
 * search_board saved around that work.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/board.h"
#include "engine/host.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/path_moves.h"
#include "files/text_import.h"
#include "game_state/game_state.h"
#include "tests/support/list_lines.h"

namespace {

// Filled by keep_error once record_error_boxes installs it, and emptied only by take_error_boxes.
std::vector<std::string> shown_errors;

void keep_error(const char* text) {
  shown_errors.emplace_back(text);
}

}  // namespace

void fuzz_fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", condition, file, line);
  std::abort();
}

const std::string& fuzz_folder() {
  // Never destroyed: the removal at exit still needs the name.
  static const std::string& folder = *new std::string([] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kelvoro-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    // The exit handler calls fuzz_folder again, which then returns the static that is already
    // built.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(fuzz_folder(), ignored);
    });
    return pattern;
  }());
  return folder;
}

std::string write_fuzz_file(const std::string& name, std::string_view bytes) {
  const std::string path = fuzz_folder() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Testing after close catches a failed open as well as a short write.
  FUZZ_CHECK(out.good());
  return path;
}

std::string_view as_text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

void record_error_boxes() {
  engine_host.show_error = keep_error;
}

std::vector<std::string> take_error_boxes() {
  std::vector<std::string> errors;
  // The swap leaves shown_errors empty, so each text is returned once.
  errors.swap(shown_errors);
  return errors;
}

std::string game_folder_file(const std::string& name) {
  return std::string(KELVORO_GAME_DIR) + "/" + name;
}

bool record_by_import(int from, int to) {
  ImportedGame game;
  ImportedHalfMove move;
  move.from = from;
  move.to = to;
  // If no legal move matches, this bare landing stays, the replay refuses it and false is
  // returned.
  move.landings[0] = to;
  move.landing_count = 1;
  // The first legal move between them, written with its whole path.
  for (const PathMove& legal : legal_path_moves(side_to_move)) {
    if (legal.record.from != from || legal.record.to != to) continue;
    // The count drops the from square: squares {from, a, to} give landings {a, to} and a count of
    // 2, capped at kMaxLandings.
    move.landing_count = std::min(legal.square_count - 1, kMaxLandings);
    std::copy_n(legal.squares + 1, move.landing_count, move.landings);
    break;
  }
  game.moves.push_back(move);
  ListLines lines;
  return replay_imported_game(game, lines).replayed == 1;
}

int first_illegal_half_move(int length, int first_side) {
  Board kept;
  std::memcpy(kept, search_board, sizeof kept);
  int illegal = 0;
  for (int k = 1; k <= length && illegal == 0; ++k) {
    const HistorySnapshot& before = game_history[k - 1];
    const HistorySnapshot& after = game_history[k];
    // Slot 0 is set off-board and squares 1 to kSquares come from the snapshot before half-move k.
    search_board[0] = kOffBoard;
    std::memcpy(search_board + 1, before.squares, kSquares);
    recount_pieces();
    // The side is first_side at k = 1 and flips each half-move, so k = 2 gives first_side ^ 1.
    const int n = generate_root_moves(first_side ^ ((k - 1) & 1));
    SavedPosition position;
    save_position(position);
    bool legal = false;
    for (int i = 0; i < n && !legal; ++i) {
      const MoveRecord& m = move_lists[1][i];
      if (m.from != after.from || m.to != after.to || m.count != after.capture_count) continue;
      make_move(i);
      // Equal from, to and capture count can still be different captures, so the resulting board
      // must also match slot k.
      legal = std::memcmp(search_board + 1, after.squares, kSquares) == 0;
      restore_position(position);
    }
    // Setting illegal ends the outer loop at the first failing half-move.
    if (!legal) illegal = k;
  }
  std::memcpy(search_board, kept, sizeof kept);
  recount_pieces();
  return illegal;
}
