// Parameter files: load_parameter_file over any bytes. A refused file changes no parameter and
// says so once, naming the file; an accepted one is the file field by field, its condition squares
// on the board, and the evaluation and a short search run with it.
#include <cstring>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/parameters.h"
#include "fuzz/engine_use.h"
#include "fuzz/fuzz_support.h"

namespace {

// Every parameter the engine holds, gathered in one value so that a load that should change
// nothing can be checked with a single comparison.
struct Parameters {
  ParameterBlock block;
  uint8_t tables[kManTables][kManTableCells];
  int8_t thresholds[kPhaseThresholds];
  int8_t white_conditions[kConditionSquares];
  int8_t black_conditions[kConditionSquares];
  int8_t tempo[kTempoWeights];
};

// Copies each live parameter array into a fresh value, field by field, with the sizes of the
// struct's own members.
Parameters current_parameters() {
  Parameters p;
  std::memcpy(&p.block, &parameter_block, sizeof p.block);
  std::memcpy(p.tables, man_tables, sizeof p.tables);
  std::memcpy(p.thresholds, phase_thresholds, sizeof p.thresholds);
  std::memcpy(p.white_conditions, white_condition_squares, sizeof p.white_conditions);
  std::memcpy(p.black_conditions, black_condition_squares, sizeof p.black_conditions);
  std::memcpy(p.tempo, tempo_weights, sizeof p.tempo);
  return p;
}

// Compares the two snapshots byte for byte.
bool same_parameters(const Parameters& a, const Parameters& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The parameter block as start-up left it, restored before each input.
ParameterBlock shipped;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  record_error_boxes();
  prepare_engine();
  shipped = parameter_block;
  // Drops any error boxes from start-up, so the first input sees only its own.
  take_error_boxes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Both the block and its working copies go back to start-up values, so an input accepted before
  // cannot leak into this one.
  parameter_block = shipped;
  block_to_working_copies(shipped);
  const std::string path = write_fuzz_file("defaut.par", as_text(data, size));
  // Taken after the reset and before the load, so a refused file must leave exactly this.
  const Parameters before = current_parameters();
  const bool accepted = load_parameter_file(path);
  const std::vector<std::string> errors = take_error_boxes();
  if (!accepted) {
    FUZZ_CHECK(errors.size() == 1);
    FUZZ_CHECK(errors[0].rfind("Fichier de paramètres endommagé : defaut.par, ", 0) == 0);
    FUZZ_CHECK(same_parameters(before, current_parameters()));
    return 0;
  }
  FUZZ_CHECK(errors.empty());
  FUZZ_CHECK(size == kParameterFileSize);
  // Encoding the accepted block again must give back the input bytes exactly.
  uint8_t written[kParameterFileSize];
  encode_parameter_block(parameter_block, written);
  FUZZ_CHECK(std::memcmp(written, data, kParameterFileSize) == 0);
  // A condition square may be 0 as well as 1 to kSquares.
  for (int e = 0; e < kConditionSquares; ++e) {
    FUZZ_CHECK(white_condition_squares[e] >= 0 && white_condition_squares[e] <= kSquares);
    FUZZ_CHECK(black_condition_squares[e] >= 0 && black_condition_squares[e] <= kSquares);
  }
  for (int p = 0; p < kVariedPositionCount; ++p) {
    FUZZ_CHECK(engine_command(std::string("position ") + kVariedPositions[p]));
    FUZZ_CHECK(engine_command("eval " + path));
  }
  FUZZ_CHECK(engine_command(std::string("position ") + kVariedPositions[2]));
  FUZZ_CHECK(engine_command("go depth 3"));
  return 0;
}
