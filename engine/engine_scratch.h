// Running the rules on another position in the middle of the engine's work.
#pragma once

#include <cstdint>
#include <vector>

// Every piece of engine state that a search, the move generation or an evaluation may change,
// taken on construction and put back on destruction, so that the rules and the evaluation can be
// run on another position in between. The state is listed once, in engine_scratch.cpp.
class EngineScratch {
 public:
  EngineScratch();
  ~EngineScratch();
  EngineScratch(const EngineScratch&) = delete;
  EngineScratch& operator=(const EngineScratch&) = delete;

 private:
  std::vector<uint8_t> saved_;
};
