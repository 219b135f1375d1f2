// Learning files: the file a user opens (load_learning_file) and the table read at start
// (load_learning_table) over a file of any bytes. With the top bit of the first input byte set
// the rest is the file as it stands; otherwise the rest repeated to the table's size plus the
// first byte's low seven bits less 64 (from 64 short to 63 over). A refused file leaves the
// table as it was (empty at start) and says so once, naming the file and its size; an accepted
// one is the file entry by entry, and a search probes it.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/learning_table.h"
#include "engine/node_search.h"
#include "engine/search_state.h"
#include "fuzz/engine_use.h"
#include "fuzz/fuzz_support.h"

namespace {

// A table with something in it, so that a change shows.
std::vector<LearningEntry> marked;
const std::vector<LearningEntry> empty(kLearningEntries);

void mark_table() {
  std::memcpy(learning_table, marked.data(), kLearningFileSize);
}

bool table_is(const std::vector<LearningEntry>& entries) {
  return std::memcmp(learning_table, entries.data(), kLearningFileSize) == 0;
}

// An entry in memory is its 8 bytes in the file: the lock and the value little-endian.
static_assert(std::endian::native == std::endian::little && sizeof(LearningEntry) == 8 &&
              offsetof(LearningEntry, value) == 4 && offsetof(LearningEntry, spare) == 6);

bool table_is_file(const uint8_t* data) {
  return std::memcmp(learning_table, data, kLearningFileSize) == 0;
}

// The file of an input, in storage kept from one input to the next.
std::string_view file_of_input(const uint8_t* input, size_t input_size) {
  static std::string file;
  file.assign(as_text(input + 1, input_size - 1));
  if ((input[0] & 0x80) != 0) return file;
  if (file.empty()) file.push_back('\0');
  const size_t size = kLearningFileSize + (input[0] & 0x7F) - 64;
  const size_t pattern = file.size();
  file.resize(std::max(size, pattern));
  for (size_t done = pattern; done < size; done *= 2)
    std::memcpy(file.data() + done, file.data(), std::min(done, size - done));
  file.resize(size);
  return file;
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t input_size) {
  if (input_size == 0) return 0;
  const std::string_view file = file_of_input(input, input_size);
  const uint8_t* data = reinterpret_cast<const uint8_t*>(file.data());
  const size_t size = file.size();
  const std::string path = write_fuzz_file("lomb.dat", file);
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
    FUZZ_CHECK(table_is(empty));
    return 0;
  }
  FUZZ_CHECK(table_is_file(data));
  FUZZ_CHECK(engine_command(std::string("position ") + kVariedPositions[1]));
  FUZZ_CHECK(engine_command("go depth 3"));
  return 0;
}
