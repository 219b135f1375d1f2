/*
 * Builds and reads the fixed-size game file. The image is the record's snapshots laid end to end,
 * with the game length, the current half-move and the side to move written over fixed bytes. The
 * level, time and language settings travel in fields of slots 253 and 254. Saving stores the
 * current settings in those slots, then writes the image. Loading reads the file, checks it with
 * game_file_fault, and only then copies the snapshots into game_history and applies the settings.
 * finish_game_read_state must follow a successful load: it moves the length out of slot 0's header
 * byte and restores the position on show.
 */
#include "session/game_files.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/board.h"
#include "engine/host.h"
#include "engine/think.h"
#include "localisation/languages.h"
#include "platform/files.h"
#include "session/game_record.h"
#include "session/game_state.h"
#include "session/levels.h"

namespace {

// Reads four bytes at `at` as a little-endian signed value; bytes 01 02 00 00 give 513. The caller
// must keep at + 4 within the image.
int32_t get_int32(const std::string& image, int at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(image[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

uint8_t byte_at(const std::string& image, int at) {
  return static_cast<uint8_t>(image[at]);
}

}  // namespace

GameSettings current_game_settings() {
  return {soft_time_budget, hard_time_budget, minutes_per_30_moves, level_code, language};
}

void apply_game_settings(const GameSettings& s) {
  soft_time_budget = s.soft_budget;
  hard_time_budget = s.hard_budget;
  minutes_per_30_moves = s.minutes;
  level_code = s.level;
  language = s.language;
}

void store_settings_in_record(const GameSettings& s) {
  game_history[253].white_clock = s.minutes;
  game_history[254].from = s.language;
  game_history[254].to = s.level;
  game_history[254].white_clock = s.soft_budget;
  game_history[254].black_clock = s.hard_budget;
}

std::string game_file_image() {
  std::string image(kGameFileBytes, '\0');
  for (int k = 0; k < kHistorySlots; ++k)
    write_snapshot_bytes(game_history[k],
                         reinterpret_cast<uint8_t*>(image.data()) + kSnapshotBytes * k);
  // Written after the snapshots, so the low byte of game_length replaces slot 0's header byte;
  // game_file_fault accepts at most kMaxGamePly there.
  image[0] = static_cast<char>(game_length & 0xFF);
  image[kPlyOffset] = static_cast<char>(game_ply);
  image[kSideOffset] = static_cast<char>(side_to_move);
  return image;
}

// Returns an empty string for an acceptable image, otherwise a French description of the first
// fault. The checks run in this order: size, then each slot's squares and name ends, then length,
// half-move, side and language.
std::string game_file_fault(const std::string& image) {
  if (image.size() != kGameFileBytes)
    return "taille de " + std::to_string(image.size()) + " octets au lieu de 22442";
  for (int k = 0; k < kHistorySlots; ++k) {
    const int slot = kSnapshotBytes * k;
    // Squares 1 to 32 of every slot must hold a code no greater than kBlackKing.
    for (int s = 1; s <= 32; ++s)
      if (byte_at(image, slot + s) > kBlackKing)
        return "case " + std::to_string(s) + " du coup " + std::to_string(k) + " invalide";
    // Each name field needs a zero byte within its kNameBytes, so a name read back always ends
    // inside its field.
    if (std::memchr(image.data() + slot + 44, 0, kNameBytes) == nullptr ||
        std::memchr(image.data() + slot + 64, 0, kNameBytes) == nullptr)
      return "nom de joueur sans fin au coup " + std::to_string(k);
  }
  const int length = byte_at(image, 0);
  const int ply = byte_at(image, kPlyOffset);
  if (length > kMaxGamePly) return "longueur de partie " + std::to_string(length) + " invalide";
  if (ply > length) return "coup " + std::to_string(ply) + " au-delà de la partie";
  if (byte_at(image, kSideOffset) > 1) return "trait invalide";
  // A zero in either budget means the file carries no settings of its own. The language byte is
  // then not checked, and settings_of_image falls back to kDefaultGameSettings.
  const bool own_settings =
      get_int32(image, kSoftBudgetOffset) != 0 && get_int32(image, kHardBudgetOffset) != 0;
  if (own_settings && !is_language(byte_at(image, kLanguageOffset))) return "langue invalide";
  return {};
}

GameSettings settings_of_image(const std::string& image) {
  const GameSettings s = {get_int32(image, kSoftBudgetOffset), get_int32(image, kHardBudgetOffset),
                          get_int32(image, kMinutesOffset), byte_at(image, kLevelOffset),
                          byte_at(image, kLanguageOffset)};
  return s.soft_budget == 0 || s.hard_budget == 0 ? kDefaultGameSettings : s;
}

void show_error_box(const std::string& text) {
  host_show_error(text.c_str());
}

bool save_game_file(const std::string& path) {
  store_settings_in_record(current_game_settings());
  if (write_file_atomically(path, game_file_image())) return true;
  show_error_box("Impossible d'ouvrir ce fichier");
  return false;
}

bool load_game_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    show_error_box("Impossible d'ouvrir ce fichier");
    return false;
  }
  std::string image;
  char buffer[4096];
  // Reading stops once more than kGameFileBytes are held, so an oversized file is not read whole;
  // it then fails the size check.
  while (image.size() <= kGameFileBytes && in.read(buffer, sizeof buffer).gcount() > 0)
    image.append(buffer, static_cast<size_t>(in.gcount()));
  // Only bad() is a read failure; the eof and fail states left by the final short read are
  // expected.
  if (in.bad()) {
    show_error_box("Impossible d'ouvrir ce fichier");
    return false;
  }
  if (const std::string fault = game_file_fault(image); !fault.empty()) {
    show_error_box("Fichier de partie endommagé : " + fault);
    return false;
  }
  // Game state changes only after every check has passed, so a rejected file leaves the session as
  // it was.
  for (int k = 0; k < kHistorySlots; ++k)
    read_snapshot_bytes(reinterpret_cast<const uint8_t*>(image.data()) + kSnapshotBytes * k,
                        &game_history[k]);
  game_ply = byte_at(image, kPlyOffset);
  side_to_move = byte_at(image, kSideOffset);
  apply_game_settings(settings_of_image(image));
  return true;
}

void finish_game_read_state() {
  // The game length sits in slot 0's header byte; it is taken out and that byte reset to kOffBoard
  // before the snapshot is restored.
  game_length = game_history[0].header;
  game_history[0].header = kOffBoard;
  restore_history_snapshot();
  search_board[0] = kOffBoard;
  std::memcpy(shown_board, search_board, sizeof shown_board);
  if (game_ply > game_length) game_length = game_ply;
  // The side to move at the last half-move is the same when an even number of half-moves remain.
  // For example, length 9, ply 6 and side 0 give 1.
  final_side_to_move = (game_length - game_ply) % 2 == 0 ? side_to_move : 1 - side_to_move;
  count_pieces();
  recount_pieces();
  skip_pondering = 1;
}
