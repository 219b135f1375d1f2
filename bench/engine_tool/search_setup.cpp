/*
 * Finds the folder of the engine's data files and readies the engine for the tool's searches: the
 * transposition table, the hash keys, the parameters, the endgame tables and the learning table,
 * all read from that folder. prepare_search_engine has to succeed before any search runs; once it
 * has, later calls return at once. forget_earlier_searches clears what a search leaves in the
 * engine's tables, so that a run of searches starts from the same state each time.
 */
#include "bench/engine_tool/search_setup.h"

#include <unistd.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <ostream>

#include "engine/endgame_tables.h"
#include "engine/learning_table.h"
#include "engine/move_ordering.h"
#include "engine/parameters.h"
#include "engine/search_state.h"
#include "engine/think.h"
#include "engine/transposition_table.h"

namespace {

bool exists(const std::string& path) {
  return std::ifstream(path).good();
}

std::string executable_folder() {
  char path[PATH_MAX];
  // readlink does not end the path with a null, so the returned length bounds the string; on
  // failure the current folder is used.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string text(path, static_cast<size_t>(length));
  // With no '/' in the path, find_last_of gives npos and the whole text is kept.
  return text.substr(0, text.find_last_of('/'));
}

}  // namespace

std::string engine_data_folder() {
  const std::string here = executable_folder();
  // The executable's own folder wins when it holds the key file; otherwise the build's game folder
  // is used if one is defined.
  if (exists(here + "/" + kHashKeyFileName)) return here;
#ifdef KELVORO_GAME_DIR
  return KELVORO_GAME_DIR;
#else
  return here;
#endif
}

std::string engine_parameter_file() {
  return engine_data_folder() + "/Parametres/defaut.par";
}

bool prepare_search_engine(std::ostream& out) {
  // Set only after every step succeeds, so a failed call tries again the next time.
  static bool ready = false;
  if (ready) return true;
  const std::string folder = engine_data_folder();
  const std::string keys = folder + "/" + kHashKeyFileName;
  std::string error;
  // The table is sized only when none exists yet, with a hash size option of 100.
  if (transposition_table == nullptr) {
    hash_size_option = 100;
    resize_hash_table();
  }
  if (!read_hash_keys(keys, &error)) {
    out << "error: " << error << "\n";
    return false;
  }
  const std::string parameters = engine_parameter_file();
  if (!load_parameter_file(parameters)) {
    out << "error: cannot read the parameters " << parameters << "\n";
    return false;
  }
  load_endgame_tables(folder);
  alloc_learning_table();
  load_learning_table(folder + "/lomb.dat");
  ready = true;
  return true;
}

void forget_earlier_searches() {
  // The transposition table is cleared only when it has been allocated.
  if (transposition_table != nullptr)
    std::memset(static_cast<void*>(transposition_table), 0, hash_entry_count * sizeof(HashEntry));
  std::memset(killer_table, 0, sizeof killer_table);
  std::memset(best_move_table, 0, sizeof best_move_table);
  std::memset(pv_table, 0, sizeof pv_table);
  follow_pv = hash_move_from = hash_move_to = 0;
  std::memset(root_from, 0, sizeof root_from);
  std::memset(root_to, 0, sizeof root_to);
  std::memset(root_scores, 0, sizeof root_scores);
  // Read by the next search's root: its man table, its first evaluation and its depth cuts.
  variant_type1 = variant_type2 = 0;
  root_piece = 0;
  last_score = 0;
}
