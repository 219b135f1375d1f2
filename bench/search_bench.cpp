// Search speed: nodes per second and time to depth 12 from the benchmark positions,
// and the depth reached in one second from the start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/search_positions.h"
#include "engine/endgame_tables.h"
#include "engine/host.h"
#include "engine/learning_table.h"
#include "engine/parameters.h"
#include "engine/think.h"
#include "engine/transposition_table.h"

namespace {

// Runs the loading steps only on the first call; the static flag makes every later benchmark
// return at once. A missing hash key file or parameter file ends the run through fatal_error,
// while the endgame table and learning table loads are not checked here.
void prepare_engine() {
  static bool ready = false;
  if (ready) return;
  const std::string folder = KELVORO_GAME_DIR;
  std::string error;
  if (!read_hash_keys(folder + "/" + kHashKeyFileName, &error)) fatal_error(error.c_str());
  if (!load_parameter_file(folder + "/Parametres/defaut.par"))
    fatal_error("cannot read Parametres/defaut.par");
  load_endgame_tables(folder);
  alloc_learning_table();
  load_learning_table(folder + "/lomb.dat");
  ready = true;
}

// A fresh table for each search, as at the start of a game.
void fresh_table() {
  // Both options are set before resize_hash_table, which runs only while no table exists yet;
  // clear_hash_table then empties the table before every search.
  hash_size_option = 100;
  hash_ply_allowance = 2;
  if (transposition_table == nullptr) resize_hash_table();
  clear_hash_table();
}

void BM_SearchToDepth(benchmark::State& state) {
  prepare_engine();
  // range(0) is the position index 0..4 and range(1) the depth 12, both from ArgsProduct below.
  const BenchPosition& position = kBenchPositions[state.range(0)];
  state.SetLabel(position.name);
  // With unlimited time budgets, only max_search_depth ends the search.
  soft_time_budget = hard_time_budget = kUnlimitedBudget;
  max_search_depth = static_cast<int>(state.range(1));
  int64_t nodes = 0;
  for (auto _ : state) {
    // Clearing the table and setting up the position stay outside the timed region, so only think
    // is measured.
    state.PauseTiming();
    fresh_table();
    const int side = set_up_bench_position(position);
    state.ResumeTiming();
    benchmark::DoNotOptimize(think(side));
    // node_count is read after each search and summed over all iterations.
    nodes += node_count;
  }
  // Restores the normal depth limit so that later benchmarks are not capped at depth 12.
  max_search_depth = kMaxIterationDepth;
  // kAvgIterations divides the node total by the iteration count, giving nodes per search; kIsRate
  // divides it by elapsed time, giving nodes per second.
  state.counters["nodes"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchToDepth)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {12}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::chrono::steady_clock::time_point search_started;
int depth_reached = 0;

void BM_DepthInOneSecond(benchmark::State& state) {
  prepare_engine();
  soft_time_budget = hard_time_budget = kUnlimitedBudget;
  // Whenever the engine calls this hook, it sets stop_search once more than one second has passed
  // since search_started.
  engine_host.process_messages = [] {
    if (std::chrono::steady_clock::now() - search_started > std::chrono::seconds(1))
      stop_search = true;
  };
  // An iteration reported after stop_search was set is not counted, so depth_reached keeps the
  // last depth reported within the second.
  engine_host.iteration_done = [](int depth, int) {
    if (!stop_search) depth_reached = depth;
  };
  int64_t nodes = 0;
  for (auto _ : state) {
    fresh_table();
    const int side = set_up_bench_position(kBenchPositions[0]);
    // Reset on each iteration, so the "depth" counter reports the last of the three searches.
    depth_reached = 0;
    search_started = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(think(side));
    nodes += node_count;
  }
  // Puts back a default host so that these hooks do not stay installed for other code.
  engine_host = EngineHost{};
  state.counters["depth"] = depth_reached;
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DepthInOneSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
