/*
 * Drives the game as a series of passes, each started by a zero-interval timer. A pass runs the
 * queued commands, brings the menus in line, plays the computer's turn or thinks on the human's
 * time, replays a kept click, and asks for another pass when work remains. BusyScope counts
 * searches and animations under way; while that count is not zero, passes and game commands are
 * deferred, and the last scope to close arms the timer again. The file also keeps which position
 * and side the last search was of, so a draw offer can reuse its score.
 */
#include "playing/game_loop.h"

#include <cstring>
#include <deque>
#include <string>

#include "boards/board_2d.h"
#include "engine/board.h"
#include "engine/learning_table.h"
#include "engine/think.h"
#include "engine/transposition_table.h"
#include "game_state/game_over.h"
#include "game_state/game_state.h"
#include "localisation/languages.h"
#include "platform/application.h"
#include "platform/menus.h"
#include "platform/timer.h"
#include "platform/timing.h"
#include "playing/computer_move.h"
#include "playing/game_end.h"
#include "playing/game_options.h"
#include "playing/levels.h"
#include "playing/move_entry.h"
#include "playing/navigation.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

int16_t think_result;

namespace {

TTimer* pass_timer = nullptr;
bool entered = false;
// in_pass keeps a pass from running inside another pass; pass_wanted records a request made while
// a pass or a busy scope was running.
bool in_pass = false;
bool pass_wanted = false;
int busy_count = 0;
int64_t pass_count = 0;
bool pondered = false;
bool program_ended = false;

struct WaitingCommand {
  std::function<void()> run;
  // A false changes_game lets the command wait without making play_computer_move give up its move.
  bool changes_game;
};
std::deque<WaitingCommand> waiting_commands;

// The position the waiting click was made on; clear when it was made on the computer's turn.
PositionMark clicked_position;
// The computer's last move has been painted on the screen; while it is being played, paints
// show it half-way and do not count.
bool reply_painted = true;
// True only while play_computer_move runs, so paints during the animation do not count as the
// reply being painted.
bool replying = false;
int64_t reply_painted_ms = 0;

void note_board_painted() {
  if (replying || reply_painted) return;
  reply_painted = true;
  reply_painted_ms = tick_count_ms();
}

void play_the_reply() {
  reply_painted = false;
  replying = true;
  play_computer_move();
  replying = false;
  Form1->Invalidate();
  Form1->Image5->Invalidate();
}

// The board, side and kind of the last search, and its score once known; searched_side 0xFF
// matches no side before any search.
Board searched_board;
uint8_t searched_side = 0xFF;
bool searched_on_humans_time = false;
bool searched_score_known = false;
int16_t searched_score = 0;

void run_pass();

// The timer is created on first use and fires once per arming, since its handler disables it
// before running the pass.
void arm_timer() {
  if (Form1 == nullptr) return;
  if (pass_timer == nullptr) {
    pass_timer = new TTimer(Form1, "pass_timer");
    pass_timer->SetInterval(0);
    pass_timer->OnTimer = [] {
      pass_timer->SetEnabled(false);
      run_pass();
    };
  }
  pass_timer->SetEnabled(true);
}

void run_waiting_commands() {
  while (!waiting_commands.empty() && busy_count == 0) {
    // The command is moved out and popped before it runs, so one that queues another leaves the
    // deque valid; the loop stops while any scope is busy.
    WaitingCommand command = std::move(waiting_commands.front());
    waiting_commands.pop_front();
    command.run();
  }
}

const char* training_caption(int lang) {
  switch (lang) {
    case kFrench:
      return "Entraînement";
    case kPortuguese:
      return "Treino";
    case kSpanish:
      return "Entrenamiento";
    case kItalian:
      return "Allenamento";
    default:
      return "Training";
  }
}

// Steps 1 to 6 of a pass: the computer's turn, the mode caption, the menus, the move number.
void bring_window_into_line() {
  TForm1& f = *Form1;
  // Either computer_start, or computer against computer, makes it the computer's move.
  if (computer_start) computer_to_move = 1;
  drop_stale_capture_notice();
  if (f.Ordinateurcontreordinateur1->Checked()) computer_to_move = 1;
  const bool rated = match_state != 0;
  f.Abandon->SetVisible(rated);
  f.Abandon1->SetVisible(rated);
  f.Abandon2->SetVisible(rated);
  if (rated)
    f.Panel11->SetCaption("Match");
  else if (!f.Humaincontrehumain1->Checked())
    f.Panel11->SetCaption(training_caption(interface_language()));
  // Only a rated match in progress (match_state 1) locks these menus.
  const bool free_play = match_state != 1;
  f.Fichier1->SetEnabled(free_play);
  f.Edition1->SetEnabled(true);
  f.Joueurs1->SetEnabled(free_play);
  f.Analyse2->SetEnabled(free_play);
  f.Lancerunesession1->SetEnabled(free_play && !learning_session);
  f.Ouvertures1->SetEnabled(free_play);
  if (free_play) f.Numroterlescase1->SetEnabled(true);
  f.Probleme->SetEnabled(free_play);
  f.Rflexionsurtempsadverse1->SetEnabled(free_play);
  f.Horlogeszro1->SetEnabled(free_play);
  f.Pause1->SetEnabled(free_play);
  f.Pause2->SetEnabled(free_play);
  // In a rated match the level can still change during the first 10 plies; after that it is
  // locked.
  if (free_play)
    f.Niveau1->SetEnabled(true);
  else if (game_ply > 10)
    f.Niveau1->SetEnabled(false);
  for (TMenuItem* item : {f.Reprendrecoups1, f.Avancercoups1, f.Reveniraudbut1, f.Allerlafin1})
    item->SetEnabled(free_play);
  f.Arretrflexionparclicsouris1->SetEnabled(free_play);
  f.Proposernul->SetEnabled(true);
  // The move number counts pairs of plies: ply 0 or 1 shows 1, ply 2 shows 2.
  f.Nbcoups3d->SetCaption("Coups : " + std::to_string(game_ply / 2 + 1));
  drop_stale_draw_captions();
}

// Thinks on the human's time once per turn; the result is never played.
bool think_on_humans_time(bool two_people) {
  TForm1& f = *Form1;
  // pondered limits this to once per turn; play_the_turn resets it after the computer's move.
  if (!f.Rflexionsurtempsadverse1->Checked() || skip_pondering || analysis_running || pondered ||
      game_command_waiting())
    return false;
  pondering = true;
  // With two people, search_board already holds the game, since play_the_turn copied it to
  // shown_board.
  if (!two_people) std::memcpy(search_board, shown_board, sizeof search_board);
  if (shown_board[0] != kOffBoard) shown_board[0] = kOffBoard;
  note_search_of_position(true);
  {
    BusyScope busy;
    think_result = static_cast<int16_t>(think(side_to_move));
  }
  // The score is kept only when the search ran to the end and found a move.
  if (!abandon_search && think_result != kThinkNoMove) note_search_score(last_score);
  pondered = true;
  return true;
}

// Steps 8 to 10; true when the computer moved or a search ran.
bool play_the_turn() {
  TForm1& f = *Form1;
  bool acted = false;
  const bool two_people = f.Humaincontrehumain1->Checked();
  if (!setup_mode) {
    // The computer moves from the position on show; any selection of the human's is dropped first.
    if ((computer_to_move && !two_people) || computer_start) {
      std::memcpy(search_board, shown_board, sizeof search_board);
      drop_selection();
      pondering = false;
      play_the_reply();
      pondered = false;
      acted = true;
    } else {
      stop_search = false;
      if (two_people) std::memcpy(shown_board, search_board, sizeof shown_board);
      acted = think_on_humans_time(two_people);
    }
  }
  computer_start = 0;
  if (click_pending == 1) {
    click_pending = 0;
    // A click kept on a position still on show is replayed as a normal click; one made on the
    // computer's turn, or on an older position, goes to enter_unseen_click.
    if (clicked_position.on_show())
      f.clic1(click_x, click_y);
    else
      enter_unseen_click(click_x, click_y);
    clicked_position.clear();
    acted = true;
  }
  return acted;
}

void run_pass() {
  // A pass asked for during another pass or a busy scope is only noted and runs later.
  if (in_pass || busy_count > 0) {
    pass_wanted = true;
    return;
  }
  if (quit_requested || program_ended || Form1 == nullptr) return;
  in_pass = true;
  pass_wanted = false;
  ++pass_count;
  run_waiting_commands();
  bool again = false;
  if (!quit_requested) {
    bring_window_into_line();
    again = play_the_turn();
    run_waiting_commands();
    drop_stale_capture_notice();
  }
  in_pass = false;
  // In set-up mode the computer's turn waits for the mode to end: no pass for it.
  const bool computer_next =
      computer_to_move && !setup_mode && !Form1->Humaincontrehumain1->Checked();
  // in_pass is false by now, so request_pass arms the timer unless a scope is busy.
  if (!quit_requested && (again || pass_wanted || computer_next || computer_start)) request_pass();
}

}  // namespace

void keep_board_click(int x, int y) {
  click_pending = 1;
  click_x = x;
  click_y = y;
  stop_search = true;
  // A click made while the computer is thinking or its reply is not yet painted leaves no position
  // mark, and stop_search ends any search under way.
  if (computer_to_move || !reply_painted)
    clicked_position.clear();
  else
    clicked_position.mark(shown_board);
}

bool reply_on_screen() {
  return reply_painted;
}

bool reply_just_painted() {
  // True only within kReactionMs of the reply being painted.
  return reply_painted && tick_count_ms() - reply_painted_ms < kReactionMs;
}

void request_pass() {
  // Requests are ignored until run_game_loop has run, and after the program ends.
  if (!entered || quit_requested || program_ended) return;
  if (in_pass || busy_count > 0) {
    pass_wanted = true;
    return;
  }
  arm_timer();
}

void run_game_loop() {
  // Navigation and the commands that change the game wait for a busy search or animation.
  set_navigation_scheduler([](std::function<void()> body) { run_game_command(std::move(body)); });
  set_game_command_scheduler(
      [](std::function<void()> command) { run_game_command(std::move(command)); });
  after_board_repaint = show_selection_again;
  Form1->OnPainted = note_board_painted;
  Form1->Image5->OnPainted = note_board_painted;
  entered = true;
  abandon_search = false;
  click_pending = 0;
  clicked_position.clear();
  pondered = false;
  request_pass();
}

bool game_loop_entered() {
  return entered;
}

bool game_loop_idle() {
  // Idle means no pass is running or armed, no scope is busy, and no command waits.
  return !in_pass && busy_count == 0 && waiting_commands.empty() &&
         !(pass_timer && pass_timer->Enabled());
}

int64_t passes_run() {
  return pass_count;
}

BusyScope::BusyScope() {
  ++busy_count;
}

BusyScope::~BusyScope() {
  // apply_pending_hash_size is called only when the last scope closes, with no search or animation
  // under way.
  if (--busy_count == 0) apply_pending_hash_size();
  // A pass asked for, or a command queued, during the busy time now gets a pass.
  if (busy_count == 0 && !in_pass && (pass_wanted || !waiting_commands.empty())) {
    pass_wanted = false;
    arm_timer();
  }
}

bool engine_busy() {
  return busy_count > 0;
}

void run_game_command(std::function<void()> command, bool changes_game) {
  // When nothing is busy the command runs at once; otherwise it waits and the search is told to
  // stop.
  if (busy_count == 0) {
    command();
    request_pass();
    return;
  }
  stop_search = true;
  waiting_commands.push_back({std::move(command), changes_game});
  pass_wanted = true;
}

void post_game_command(std::function<void()> command) {
  // Unlike run_game_command, the command is always queued, and runs in the next pass even when
  // nothing is busy.
  waiting_commands.push_back({std::move(command), true});
  if (busy_count > 0) stop_search = true;
  if (in_pass || busy_count > 0)
    pass_wanted = true;
  else
    arm_timer();
}

bool game_command_waiting() {
  for (const WaitingCommand& c : waiting_commands)
    if (c.changes_game) return true;
  return false;
}

bool last_search_was_of_shown_position() {
  // Index 0 is skipped, so only the playing squares 1 to kSquares are compared.
  return searched_score_known && searched_side == side_to_move &&
         std::memcmp(searched_board + 1, shown_board + 1, kSquares) == 0;
}

bool last_search_pondered() {
  return searched_on_humans_time;
}

void note_search_of_position(bool on_humans_time) {
  std::memcpy(searched_board, search_board, sizeof searched_board);
  searched_side = side_to_move;
  searched_on_humans_time = on_humans_time;
  // The score of a new search stays unknown until note_search_score, so an abandoned search is
  // never reused.
  searched_score_known = false;
}

void note_search_score(int16_t score) {
  searched_score = score;
  searched_score_known = true;
}

int16_t last_search_score() {
  return searched_score;
}

void end_program(int exit_code) {
  // Later calls do nothing, so the tables are freed and the application is terminated once.
  if (program_ended) return;
  program_ended = true;
  stop_search = true;
  quit_requested = 1;
  waiting_commands.clear();
  if (pass_timer) pass_timer->SetEnabled(false);
  clear_hash_table();
  free_hash_tables();
  if (Form2) Form2->Liste_Ouvertures->Items().Clear();
  if (Form3) Form3->Liste_Ouvertures->Items().Clear();
  Application->Terminate(exit_code);
}

void TForm1::clic(int X, int Y) {
  if (click_completes_played_move(X, Y)) return;
  // In a match, clicks on the computer's turn are ignored; Learn stays as it is.
  if (computer_to_move && match_state != 0) return;
  Learn->Hide();
  if (computer_to_move && !Arretrflexionparclicsouris1->Checked()) return;
  keep_board_click(X, Y);
  TTabSheet* page = Onglet->ActivePage();
  // Set-up mode ends on a board click unless the Probleme0 page is active.
  if (page == nullptr || page->Name() != "Probleme0") setup_mode = 0;
  request_pass();
}

void TForm1::pause() {
  // Only the search is stopped.
  stop_search = true;
}
