/*
 * Runs the engine tool's command lines for the fuzzers, each command's output written to a local
 * string stream and dropped, and holds the positions they evaluate and search.
 */
#include "fuzz/engine_use.h"

#include <sstream>

#include "bench/engine_tool/engine_tool.h"
#include "bench/engine_tool/search_setup.h"
#include "fuzz/fuzz_support.h"

const char* const kVariedPositions[] = {
    "start",
    "start moves c3-d4 f6-g5 b2-c3 g7-f6",
    "fen W:Wa1,c1,e1,g1,b2,d2,f2,h2,c3,e3,g3,d4:Bb8,d8,f8,h8,a7,c7,e7,g7,b6,d6,f6,e5",
    "fen B:Wb6,d6,Kc1:Bc7,a3,Kh8",
    "fen W:Wb6,f6,Kd4,Kg1:Bc3,e3,Kb8",
    ("fen W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3,b4,d4,f4,h4"
     ":Ba5,c5,e5,g5,b6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8"),
    "fen W:WKa1,Kc3,Ke5,Kg7:Bb2,d2,f2,Kh8",
};
// Counted from the array itself, so a position added above needs no other change.
const int kVariedPositionCount = sizeof kVariedPositions / sizeof kVariedPositions[0];

void prepare_engine() {
  std::ostringstream out;
  // A failed preparation fails the check here instead of being returned to the caller.
  FUZZ_CHECK(prepare_search_engine(out));
}

bool engine_command(const std::string& line) {
  std::ostringstream out;
  return run_command_line(line, out);
}
