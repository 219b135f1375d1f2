#include "playing/game_end.h"

#include <cstring>

#include "engine/board.h"
#include "engine/move_generation.h"
#include "engine/think.h"
#include "game_state/game_over.h"
#include "game_state/game_state.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "players/player_register.h"
#include "playing/game_loop.h"
#include "playing/move_entry.h"
#include "playing/new_game_dialog.h"
#include "record/clocks.h"
#include "windows/error_box.h"
#include "windows/main_form.h"

int32_t white_player_line = -1;
int32_t black_player_line = -1;
std::string white_player_name;
std::string black_player_name;
PositionMark refused_draw_position;
PositionMark offered_draw_position;

namespace {

void play(const char* file) {
  BusyScope busy;
  play_sound(program_path(file));
}

// A player's name cut with "…" so that it and the text after it fit one line of room pixels of
// the control: the text after the name stays readable.
std::string name_before(const TControl& control, const std::string& name, const std::string& after,
                        int room) {
  return control.ElideText(name, room - control.TextWidth(after));
}
std::string name_then(const TControl& control, const std::string& name, const std::string& after,
                      int room) {
  return name_before(control, name, after, room) + after;
}

void rate_the_match(uint8_t winner) {
  TForm1& f = *Form1;
  match_state = 5;
  const auto rated = rated_result(white_rating, black_rating, winner);
  if (!rated) return;
  const int room = f.Resultat->Width() - 2 * f.Resultat_blanc->Left();
  f.Resultat_noir->SetCaption(name_then(*f.Resultat_noir, f.Nom_noir->Caption(),
                                        rating_change_text("", black_rating, rated->black), room));
  f.Resultat_blanc->SetCaption(name_then(*f.Resultat_blanc, f.Nom_blanc->Caption(),
                                         rating_change_text("", white_rating, rated->white), room));
  std::string error;
  PlayerRegister reg = program_register();
  if (!reg.record_ratings({white_player_line, white_player_name, rated->white, white_rating},
                          {black_player_line, black_player_name, rated->black, black_rating},
                          &error))
    show_error_box(error);
  show_register_notice(reg);
}

// Both clocks stop on the time each side used, which the record's slot on show keeps too.
void stop_the_clocks() {
  // Paused clocks do not count the turn (see "Pause").
  if (Form1->Timer1->Enabled()) charge_turn(side_to_move);
  HistorySnapshot& slot = game_history[game_ply];
  slot.white_clock = white_clock;
  slot.black_clock = black_clock;
  show_side_clock(kWhite, true);
  show_side_clock(kBlack, true);
}

// The position on show, for an end decided by a command.
void show_position_to_engine() {
  std::memcpy(search_board, shown_board, sizeof search_board);
  search_board[0] = kOffBoard;
  recount_pieces();
}

constexpr int32_t kOfferSearchDepth = 8;
constexpr int kOfferSearchMs = 1000;

// Ends the offer's search once its time is up, in the rare position where depth 8 takes long.
TTimer& offer_search_timer() {
  static TTimer* timer = [] {
    TTimer* t = new TTimer(Form1, "offer_search_timer");
    t->SetEnabled(false);
    t->SetInterval(kOfferSearchMs);
    t->OnTimer = [] {
      offer_search_timer().SetEnabled(false);
      stop_search = true;
    };
    return t;
  }();
  return *timer;
}

int pieces_on_show() {
  int pieces = 0;
  for (int s = 1; s <= kSquares; ++s)
    pieces += shown_board[s] >= kWhiteMan && shown_board[s] <= kBlackKing;
  return pieces;
}

// A search of the position on show for the side to move, to a fixed depth and for a second at
// most, without the opening library and with nothing charged to a clock; its score is noted as
// the last search's. False when navigation abandoned it.
bool search_shown_position() {
  show_position_to_engine();
  note_search_of_position(side_to_move != (computer_plays_black ? kBlack : kWhite));
  const bool kept_pondering = pondering;
  const bool kept_library = use_opening_library;
  const int32_t kept_depth = max_search_depth;
  pondering = true;
  use_opening_library = false;
  max_search_depth = kOfferSearchDepth;
  abandon_search = false;
  int result;
  {
    BusyScope busy;
    offer_search_timer().SetEnabled(true);
    result = think(side_to_move);
    offer_search_timer().SetEnabled(false);
  }
  pondering = kept_pondering;
  use_opening_library = kept_library;
  max_search_depth = kept_depth;
  if (abandon_search) return false;
  int16_t score = last_score;
  if (result == kThinkNoMove) {
    // A side without pieces, or the side to move blocked: the side to move has lost unless
    // the other side has nothing left.
    const int other = side_to_move == kWhite ? piece_counts[kBlackMan] + piece_counts[kBlackKing]
                                             : piece_counts[kWhiteMan] + piece_counts[kWhiteKing];
    score = other == 0 ? 32000 : -32000;
  }
  note_search_score(score);
  return true;
}

// The computer's answer to the player's offer, from a search of the position on show. A game
// that has ended takes no offer until play starts again.
void answer_draw_offer() {
  if (game_on_show_is_over()) return;
  const int pieces = pieces_on_show();
  if (pieces < kDrawOfferPieces && !last_search_was_of_shown_position() && !search_shown_position())
    return;
  if (computer_accepts_draw(pieces, last_search_was_of_shown_position(), last_search_pondered(),
                            last_search_score())) {
    show_position_to_engine();
    end_game(kEndDraw);
  } else {
    Form1->Nulrefus->Show();
    refused_draw_position.mark(shown_board);
  }
}

}  // namespace

void end_game(uint8_t kind) {
  if (match_state == 5) return;
  TForm1& f = *Form1;
  stop_the_clocks();
  ended_position.mark(search_board);
  hide_capture_notice();
  // No offer outlives the game: a refusal on show, or the computer's offer, goes.
  f.Nulrefus->Hide();
  f.Match_nul->Hide();
  const uint8_t kept_count = capture_count;
  const bool white_blocked = generate_root_moves(kWhite) == 0;
  const bool black_blocked = generate_root_moves(kBlack) == 0;
  capture_count = kept_count;
  // A match's winner is announced by name, on one line.
  const int room = f.qui_gagne->Width();
  const EndAnnouncement a =
      announce_end({kind, white_blocked, black_blocked, side_to_move, match_state != 0,
                    f.Humaincontrehumain1->Checked(), computer_plays_black != 0,
                    name_before(*f.qui_gagne, f.Nom_blanc->Caption(), kWinsAfterName, room),
                    name_before(*f.qui_gagne, f.Nom_noir->Caption(), kWinsAfterName, room)});
  if (!a.text.empty()) f.qui_gagne->SetCaption(a.text);
  if (!learning_session) {
    f.fin_de_parties->Show();
    f.fin_de_parties->BringToFront();
  }
  if (a.sound != EndSound::None && f.Commentaires1->Checked())
    play(a.sound == EndSound::Won ? "gagne.wav" : "Perdu.wav");
  if (match_state == 0) {
    f.Resultat_noir->SetCaption("");
    f.Resultat_blanc->SetCaption("");
  } else {
    rate_the_match(a.winner);
  }
  for (TMenuItem* item :
       {f.Fichier1, f.Edition1, f.Joueurs1, f.Niveau1, f.Ouvertures1, f.Numroterlescase1,
        f.Analyse2, f.Reprendrecoups1, f.Avancercoups1, f.Reveniraudbut1, f.Allerlafin1})
    item->SetEnabled(true);
  f.Probleme->SetEnabled(true);
  if (f.Ordinateurcontreordinateur1->Checked()) {
    if (learning_session)
      f.Analyser();  // the session analyses the game once the pass that ended it has returned
    else
      f.Ordinateurcontreordinateur1->SetChecked(false);
  }
  f.Arretrflexionparclicsouris1->SetEnabled(true);
  game_result = a.winner;
}

void drop_stale_draw_captions() {
  TForm1& f = *Form1;
  if (f.Nulrefus->Visible() && !refused_draw_position.on_show()) f.Nulrefus->Hide();
  if (f.Match_nul->Visible() && !offered_draw_position.on_show()) f.Match_nul->Hide();
}

void TForm1::BitBtn14Click() {
  run_game_command([] {
    Form1->Match_nul->Hide();
    if (game_on_show_is_over()) return;
    show_position_to_engine();
    end_game(kEndDraw);
  });
}

void TForm1::Annul_nulClick() {
  run_game_command([] { Form1->Match_nul->Hide(); }, false);
}

// An offer made during the computer's search is answered after its move, which stands.
void TForm1::ProposernulClick() {
  run_game_command(answer_draw_offer, false);
}

void TForm1::AbandonClick() {
  stop_search = true;
  run_game_command([] {
    show_position_to_engine();
    end_game(kEndResigned);
    match_state = 0;
  });
}

void TForm1::BitBtn13Click() {
  fin_de_parties->Hide();
  placer_pions();
}
