/*
 * Turns the option items of the menus into game flags and carries out the swap of the computer's
 * colour. Most handlers only flip their item's check mark; Ordinateur and
 * Bibliothquesactives1Click also flip a flag. swap_players raises stop_search at once and hands
 * the rest of the swap to schedule_game_command. That call runs a command through the scheduler
 * installed by set_game_command_scheduler, or at once while none is installed.
 */
#include "playing/game_options.h"

#include <cstring>

#include "engine/board.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "localisation/language_switching.h"
#include "platform/menus.h"
#include "playing/game_loop.h"
#include "windows/main_form.h"

namespace {

// A function-local static, empty until set_game_command_scheduler fills it; while it is empty,
// schedule_game_command runs each command at once.
GameCommandScheduler& scheduler() {
  static GameCommandScheduler s;
  return s;
}

void invert(TMenuItem* item) {
  item->SetChecked(!item->Checked());
}

}  // namespace

void set_game_command_scheduler(GameCommandScheduler s) {
  scheduler() = std::move(s);
}

void schedule_game_command(std::function<void()> command) {
  if (scheduler()) {
    scheduler()(std::move(command));
  } else {
    command();
  }
}

void swap_computer_colour() {
  // 1 - x turns 0 into 1 and 1 into 0.
  computer_plays_black = static_cast<uint8_t>(1 - computer_plays_black);
  if (Form1 != nullptr) {
    const int state = computer_plays_black != 0 ? kComputerBlack : kComputerWhite;
    Form1->Couleurordi->SetCaption(interface_state_caption(*Form1, StatePanel::CouleurOrdi, state));
  }
  // The search starts again from the position on screen, so the computer thinks about what the
  // player sees.
  std::memcpy(search_board, shown_board, sizeof(Board));
  // Between two people nobody would answer the computer's turn: the game would freeze.
  if (computer_opponent != 0) computer_to_move = 1;
}

void swap_players() {
  // Raised before scheduling, so that a search under way returns and the queued body can run.
  stop_search = true;
  auto body = [] {
    match_state = 0;
    swap_computer_colour();
    request_pass();
  };
  schedule_game_command(body);
}

void TForm1::Ordinateur() {
  computer_opponent = static_cast<uint8_t>(1 - computer_opponent);
  invert(Humaincontrehumain1);
}

void TForm1::Ordinateurcontreordinateur1Click() {
  invert(Ordinateurcontreordinateur1);
  // Whichever way Ordinateurcontreordinateur1 turns, Humaincontrehumain1 ends unchecked.
  Humaincontrehumain1->SetChecked(false);
}

void TForm1::Rflexionsurtempsadverse1Click() {
  invert(Rflexionsurtempsadverse1);
  // Turned off while it runs, the search on the human's time ends (its result is never played).
  if (!Rflexionsurtempsadverse1->Checked() && thinking && pondering) stop_search = true;
}

void TForm1::Arretrflexionparclicsouris1Click() {
  invert(Arretrflexionparclicsouris1);
}

void TForm1::Indicationdesmouvements1Click() {
  invert(Indicationdesmouvements1);
}

void TForm1::Bibliothquesactives1Click() {
  invert(Bibliothquesactives1);
  use_opening_library = !use_opening_library;
}

void TForm1::inverser_joueurs() {
  swap_players();
}

void TForm1::inverser_joueurs1() {
  swap_computer_colour();
}
