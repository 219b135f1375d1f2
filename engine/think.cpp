/*
 * Picks the move for think's side. It first tries the early answers: no piece or no move, a single
 * legal move, or an opening-library move. Otherwise it deepens search_max one ply at a time inside
 * an aspiration window that update_aspiration_window moves between iterations. plan_move_time
 * turns the level's budgets and the side's clock into a target, a limit and a cap, kept in
 * globals. Each iteration puts back the root's board, counts and running terms around search_max,
 * so every iteration starts from the root.
 */
#include "engine/think.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/board.h"
#include "engine/evaluation.h"
#include "engine/host.h"
#include "engine/learning_table.h"
#include "engine/make_move.h"
#include "engine/move_generation.h"
#include "engine/move_ordering.h"
#include "engine/node_search.h"
#include "engine/opening_book.h"
#include "engine/root_search.h"
#include "engine/search_report.h"
#include "engine/search_state.h"

bool stop_search;
bool abandon_search;
bool pondering;
bool analysis_running;
int32_t analysis_start_ply;
bool use_opening_library = true;
int32_t soft_time_budget = 160;
int32_t hard_time_budget = 178;
int64_t rated_clock_limit;

int16_t last_score;

uint8_t own_man;
uint8_t own_king;
uint8_t opponent_man;
uint8_t opponent_king;
int32_t root_eval;
uint8_t aspiration_fails;
int32_t chosen_root_move;
int32_t iteration_best;
int16_t played_move_score;
int64_t node_count;
int32_t poll_count;
bool thinking;

int64_t search_start_time;
int64_t clock_at_start;
int64_t search_elapsed;
int64_t move_time_target;
int64_t move_time_limit;
int64_t clock_cap;
int32_t max_search_depth = kMaxIterationDepth;

namespace {

uint64_t clock_seed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

uint64_t random_state = clock_seed();

}  // namespace

// Below game ply 60 the clock left under the soft budget is shared over the plies left to 60: s
// 160, clock 40 and ply 20 give (160 - 40) / 40 = 3, then 3 * 9 / 10 = 2 seconds, with limit 10
// and the hard budget as cap. From ply 60 on, each block of 30 plies adds half a soft budget: at
// ply 70 the target is (240 - clock) / 20.
TimePlan plan_move_time(int32_t soft, int32_t hard, int32_t game_ply, int64_t clock, bool analysis,
                        bool pondering) {
  const int64_t s = soft;
  const int64_t h = hard;
  const int64_t gp = game_ply;
  int64_t target;
  if (!analysis) {
    if (gp < 60) {
      target = (s - clock) / (60 - gp);
    } else {
      const int64_t q = gp / 30;
      target = ((q + 1) * s / 2 - clock) / (30 * q + 30 - gp);
    }
    target = target * 9 / 10;
    // At least one second unless the soft budget is 30, and raised to s / 90 when that still keeps
    // the clock under the hard budget.
    if (target < 1 && s != 30) target = 1;
    if (s / 90 > target && s / 90 + clock < h) target = s / 90;
  } else {
    target = s / 30;
  }
  // The target never passes a tenth of the soft budget; analysis takes a thirtieth, 5 seconds for
  // s 160.
  if (s / 10 < target) target = s / 10;
  // Past ply 60 the cap grows with the game: ply 70 and h 178 give 71 * 178 / 60 = 210.
  TimePlan plan{target, 5 * target, gp < 60 ? h : (gp + 1) * h / 60};
  // Only target and limit become endless here; the cap is kept.
  if (s == kUnlimitedBudget || pondering) plan.target = plan.limit = kUnlimitedSeconds;
  return plan;
}

void seed_engine_random(uint64_t seed) {
  random_state = seed;
}

// Each call steps the state by a fixed constant and mixes it; the top 31 bits of the mix are
// returned.
uint32_t engine_random() {
  uint64_t z = (random_state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 33);
}

// A re-search that falls outside its window again gives up narrowing: the full window returns,
// aspiration_fails is 1 and the score is taken. Example: v 120 gives alpha -130, beta 370; a next
// v of -200 fails low, opening the window to (-32000, 50) and asking for the same depth; a
// re-search of 60 then falls outside again.
bool update_aspiration_window(AspirationWindow& window, int v) {
  if (window.research && (v <= window.alpha || v >= window.beta)) {
    aspiration_fails = 1;
    window = AspirationWindow{};
    return false;
  }
  if (window.alpha < v && v < window.beta) {
    aspiration_fails = 0;
    window.research = false;
    // A bound next to a forced score is left where it is rather than narrowed around it.
    if (v > -31000) window.alpha = v - 250;
    if (v < 31000) window.beta = v + 250;
    return false;
  }
  if (v <= window.alpha) {
    // Failures count up only while the score is short of a forced one; a forced score resets the
    // count.
    aspiration_fails = v > -kForcedScore ? aspiration_fails + 1 : 0;
    window = AspirationWindow{-32000, v + 250, true};
  } else {
    aspiration_fails = v < kForcedScore ? aspiration_fails + 1 : 0;
    window = AspirationWindow{v - 250, 32000, true};
  }
  return true;
}

namespace {

// Clears thinking when think returns, whichever way.
struct ThinkingGuard {
  ThinkingGuard() {
    // think keeps all its state in globals, so a nested call aborts in debug builds.
    assert(!thinking && "think entered again");
    thinking = true;
  }
  ~ThinkingGuard() { thinking = false; }
};

// A move of the opening library among the n root moves, or -1.
int book_move(int n) {
  const int gp = search_game_ply;
  const bool full_board = piece_counts[kWhiteMan] == 12 && piece_counts[kBlackMan] == 12;
  // The library is asked only before ply 3 with all 24 men on the board, or from ply 3 to 41
  // whatever the board.
  if (!use_opening_library || analysis_running || !((gp < 3 && full_board) || (2 < gp && gp < 42)))
    return -1;
  find_book_moves();
  int matches[kMaxMoves];
  int m = 0;
  const int candidates = book_move_count < kMaxBookMoves ? book_move_count : kMaxBookMoves;
  // A root move is kept once for each library entry it equals, so a move listed twice is twice as
  // likely to be drawn.
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < candidates && m < kMaxMoves; ++c)
      if (move_lists[1][i].from == book_move_from[c] && move_lists[1][i].to == book_move_to[c])
        matches[m++] = i;
  return m == 0 ? -1 : matches[engine_random() % m];
}

bool any_learned_value() {
  // No table counts as no learned value; otherwise the first nonzero entry decides.
  if (learning_table == nullptr) return false;
  for (int i = 0; i < kLearningEntries; ++i)
    if (learning_table[i].value != 0) return true;
  return false;
}

}  // namespace

int think(int side) {
  ThinkingGuard guard;
  assert(side == kWhite || side == kBlack);
  search_board[0] = kOffBoard;
  AspirationWindow window;
  init_move_lists();
  search_game_ply = host_game_ply();
  // While pondering the clock fields keep what the last think set. Otherwise the start stamp is
  // moved back by the clock already used, so a later time stamp minus it gives the side's clock
  // again.
  if (!pondering) {
    const int64_t clock = host_side_clock(side != kWhite ? kBlack : kWhite);
    search_start_time = host_clock_seconds() - clock;
    clock_at_start = clock;
    search_elapsed = clock;
  }
  compute_hash_keys();
  clear_killers();
  clear_best_moves();
  const TimePlan plan = plan_move_time(soft_time_budget, hard_time_budget, search_game_ply,
                                       clock_at_start, analysis_running, pondering);
  move_time_target = plan.target;
  move_time_limit = plan.limit;
  clock_cap = plan.cap;
  if (rated_clock_limit > 0 && clock_cap > rated_clock_limit) clock_cap = rated_clock_limit;

  chosen_root_move = 0;
  iteration_best = 0;
  for (auto& row : pv_table)
    for (MoveRecord& entry : row) entry.from = entry.to = 0;
  node_count = 0;

  recount_pieces();
  root_eval = set_up_root_evaluation(side).score;
  if (piece_counts[kWhiteMan] + piece_counts[kWhiteKing] == 0 ||
      piece_counts[kBlackMan] + piece_counts[kBlackKing] == 0)
    return kThinkNoMove;

  for (int p = 1; p <= kMaxPly; ++p) move_counts[p] = 0;
  clear_capture_path();
  for (int p = 1; p <= kMaxPly + 1; ++p) ply_extensions[p] = 0;
  root_side = static_cast<uint8_t>(side);
  root_opponent = static_cast<uint8_t>(1 - side);
  stop_search = false;
  current_ply = 1;
  quiet_run = 0;
  aspiration_fails = 0;
  promotion_extension = 0;
  follow_pv = 0;

  material_balance = 0;

  hash_move_from = hash_move_to = 0;
  const int n = generate_moves(root_side);
  if (n == 0) return kThinkNoMove;
  // A single legal move is answered unsearched, except at the first ply of an analysis; while
  // pondering it is searched anyway.
  if (n == 1 && !(analysis_running && search_game_ply == analysis_start_ply)) {
    if (analysis_running) last_score = kSingleMoveScore;
    if (!pondering) return kThinkSingleMove;
  }
  if (const int book = book_move(n); book >= 0) return book;

  own_man = side == kWhite ? kWhiteMan : kBlackMan;
  own_king = own_man + 1;
  opponent_man = side == kWhite ? kBlackMan : kWhiteMan;
  opponent_king = opponent_man + 1;
  // Root values of the terms make_move changes in the tree, put back before each iteration.
  const uint8_t root_quiet_run = quiet_run;
  uint8_t root_zones[10];
  uint8_t root_centres[2];
  for (int z = 0; z < 10; ++z) root_zones[z] = zone_counts[z];
  root_centres[0] = centre_sums[0];
  root_centres[1] = centre_sums[1];
  const int32_t root_key = position_key;
  const int32_t root_lock = position_lock;
  load_root_history(search_game_ply);
  learning_in_use = any_learned_value();
  host_list_clear(HostList::RootMoves);
  played_move_score = static_cast<int16_t>(-last_score);
  iteration_depth = 1;
  int seed_length = kMaxPly + 1;

  const int depth_limit =
      max_search_depth < kMaxIterationDepth ? max_search_depth : kMaxIterationDepth;
  while (iteration_depth <= kMaxIterationDepth) {
    Board board;
    uint8_t counts[5];
    // Board, counts and running scores are saved here and put back after search_max.
    for (int s = 0; s < kBoardCells; ++s) board[s] = search_board[s];
    for (int c = 0; c < 5; ++c) counts[c] = piece_counts[c];
    const int32_t root_tempo = tempo_score;
    const int32_t root_piece_square = piece_square_score;
    const uint8_t first_count = move_lists[1][0].count;
    depth_adjust = 0;
    poll_count = 0;
    material_balance = 0;
    for (int z = 0; z < 10; ++z) zone_counts[z] = root_zones[z];
    centre_sums[0] = root_centres[0];
    centre_sums[1] = root_centres[1];
    position_key = root_key;
    position_lock = root_lock;
    iteration_best = 0;

    int v = search_max(window.alpha, window.beta, 1);

    follow_pv = 1;
    for (int s = 0; s < kBoardCells; ++s) search_board[s] = board[s];
    for (int c = 0; c < 5; ++c) piece_counts[c] = counts[c];
    piece_square_score = root_piece_square;
    tempo_score = root_tempo;
    quiet_run = root_quiet_run;
    capture_count = first_count;

    const int searched_depth = iteration_depth;
    // A failed window decrements the depth so that the increment at the loop's end repeats it. The
    // exit tests below see the lowered depth, so a fail at the depth limit still gets its
    // re-search.
    if (update_aspiration_window(window, v)) --iteration_depth;
    // An interrupted iteration gives the best root move it had found. Its score is 0 when
    // abandoned, else the last iteration's.
    if (stop_search) {
      chosen_root_move = iteration_best;
      v = abandon_search ? 0 : last_score;
    }
    last_score = static_cast<int16_t>(v);
    if (pondering) show_search_stats(last_score);
    // Starting from kMaxPly + 1, each iteration seeds 4 plies fewer from the principal variation,
    // never fewer than the current depth.
    seed_length = std::max(seed_length - 4, static_cast<int>(iteration_depth));
    seed_killers_from_pv(static_cast<int16_t>(v), seed_length);
    // Only a finished iteration is reported, under the depth it searched.
    if (!stop_search) host_iteration_done(searched_depth, v);
    host_process_messages();

    if (stop_search && abandon_search) {
      last_score = 0;
      return 0;
    }
    // Spent target time ends the search only past depth 5, and not right after a failed window,
    // whose re-search is still owed.
    if (!pondering && search_elapsed - clock_at_start > move_time_target && aspiration_fails != 1 &&
        iteration_depth > 5)
      return chosen_root_move;
    if (stop_search) return chosen_root_move;
    // A soft budget from 1 to 5 acts as a fixed depth: 3 stops after the iteration at depth 4.
    if (!pondering && soft_time_budget >= 1 && soft_time_budget <= 5 &&
        iteration_depth == soft_time_budget + 1)
      return chosen_root_move;
    // A forced win ends the search unless pondering; in analysis a forced loss does too.
    if (!pondering && v > kForcedScore && aspiration_fails != 1) return chosen_root_move;
    if (analysis_running && v < -kForcedScore && aspiration_fails != 1) return chosen_root_move;
    if (iteration_depth >= depth_limit) return chosen_root_move;
    ++iteration_depth;
  }
  return chosen_root_move;
}
