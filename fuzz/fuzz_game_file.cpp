// Game files: load_game_file over any bytes. A refused file changes nothing and says why; an
// accepted one holds only values the record's readers can use and a game, every half-move a
// legal move from the position before it, and the readers run over it. The other way round, a
// real game is read: the seed files the program saved, and a game each input plays by its
// bytes, from the start or a set-up position, in the bytes the program saves, back where it was
// played to; it is read as saved, and refused with the other side to move.
// And a real game is edited where the game does not reach: the slots past its length, the
// settings cells and the half-move and side bytes, at places and to values the input chooses.
// The rules the file's bytes answer to, applied to the edited bytes here, say what the reader
// must do: keep the game as the bytes hold it, or refuse it for the first rule broken and
// change nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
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
// inputs alike in their bytes still play games apart; a salt makes choices of another kind.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size, uint64_t salt = 0) : data_(data), size_(size) {
    hash_ ^= salt;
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

// A real game, as the program saves one, that the edits start from.
struct EditedGame {
  std::string image;
  int length;
  int first_side;
};
std::vector<EditedGame> edited_games;

// Plays up to `length` half-moves from the position on show: at the p-th the (7p + seed) mod n-th
// of the n legal moves. Stops at the end of the game or of the record.
void play_moves(int length, int seed) {
  for (int p = 0; game_length < length && !record_full(); ++p) {
    const int n = generate_root_moves(side_to_move);
    if (n == 0) break;
    const MoveRecord m = move_lists[1][(7 * p + seed) % n];
    FUZZ_CHECK(record_by_import(m.from, m.to));
  }
}

// Takes the game back to half-move ply and ends the record there, as a move played after
// stepping back does; the slots past it keep what was played there.
void take_back_to(int ply, int first_side) {
  game_ply = static_cast<uint8_t>(ply);
  game_length = ply;
  side_to_move = static_cast<uint8_t>(first_side ^ (ply & 1));
  restore_history_snapshot();
  recount_pieces();
}

// The game on record shown at half-move shown, with names, clocks and the computer's colour in
// every slot played so far (up to `played`), saved with the settings.
void keep_game(int first_side, int shown, int played, const GameSettings& settings) {
  for (int k = 0; k <= played; ++k) {
    HistorySnapshot& slot = game_history[k];
    set_player_name(slot.white_name, "Zoé");
    set_player_name(slot.black_name, "Kelvoro");
    slot.white_clock = 3 * k;
    slot.black_clock = 2 * k + 1;
    slot.computer_plays_black = 1;
  }
  game_ply = static_cast<uint8_t>(shown);
  side_to_move = static_cast<uint8_t>(first_side ^ (shown & 1));
  store_settings_in_record(settings);
  edited_games.push_back({game_file_image(), game_length, first_side});
}

// The games the edits start from: a new game; a game taken back and played on, so that its
// slots past the length hold the line it left, shown at its end and before it; a set-up
// position with Black to move first and the empty settings of a lesson; the full record of
// two kings going to and fro, "Autre" at its most minutes.
void make_edited_games() {
  new_game();
  keep_game(kWhite, 0, 0, kDefaultGameSettings);

  new_game();
  play_moves(60, 3);
  const int played = game_length;
  take_back_to(24, kWhite);
  play_moves(37, 5);
  keep_game(kWhite, game_length, played, {300, 330, 10, 13, kDutch});
  keep_game(kWhite, 17, played, {300, 330, 10, 13, kDutch});

  new_game();
  side_to_move = kBlack;
  restart_record_from_board();
  play_moves(45, 1);
  keep_game(kBlack, std::max(game_length - 2, 0), game_length, {0, 178, 3, 5, kFrench});

  new_game();
  empty_both_boards();
  search_board[32] = shown_board[32] = kWhiteKing;
  search_board[1] = shown_board[1] = kBlackKing;
  restart_record_from_board();
  const int moves[4][2] = {{32, 28}, {1, 5}, {28, 32}, {5, 1}};
  for (int p = 0; !record_full(); ++p)
    FUZZ_CHECK(record_by_import(moves[p % 4][0], moves[p % 4][1]));
  keep_game(kWhite, kMaxGamePly, kMaxGamePly, {599940 - 5, 599940 - 2, 9999, 18, kItalian});
  keep_game(kWhite, 1, kMaxGamePly, {599940 - 5, 599940 - 2, 9999, 18, kItalian});
}

int32_t int32_at(const std::string& image, int at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(image[at + i])} << (8 * i);
  return static_cast<int32_t>(v);
}

int byte_of(const std::string& image, int at) {
  return static_cast<uint8_t>(image[at]);
}

// The rules below name the file's layout in plain numbers: slot k at 88 k, its squares at 1 to
// 32, the capture count at 33, from and to at 34 and 35, the clocks at 36 and 40, the names at 44
// and 64, the computer's colour at 84; the half-move on show at 22,440, the side at 22,441.

// The faults of slot k that the reader may name, in words; none when it is sound. Slot 253's
// White clock holds the minutes, slot 254's square bytes and clocks the rest of the settings.
std::vector<std::string> slot_faults(const std::string& image, int k) {
  std::vector<std::string> faults;
  const int at = 88 * k;
  const std::string of = " du coup " + std::to_string(k);
  for (int s = 1; s <= 32; ++s)
    if (byte_of(image, at + s) > 4)
      faults.push_back("case " + std::to_string(s) + of + " invalide");
  if (byte_of(image, at + 33) > 13) faults.push_back("nombre de prises" + of + " invalide");
  if (k <= 253 && (byte_of(image, at + 34) > 32 || byte_of(image, at + 35) > 32))
    faults.push_back("case de départ ou d'arrivée" + of + " invalide");
  if ((k <= 252 && int32_at(image, at + 36) < 0) || (k <= 253 && int32_at(image, at + 40) < 0))
    faults.push_back("pendule négative" + of);
  for (const int name : {at + 44, at + 64})
    if (image.find('\0', name) >= static_cast<size_t>(name + 20)) {
      faults.push_back("nom de joueur sans fin" + of);
      break;
    }
  if (byte_of(image, at + 84) > 1) faults.push_back("couleur de l'ordinateur" + of + " invalide");
  return faults;
}

// The settings a file carries as its own: both budgets not 0.
bool own_settings(const std::string& image) {
  return int32_at(image, 22388) != 0 && int32_at(image, 22392) != 0;
}

// The reasons the reader may give for refusing a game edited past its length, in words; none
// when it must read it. The first broken rule counts, in this order: the slots from the first
// to the last (any fault of that slot), the half-move on show, the side, the settings when they
// are the file's own, and the moves, which the side and the half-move's parity make the other
// side's when they no longer give the first side.
std::vector<std::string> expected_faults(const std::string& image, const EditedGame& game) {
  for (int k = game.length + 1; k < 255; ++k)
    if (std::vector<std::string> faults = slot_faults(image, k); !faults.empty()) return faults;
  const int ply = byte_of(image, 22440), side = byte_of(image, 22441);
  if (ply > game.length) return {"coup " + std::to_string(ply) + " au-delà de la partie"};
  if (side > 1) return {"trait invalide"};
  if (own_settings(image)) {
    if (byte_of(image, 22386) > 5) return {"langue invalide"};
    const int level = byte_of(image, 22387);
    if (!(level <= 8 || (level >= 11 && level <= 18)))
      return {"niveau " + std::to_string(level) + " inconnu"};
    for (const int at : {22388, 22392})
      if (int32_at(image, at) < 1 || int32_at(image, at) > 9999 * 60)
        return {"temps de réflexion " + std::to_string(int32_at(image, at)) + " invalide"};
    if (int32_at(image, 22300) < 1) return {"minutes pour 30 coups invalides"};
  }
  if (game.length >= 1 && (side ^ (ply & 1)) != game.first_side)
    return {"coup 1 impossible depuis la position du coup 0"};
  return {};
}

// The value at the edge of the range of the byte at offset, one of two when there are two: the
// largest square code, capture count, square number or computer colour, the half-move at the
// game's length, the side 1, the last language, the last strength level or "Autre", a name's
// end, and for a number's bytes those of 1 or of the largest budget, or the top byte's sign.
int edge_of(const EditedGame& game, int offset, int choice) {
  if (offset == kPlyOffset) return game.length;
  if (offset == kSideOffset) return 1;
  if (offset == kLanguageOffset) return kItalian;
  if (offset == kLevelOffset) return choice == 0 ? 8 : kOtherLevelCode;
  const int field = offset % kSnapshotBytes;
  const int byte_of_number = (field - 36) % 4;  // the clocks and the settings' numbers
  if (offset >= kMinutesOffset && offset < kMinutesOffset + 4)
    return byte_of_number == 0 ? 1 : byte_of_number == 3 ? 0x80 : 0;
  if (offset >= kSoftBudgetOffset && offset < kHardBudgetOffset + 4) {
    constexpr int32_t kLargest = kOtherLevelMaxMinutes * 60;
    if (byte_of_number == 3) return choice == 0 ? 0x80 : 0;
    return choice == 0 ? (byte_of_number == 0 ? 1 : 0) : kLargest >> (8 * byte_of_number) & 0xFF;
  }
  if (field >= 1 && field <= kSquares) return kBlackKing;
  if (field == 33) return kMaxTaken;
  if (field == 34 || field == 35) return kSquares;
  if (field >= 36 && field < 44) return byte_of_number == 3 ? 0x80 : 0;
  if (field == 84) return 1;
  return 0;
}

// The byte an edit changes: 0 any byte past the game, 1 a field of the first slot past it or of
// slot 253 or 254 (a square, the capture count, the from or to square, a byte of either clock or
// either name, the computer's colour, another byte), 2 a settings cell, 3 the half-move or the
// side byte.
int edit_offset(const EditedGame& game, int area, int place) {
  const int first = kSnapshotBytes * (game.length + 1);
  static const int kSettingsCells[] = {22300, 22301, 22302, 22303, 22386, 22387, 22388,
                                       22389, 22390, 22391, 22392, 22393, 22394, 22395};
  switch (area) {
    case 0:
      return first + place % (kGameFileBytes - first);
    case 1: {
      const int slots[] = {game.length + 1, 253, 254};
      const int slot = kSnapshotBytes * std::max(slots[place % 3], game.length + 1);
      const int index = place / 30;
      switch (place / 3 % 10) {
        case 0:
          return slot + 1 + index % kSquares;
        case 1:
          return slot + 33;
        case 2:
          return slot + 34;
        case 3:
          return slot + 35;
        case 4:
          return slot + 36 + index % 4;
        case 5:
          return slot + 40 + index % 4;
        case 6:
          return slot + 44 + index % kNameBytes;
        case 7:
          return slot + 64 + index % kNameBytes;
        case 8:
          return slot + 84;
        default:
          return slot + (index % 4 == 0 ? 0 : 84 + index % 4);
      }
    }
    case 2:
      return kSettingsCells[place % std::size(kSettingsCells)];
    default:
      return kPlyOffset + place % 2;
  }
}

// The edited game: the choices pick the game, 1 to 3 edits and for each the area, the place in
// it and the value, given or as a distance of -2 to 2 from the edge of the byte's range.
void check_edited_game(const uint8_t* data, size_t size) {
  Choices choices(data, size, 0xED17);
  const EditedGame& game = edited_games[choices.next(static_cast<int>(edited_games.size()))];
  std::string image = game.image;
  for (int edits = 1 + choices.next(3); edits > 0; --edits) {
    const int offset = edit_offset(game, choices.next(4), choices.next(1 << 16));
    image[offset] = static_cast<char>(
        choices.next(2) == 0 ? choices.next(256)
                             : edge_of(game, offset, choices.next(2)) + choices.next(5) - 2);
  }
  const std::vector<std::string> faults = expected_faults(image, game);

  new_game();
  take_error_boxes();
  const std::string path = write_fuzz_file("edited.dam", image);
  const SessionState before = session_state();
  const bool accepted = load_game_file(path);
  const std::vector<std::string> errors = take_error_boxes();
  if (!faults.empty()) {
    FUZZ_CHECK(!accepted);
    FUZZ_CHECK(errors.size() == 1);
    bool named = false;
    for (const std::string& fault : faults)
      named |= errors[0] == "Fichier de partie endommagé : edited.dam, " + fault;
    if (!named)
      std::fprintf(stderr, "refused with \"%s\", not \"%s\"\n", errors[0].c_str(),
                   faults[0].c_str());
    FUZZ_CHECK(named);
    FUZZ_CHECK(same_state(before, session_state()));
    return;
  }
  if (!accepted)
    std::fprintf(stderr, "refused with \"%s\"\n", errors.empty() ? "" : errors[0].c_str());
  FUZZ_CHECK(accepted);
  FUZZ_CHECK(errors.empty());
  FUZZ_CHECK(game_ply == byte_of(image, kPlyOffset) && side_to_move == byte_of(image, kSideOffset));
  const GameSettings s = current_game_settings();
  const GameSettings expected =
      own_settings(image)
          ? GameSettings{int32_at(image, 22388), int32_at(image, 22392), int32_at(image, 22300),
                         static_cast<uint8_t>(image[22387]), static_cast<uint8_t>(image[22386])}
          : kDefaultGameSettings;
  FUZZ_CHECK(s.soft_budget == expected.soft_budget && s.hard_budget == expected.hard_budget &&
             s.minutes == expected.minutes && s.level == expected.level &&
             s.language == expected.language);
  // Every byte is kept, but for a name field's twentieth, read as the name's end.
  std::string kept = image;
  for (int k = 0; k < kHistorySlots; ++k) kept[88 * k + 63] = kept[88 * k + 83] = '\0';
  finish_game_read_state();
  FUZZ_CHECK(game_length == game.length);
  FUZZ_CHECK(game_file_image() == kept);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  record_error_boxes();
  check_seed_games(*argc, *argv);
  make_edited_games();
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
  check_edited_game(data, size);
  return 0;
}
