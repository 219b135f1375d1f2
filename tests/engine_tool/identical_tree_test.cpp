// The search tree of every position in tree_table.txt is the one recorded there: the same node
// count, score and principal variation at every depth and the same best move. A change that
// alters the tree on purpose regenerates the table (see bench/tree_table.py).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/engine_tool/engine_tool.h"
#include "bench/engine_tool/search_setup.h"
#include "engine/endgame_tables.h"
#include "engine/host.h"
#include "engine/learning_table.h"
#include "engine/move_ordering.h"
#include "engine/parameters.h"
#include "engine/think.h"
#include "engine/transposition_table.h"

namespace {

struct RecordedSearch {
  std::string name;
  std::string fen;
  int depth = 0;
  std::vector<std::string> lines;  // info lines without speed and time, then bestmove
};

std::vector<RecordedSearch> read_table(const std::string& path) {
  std::vector<RecordedSearch> table;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "position") {
      RecordedSearch search;
      std::string depth_word, fen_word;
      words >> search.name >> depth_word >> search.depth >> fen_word >> search.fen;
      table.push_back(search);
    } else if (!table.empty()) {
      table.back().lines.push_back(line);
    }
  }
  return table;
}

// "info depth D score S nodes N nps X time T pv ..." without nps and time.
std::string without_speed(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.size() < 11 || words[0] != "info") return line;
  std::string kept;
  for (size_t k = 0; k < words.size(); ++k) {
    if (k >= 7 && k <= 10) continue;
    if (!kept.empty()) kept += ' ';
    kept += words[k];
  }
  return kept;
}

std::vector<std::string> searched_lines(const RecordedSearch& search) {
  std::ostringstream out;
  EXPECT_TRUE(run_command_line("position fen " + search.fen, out)) << out.str();
  EXPECT_TRUE(run_command_line("go depth " + std::to_string(search.depth), out)) << out.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(without_speed(line));
  return lines;
}

// The state of a fresh engine tool, as the table's generator has it for every position.
void fresh_engine() {
  std::ostringstream out;
  ASSERT_TRUE(prepare_search_engine(out)) << out.str();
  const std::string folder = engine_data_folder();
  std::string error;
  ASSERT_TRUE(read_hash_keys(folder + "/" + kHashKeyFileName, &error)) << error;
  ASSERT_TRUE(load_parameter_file(folder + "/Parametres/defaut.par"));
  load_endgame_tables(folder);
  alloc_learning_table();
  load_learning_table(folder + "/lomb.dat");
  if (hash_size_option != 100) {
    hash_size_option = 100;
    resize_hash_table();
  }
  clear_hash_table();
  forget_earlier_searches();
}

class IdenticalTree : public ::testing::Test {
 protected:
  void TearDown() override { engine_host = EngineHost{}; }
};

TEST_F(IdenticalTree, EveryPositionSearchesTheRecordedTree) {
  const std::string path = std::string(KELVORO_SOURCE_DIR) + "/tests/engine_tool/tree_table.txt";
  const std::vector<RecordedSearch> table = read_table(path);
  ASSERT_GE(table.size(), 55u) << path;
  for (const RecordedSearch& search : table) {
    SCOPED_TRACE(search.name + " " + search.fen);
    ASSERT_FALSE(search.lines.empty());
    ASSERT_NO_FATAL_FAILURE(fresh_engine());
    EXPECT_EQ(searched_lines(search), search.lines);
  }
}

}  // namespace
