#include "engine/think.h"

#include <chrono>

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

namespace {

uint64_t clock_seed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

uint64_t random_state = clock_seed();

}  // namespace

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
    if (target < 1 && s != 30) target = 1;
    if (s / 90 > target && s / 90 + clock < h) target = s / 90;
  } else {
    target = s / 30;
  }
  if (s / 10 < target) target = s / 10;
  TimePlan plan{target, 5 * target, gp < 60 ? h : (gp + 1) * h / 60};
  if (s == kUnlimitedBudget || pondering) plan.target = plan.limit = kUnlimitedSeconds;
  return plan;
}

void seed_engine_random(uint64_t seed) {
  random_state = seed;
}

uint32_t engine_random() {
  uint64_t z = (random_state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 33);
}
