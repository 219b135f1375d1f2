// Move generation and make_move by perft: leaves per second from the start position and from a
// middle game with kings on both sides.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/engine_tool/engine_tool.h"
#include "engine/perft.h"

namespace {

void run_perft(benchmark::State& state, const ToolPosition& position, int depth) {
  uint64_t leaves = 0;
  for (auto _ : state) {
    load_position(position);
    leaves += perft(position.side, depth);
  }
  state.counters["leaves/s"] = benchmark::Counter(double(leaves), benchmark::Counter::kIsRate);
}

void BM_PerftStart(benchmark::State& state) {
  run_perft(state, start_position(), int(state.range(0)));
}
BENCHMARK(BM_PerftStart)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_PerftMiddleGameWithKings(benchmark::State& state) {
  ToolPosition position;
  std::string error;
  if (!parse_fen("B:WKd4,Kg1,c3,e3,a3,f2,h2,c1:BKe7,Kb8,b6,d6,h6,a7,g7,f8", position, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  run_perft(state, position, int(state.range(0)));
}
BENCHMARK(BM_PerftMiddleGameWithKings)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
