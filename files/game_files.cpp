#include "files/game_files.h"

#include <cstring>

#include "base/file_messages.h"
#include "engine/board.h"
#include "engine/engine_scratch.h"
#include "engine/host.h"
#include "engine/level_budgets.h"
#include "engine/move_generation.h"
#include "engine/path_moves.h"
#include "engine/search_state.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "localisation/languages.h"
#include "platform/files.h"
#include "playing/levels.h"
#include "record/game_record.h"
#include "windows/error_box.h"

namespace {

int32_t get_int32(const std::string& image, int at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(image[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

uint8_t byte_at(const std::string& image, int at) {
  return static_cast<uint8_t>(image[at]);
}

// The largest budget a level gives: "Autre" at its most minutes.
constexpr int32_t kLargestBudget = kOtherLevelMaxMinutes * 60;

// The minutes for 30 moves that go with the level of the settings.
int32_t minutes_of_level(const GameSettings& s) {
  if (const LevelBudget* level = find_level_budget(s.level)) return level->minutes;
  return s.level == kOtherLevelCode && s.soft_budget >= 55 ? s.soft_budget / 55 : 1;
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
  image[0] = static_cast<char>(game_length & 0xFF);
  image[kPlyOffset] = static_cast<char>(game_ply);
  image[kSideOffset] = static_cast<char>(side_to_move);
  return image;
}

namespace {

// What is wrong with the settings a file carries as its own, in words; empty when they are sound.
std::string settings_fault(const std::string& image) {
  if (!is_language(byte_at(image, kLanguageOffset))) return "langue invalide";
  const int level = byte_at(image, kLevelOffset);
  if (level != kOtherLevelCode && find_level_budget(level) == nullptr)
    return "niveau " + std::to_string(level) + " inconnu";
  for (const int at : {kSoftBudgetOffset, kHardBudgetOffset}) {
    const int32_t budget = get_int32(image, at);
    if (budget < 1 || budget > kLargestBudget)
      return "temps de réflexion " + std::to_string(budget) + " invalide";
  }
  if (get_int32(image, kMinutesOffset) < 1) return "minutes pour 30 coups invalides";
  return {};
}

// What is wrong with slot k, in words; empty when it is sound.
std::string slot_fault(const std::string& image, int k) {
  const int slot = kSnapshotBytes * k;
  const std::string where = " du coup " + std::to_string(k);
  for (int s = 1; s <= 32; ++s)
    if (byte_at(image, slot + s) > kBlackKing)
      return "case " + std::to_string(s) + where + " invalide";
  if (byte_at(image, slot + 33) > kMaxTaken) return "nombre de prises" + where + " invalide";
  // Slot 254 carries the language and the level in its square bytes, checked with the settings.
  if (k < kHistorySlots - 1 &&
      (byte_at(image, slot + 34) > kSquares || byte_at(image, slot + 35) > kSquares))
    return "case de départ ou d'arrivée" + where + " invalide";
  // The clocks of slot 253 (White's) and 254 carry the minutes and the budgets.
  const bool white_clock = k < kHistorySlots - 2, black_clock = k < kHistorySlots - 1;
  if ((white_clock && get_int32(image, slot + 36) < 0) ||
      (black_clock && get_int32(image, slot + 40) < 0))
    return "pendule négative" + where;
  if (std::memchr(image.data() + slot + 44, 0, kNameBytes) == nullptr ||
      std::memchr(image.data() + slot + 64, 0, kNameBytes) == nullptr)
    return "nom de joueur sans fin" + where;
  if (byte_at(image, slot + 84) > 1) return "couleur de l'ordinateur" + where + " invalide";
  return {};
}

// Squares 1 to 32 of slot k onto search_board.
void put_slot_on_board(const std::string& image, int k) {
  search_board[0] = kOffBoard;
  std::memcpy(search_board + 1, image.data() + kSnapshotBytes * k + 1, kSquares);
  recount_pieces();
}

// Whether slot k holds what a legal move of side, from the position of slot k - 1, leaves:
// its from and to squares, the number it takes and the board after it.
bool follows_by_a_move(const std::string& image, int k, int side) {
  const int slot = kSnapshotBytes * k;
  put_slot_on_board(image, k - 1);
  return recorded_move(legal_path_moves(side), byte_at(image, slot + 34), byte_at(image, slot + 35),
                       byte_at(image, slot + 33),
                       reinterpret_cast<const uint8_t*>(image.data()) + slot + 1) >= 0;
}

// What is wrong with the moves of the record, in words; empty when every half-move up to the
// length is a legal move from the position before it. Slot 0 may hold any position the set-up
// panel makes, with either side to move; the sides then alternate.
std::string moves_fault(const std::string& image) {
  const int length = byte_at(image, 0);
  const int first_side = byte_at(image, kSideOffset) ^ (byte_at(image, kPlyOffset) & 1);
  EngineScratch scratch;
  for (int k = 1; k <= length; ++k)
    if (!follows_by_a_move(image, k, first_side ^ ((k - 1) & 1)))
      return "coup " + std::to_string(k) + " impossible depuis la position du coup " +
             std::to_string(k - 1);
  return {};
}

}  // namespace

constexpr const char* kDamagedGameFile = "Fichier de partie endommagé";

std::string game_file_fault(const std::string& image) {
  if (image.size() != kGameFileBytes)
    return "taille de " + std::to_string(image.size()) + " octets au lieu de 22442";
  for (int k = 0; k < kHistorySlots; ++k)
    if (std::string fault = slot_fault(image, k); !fault.empty()) return fault;
  const int length = byte_at(image, 0);
  const int ply = byte_at(image, kPlyOffset);
  if (length > kMaxGamePly) return "longueur de partie " + std::to_string(length) + " invalide";
  if (ply > length) return "coup " + std::to_string(ply) + " au-delà de la partie";
  if (byte_at(image, kSideOffset) > 1) return "trait invalide";
  const bool own_settings =
      get_int32(image, kSoftBudgetOffset) != 0 && get_int32(image, kHardBudgetOffset) != 0;
  if (own_settings)
    if (std::string fault = settings_fault(image); !fault.empty()) return fault;
  return moves_fault(image);
}

GameSettings settings_of_image(const std::string& image) {
  const GameSettings s = {get_int32(image, kSoftBudgetOffset), get_int32(image, kHardBudgetOffset),
                          get_int32(image, kMinutesOffset), byte_at(image, kLevelOffset),
                          byte_at(image, kLanguageOffset)};
  return s.soft_budget == 0 || s.hard_budget == 0 ? kDefaultGameSettings : s;
}

bool save_game_file(const std::string& path) {
  GameSettings settings = current_game_settings();
  // A count typed as 0 or less means nothing; the file carries the level's own.
  if (settings.minutes < 1) settings.minutes = minutes_of_level(settings);
  store_settings_in_record(settings);
  if (write_file_atomically(path, game_file_image())) return true;
  show_error_box(write_failure_text(path));
  return false;
}

bool load_game_file(const std::string& path) {
  std::string image(kGameFileBytes, '\0');
  if (std::string fault;
      !read_exact_file(path, image.data(), image.size(), kDamagedGameFile, &fault)) {
    show_error_box(fault);
    return false;
  }
  if (const std::string fault = game_file_fault(image); !fault.empty()) {
    show_error_box(damaged_file_text(kDamagedGameFile, path, fault));
    return false;
  }
  for (int k = 0; k < kHistorySlots; ++k)
    read_snapshot_bytes(reinterpret_cast<const uint8_t*>(image.data()) + kSnapshotBytes * k,
                        &game_history[k]);
  game_ply = byte_at(image, kPlyOffset);
  side_to_move = byte_at(image, kSideOffset);
  apply_game_settings(settings_of_image(image));
  return true;
}

void finish_game_read_state() {
  game_length = game_history[0].header;
  game_history[0].header = kOffBoard;
  restore_history_snapshot();
  search_board[0] = kOffBoard;
  std::memcpy(shown_board, search_board, sizeof shown_board);
  if (game_ply > game_length) game_length = game_ply;
  final_side_to_move = (game_length - game_ply) % 2 == 0 ? side_to_move : 1 - side_to_move;
  count_pieces();
  recount_pieces();
  skip_pondering = 1;
}
