/*
 * Checks path and text-file helpers. program_path maps a backslash path onto the program folder
 * whatever the letter case of its parts. split_lines accepts CR LF, LF and CR line ends. Text
 * files are written with CR LF after every line and read back unchanged.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text_files.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(ProgramFolder, PathsTakeBackslashesAsSeparators) {
  const fs::path root = fresh_test_folder();
  fs::create_directories(root / "Parametres");
  std::ofstream(root / "Parametres/defaut.par") << "x";
  set_program_folder(root.string());
  EXPECT_EQ(program_path("\\parametres\\Defaut.par"), (root / "Parametres/defaut.par").string());
  // Restores the game folder so that later tests find its files.
  set_program_folder(KELVORO_GAME_DIR);
}

TEST(TextFiles, ReadAnyLineEnd) {
  EXPECT_EQ(split_lines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A final line end adds no empty line, but an empty line between two ends is kept.
  EXPECT_EQ(split_lines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(split_lines(""), std::vector<std::string>{});
}

TEST(TextFiles, WriteCrLfAfterEveryLine) {
  std::string path = test_path("crlf.txt");
  ASSERT_TRUE(write_text_lines(path, {"9-13 ", "", "Joueur noir"}));
  std::string data;
  ASSERT_TRUE(read_whole_file(path, data));
  EXPECT_EQ(data, "9-13 \r\n\r\nJoueur noir\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(read_text_lines(path, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"9-13 ", "", "Joueur noir"}));
}

}  // namespace
