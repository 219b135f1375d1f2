// Learning files: the file a user opens (load_learning_file) and the table read at start
// (load_learning_table) over any bytes. A refused file leaves the table as it was (empty at
// start) and says so once, naming the file and its size; an accepted one is the file entry by
// entry, and a search probes it.
#include <cstring>
#include <string>
#include <vector>

#include "engine/learning_table.h"
#include "engine/node_search.h"
#include "engine/search_state.h"
#include "fuzz/engine_use.h"
#include "fuzz/fuzz_support.h"

namespace {

// A table with something in it, so that a change shows.
std::vector<LearningEntry> marked;

void mark_table() {
  std::memcpy(learning_table, marked.data(), kLearningFileSize);
}

bool table_is(const std::vector<LearningEntry>& entries) {
  return std::memcmp(learning_table, entries.data(), kLearningFileSize) == 0;
}

bool table_is_file(const uint8_t* data) {
  for (int i = 0; i < kLearningEntries; ++i) {
    const uint8_t* b = data + 8 * i;
    const LearningEntry& e = learning_table[i];
    const uint32_t lock =
        uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    if (e.lock != lock || e.value != int16_t(uint16_t(b[4] | b[5] << 8)) || e.spare[0] != b[6] ||
        e.spare[1] != b[7])
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  record_error_boxes();
  prepare_engine();
  marked.resize(kLearningEntries);
  for (int i = 0; i < kLearningEntries; ++i)
    marked[i] = {uint32_t(i) * 2654435761u, int16_t(i % 601 - 300), {0, 0}};
  learning_in_use = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = write_fuzz_file("lomb.dat", as_text(data, size));
  const bool exact = size == kLearningFileSize;

  mark_table();
  take_error_boxes();
  load_learning_file(path.c_str());
  const std::vector<std::string> errors = take_error_boxes();
  FUZZ_CHECK(errors.size() == (exact ? 0u : 1u));
  FUZZ_CHECK(exact ? table_is_file(data) : table_is(marked));
  const std::string fault_of_size = "Fichier d'apprentissage endommagé : lomb.dat, taille de " +
                                    std::to_string(size) + " octets au lieu de 1048568";
  if (!exact) FUZZ_CHECK(errors[0] == fault_of_size);

  mark_table();
  std::string fault;
  const bool read = load_learning_table(path, &fault);
  FUZZ_CHECK(read == exact);
  FUZZ_CHECK(take_error_boxes().empty());  // the start-up shows it
  if (!read) {
    FUZZ_CHECK(fault == fault_of_size);
    FUZZ_CHECK(
        std::vector<uint8_t>(kLearningFileSize) ==
        std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(learning_table),
                             reinterpret_cast<const uint8_t*>(learning_table) + kLearningFileSize));
    return 0;
  }
  FUZZ_CHECK(table_is_file(data));
  FUZZ_CHECK(engine_command(std::string("position ") + kVariedPositions[1]));
  FUZZ_CHECK(engine_command("go depth 3"));
  return 0;
}
