// Choosing a move: time allocation, the early answers, the book and iterative
// deepening of the node search.
#pragma once

#include <cstdint>

// Results of think besides a root-list index (0 .. kMaxMoves - 1).
constexpr int kThinkNoMove = -1;      // one side has no piece, or the side has no legal move
constexpr int kThinkSingleMove = -2;  // one legal move, not searched: play move 0 of the root list
// last_score of an analysis step that met a single legal move.
constexpr int16_t kSingleMoveScore = 32001;
// A soft budget of this value means no time limit.
constexpr int32_t kUnlimitedBudget = 32000;
constexpr int64_t kUnlimitedSeconds = 3200000;
constexpr int kMaxIterationDepth = 30;

// Set by the program, read by think.
extern bool stop_search;
extern bool abandon_search;
extern bool pondering;
extern bool analysis_running;
extern int32_t analysis_start_ply;
extern bool use_opening_library;
extern int32_t soft_time_budget;
extern int32_t hard_time_budget;
// When positive, the side's clock is never planned past it (rated matches).
extern int64_t rated_clock_limit;

// Left by think.
extern int16_t last_score;

// Search context.
extern uint8_t own_man;
extern uint8_t own_king;
extern uint8_t opponent_man;
extern uint8_t opponent_king;
extern int32_t root_eval;
extern uint8_t aspiration_fails;
extern int32_t chosen_root_move;
extern int32_t iteration_best;
extern int16_t played_move_score;
extern int64_t node_count;
extern int32_t poll_count;
extern bool thinking;

// Times in seconds of the host's clock.
extern int64_t search_start_time;  // time stamp minus the side's clock at the start
extern int64_t clock_at_start;
extern int64_t search_elapsed;  // the side's clock as last measured
extern int64_t move_time_target;
extern int64_t move_time_limit;
extern int64_t clock_cap;

struct TimePlan {
  int64_t target;
  int64_t limit;
  int64_t cap;
};

// The time of one move from the level's budgets, the game's half-move counter and
// the side's clock.
TimePlan plan_move_time(int32_t soft, int32_t hard, int32_t game_ply, int64_t clock, bool analysis,
                        bool pondering);

// Chooses a move for side on search_board: a root-list index, kThinkNoMove or
// kThinkSingleMove. Not re-entrant.
int think(int side);

// The engine's random numbers (book choice), non-negative 31-bit values.
void seed_engine_random(uint64_t seed);
uint32_t engine_random();

// Depth after which think stops deepening (at most kMaxIterationDepth); the tool
// and the benchmarks lower it for searches to a fixed depth.
extern int32_t max_search_depth;

// The aspiration window between iterations.
struct AspirationWindow {
  int alpha = -32000;
  int beta = 32000;
  bool research = false;
};
// Updates the window and aspiration_fails from the score v of the iteration just
// searched; returns true when the same depth must be searched again.
bool update_aspiration_window(AspirationWindow& window, int v);
