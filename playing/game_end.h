// The end of a game: its announcement, the draw offers, resignation and the ratings of a match.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game_state/game_over.h"

// End kinds.
enum : uint8_t {
  kEndNoMoveAfterHuman = 0,
  kEndDraw = 1,
  kEndNoMoveAfterComputer = 2,
  kEndHumanTime = 4,
  kEndComputerTime = 5,
  kEndResigned = 6,
};

// Winners, as game_result holds them.
enum : uint8_t { kBlackWins = 0, kDrawn = 1, kWhiteWins = 2, kNoResult = 3 };

struct NewRatings {
  int32_t white;
  int32_t black;
};
// The ratings after a match between W and B with the winner given; nothing when a rating is 0
// or less. Results are kept within 1 to 9999.
std::optional<NewRatings> rated_result(int32_t white, int32_t black, uint8_t winner);

// What the end-of-game panel announces.
enum class EndSound { None, Won, Lost };
struct EndAnnouncement {
  uint8_t winner = kNoResult;
  std::string text;
  EndSound sound = EndSound::None;
};
struct EndSituation {
  uint8_t kind;
  bool white_blocked;  // White has no legal move
  bool black_blocked;
  uint8_t side_to_move;
  bool rated;               // match_state not 0
  bool two_people;          // "Humain contre humain"
  bool computer_black;      // computer_plays_black
  std::string white_label;  // captions of Nom_blanc and Nom_noir
  std::string black_label;
};
EndAnnouncement announce_end(const EndSituation& situation);
// What follows the winner's name in a match.
constexpr const char* kWinsAfterName = " gagne";

// " passe de %4d à %4d" after the player's caption.
std::string rating_change_text(const std::string& label, int32_t before, int32_t after);

// Whether the computer accepts the player's draw offer: fewer than 20 pieces on the board and
// a score of a search of this position that is not in its favour (score_is_the_humans: the
// search was for the human's side, so the score is from the human's view).
constexpr int kDrawOfferPieces = 20;
bool computer_accepts_draw(int pieces_on_board, bool searched_this_position,
                           bool score_is_the_humans, int16_t score);

// The register lines of a match's players (line 0 the computer); -1 for none or "Inconnu"; and
// the names those lines held when the match began.
extern int32_t white_player_line;
extern int32_t black_player_line;
extern std::string white_player_name;
extern std::string black_player_name;

// Announces the end of the game of the given kind; nothing once a rated match is finished.
// Both clocks stop on the time each side used.
void end_game(uint8_t kind);

// The positions the draw captions were given in: the refusal of the player's offer
// ("Nul refusé") and the computer's offer (`Match_nul`).
extern PositionMark refused_draw_position;
extern PositionMark offered_draw_position;
// Hides a draw caption whose position is no longer on show (a new game, a game read, a move,
// navigation).
void drop_stale_draw_captions();
