// The game loop as a pass controller: each pass brings the captions and menus into line, has
// the computer move or think on the human's time, and hands a waiting click to the move entry.
// The window's event loop handles the messages between passes; an idle program runs no pass.
#pragma once

#include <cstdint>
#include <functional>

// Posts one pass; while a pass runs, it only marks another one wanted.
void request_pass();
// Keeps a board click (in the 2D board's coordinates) for the move entry and stops the search.
// A click made while the computer is to move, or on a position no longer on show when the
// entry gets it, acts on a position the player has not seen: it may only pick up a piece.
void keep_board_click(int x, int y);
// The computer's last move has been painted on the screen: until then a click is one made on the
// computer's turn.
bool reply_on_screen();
// The reply has been on the screen for less time than a player takes to see it and answer.
constexpr int64_t kReactionMs = 400;
bool reply_just_painted();
// Enters play: clears the entry flags and requests the first pass. Returns at once.
void run_game_loop();
// True once play has been entered.
bool game_loop_entered();
// No pass is running or posted, nothing is busy and no command waits.
bool game_loop_idle();
// Passes run since the start (tests watch an idle program).
int64_t passes_run();

// A search, an animation or a sound is running while one of these lives.
class BusyScope {
 public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};
bool engine_busy();

// Runs a command that changes the game or needs the engine: at once when nothing is busy;
// otherwise raises stop_search and runs it when the busy step has returned. A waiting command
// that changes the game keeps the computer from playing the move it was searching.
void run_game_command(std::function<void()> command, bool changes_game = true);
bool game_command_waiting();
// Queues a command that changes the game; it runs from the pass controller once the pass,
// the command or the search under way has returned, never at once.
void post_game_command(std::function<void()> command);

// The position of the last search and whether it was made on the human's time. Its score is
// known once noted after the search; until then the position counts as not searched.
bool last_search_was_of_shown_position();
bool last_search_pondered();
void note_search_of_position(bool on_humans_time);
void note_search_score(int16_t score);
int16_t last_search_score();

// Ends the program once: the engine storage freed, the event loop left with the exit code.
void end_program(int exit_code);

extern int16_t think_result;
