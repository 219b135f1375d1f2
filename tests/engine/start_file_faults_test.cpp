// What the engine's readers of the start-up files tell their caller about a file they refuse:
// each message names the file and the fault, and a refused file changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_messages.h"
#include "engine/endgame_tables.h"
#include "engine/host.h"
#include "engine/learning_table.h"
#include "engine/parameters.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed at the end of this statement and the file
// is complete before the caller reads it.
void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Values are narrowed to int8_t, the width of one table byte. The cases pin both ends of the
// range: 127 and -126 are accepted, while -127 and -128 are refused.
TEST(EndgameValues, OnlyTheValuesATableHoldsArePossible) {
  // A win ends on the winner's move (an odd count of plies), a loss on the loser's turn.
  const struct {
    int value;
    bool possible;
  } cases[] = {{0, true},    {1, true},     {2, false},   {3, true},   {126, false},
               {127, true},  {-1, true},    {-2, true},   {-3, false}, {-125, false},
               {-126, true}, {-127, false}, {-128, false}};
  // Each case is checked on its own, and a failure prints the value that was misjudged.
  for (const auto& c : cases)
    EXPECT_EQ(endgame_value_possible(static_cast<int8_t>(c.value)), c.possible) << c.value;
}

TEST(EndgameValues, EveryShippedTableHoldsOnlyPossibleValues) {
  // An empty vector of messages means that every table in the game folder passed the same size and
  // value checks applied below.
  EXPECT_TRUE(load_endgame_tables(KELVORO_GAME_DIR).empty());
  for (int t = 0; t < kEndgameTableCount; ++t) EXPECT_TRUE(endgame_table_present(t)) << t;
}

// One message a refused table, in table order; the tables refused are absent, the others the
// files' bytes.
TEST(EndgameLoad, EachRefusedTableIsNamedOnceWithItsFault) {
  const fs::path folder = fresh_test_folder();
  // Every table is first written at its expected size and filled with 3, a value the first test
  // accepts. That way only the files damaged below can be refused.
  for (int t = 0; t < kEndgameTableCount; ++t)
    write(folder / endgame_table_info[t].name, std::string(endgame_table_info[t].size, '\x03'));
  write(folder / "pod.bib", std::string(1055, '\x01'));
  write(folder / "dop.bib", std::string(1057, '\x01'));
  // The size is kept so that only the value check can fail. The fault is in the last byte, and the
  // message gives its offset, 15840.
  std::string impossible(15841, '\x00');
  impossible[15840] = -3;  // a loss in an odd number of plies
  write(folder / "ddop.bib", impossible);
  std::string even_win(33824, '\x01');
  // 4 is an even positive value, which the first test refuses.
  even_win[17] = 4;
  write(folder / "popd.bib", even_win);
  // doppd.bib is simply gone. dddod.bib is removed before the folder is made, because
  // create_directory cannot replace the file written above.
  fs::remove(folder / "doppd.bib");
  fs::remove(folder / "dddod.bib");
  fs::create_directory(folder / "dddod.bib");  // a folder where the file should be

  // Messages come back in table order, which is why dddod.bib is named before doppd.bib.
  const std::vector<std::string> faults = load_endgame_tables(folder.string());
  const std::vector<std::string> expected = {
      "Table de finales endommagée : pod.bib, taille de 1055 octets au lieu de 1056",
      "Table de finales endommagée : dop.bib, taille de 1057 octets au lieu de 1056",
      "Table de finales endommagée : ddop.bib, octet 15840 : valeur -3 impossible",
      "Table de finales endommagée : popd.bib, octet 17 : valeur 4 impossible",
      "Impossible d'ouvrir ce fichier : dddod.bib est un dossier",
      "Fichier introuvable : doppd.bib",
  };
  // Comparing the whole vector also proves that no table is named twice and that no accepted table
  // is named.
  EXPECT_EQ(faults, expected);
  for (int t : {kTablePod, kTableDop, kTableDdop, kTablePopd, kTableDddod, kTableDoppd})
    EXPECT_FALSE(endgame_table_present(t)) << endgame_table_info[t].name;
  // The untouched tables must hold the file's bytes; the first and last offsets are checked.
  // ASSERT stops the case before reading a table that is not there.
  for (int t : {kTableDod, kTablePop, kTableDopdd}) {
    SCOPED_TRACE(endgame_table_info[t].name);
    ASSERT_TRUE(endgame_table_present(t)) << endgame_table_info[t].name;
    EXPECT_EQ(endgame_value(t, 0), 3);
    EXPECT_EQ(endgame_value(t, endgame_table_info[t].size - 1), 3);
  }
  // The count of 6 shows that no table beyond the six refused ones went missing.
  int absent = 0;
  for (int t = 0; t < kEndgameTableCount; ++t) absent += !endgame_table_present(t);
  EXPECT_EQ(absent, 6);
}

// Routes engine_host.show_error into boxes, so a test can prove the engine showed nothing itself.
// TearDown clears the hook and frees the learning table.
class StartLearningTable : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_host.show_error = [](const char* text) { boxes.push_back(text); };
    boxes.clear();
  }
  void TearDown() override {
    engine_host.show_error = nullptr;
    free_learning_table();
  }
  // It is static so that the captureless lambda can reach it.
  static inline std::vector<std::string> boxes;
};

// The start-up says why the table stays empty; the engine shows no box of its own.
TEST_F(StartLearningTable, MissingOrWrongSizedTableIsEmptyAndTheFaultNamesIt) {
  const fs::path folder = fresh_test_folder();
  write(folder / "empty.dat", "");
  // With the size of 1048568 given in the messages, these files are 1048560 and 1048569 bytes; the
  // empty file gives 0.
  write(folder / "short.dat", std::string(kLearningFileSize - 8, '\x11'));
  write(folder / "long.dat", std::string(kLearningFileSize + 1, '\x11'));
  const struct {
    const char* name;
    const char* fault;
  } cases[] = {
      {"missing.dat", "Fichier introuvable : missing.dat"},
      {"empty.dat",
       "Fichier d'apprentissage endommagé : empty.dat, taille de 0 octets au lieu "
       "de 1048568"},
      {"short.dat",
       "Fichier d'apprentissage endommagé : short.dat, taille de 1048560 octets "
       "au lieu de 1048568"},
      {"long.dat",
       "Fichier d'apprentissage endommagé : long.dat, taille de 1048569 octets au "
       "lieu de 1048568"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A lock left from an earlier load must be gone afterwards: a refused load leaves every
    // entry's lock at 0.
    learning_table[7].lock = 99;  // left from before
    std::string fault;
    EXPECT_FALSE(load_learning_table((folder / c.name).string(), &fault)) << c.name;
    EXPECT_EQ(fault, c.fault);
    // ASSERT stops at the first bad entry, so a failure reports one entry rather than every one.
    for (int i = 0; i < kLearningEntries; ++i) ASSERT_EQ(learning_table[i].lock, 0u) << i;
  }
  // Faults go back through the out-parameter only; no box is shown.
  EXPECT_TRUE(boxes.empty());

  // Entries are 8 bytes apart, so byte 40 opens entry 5. With every other byte zero, its lock
  // reads 0x2A.
  std::string exact(kLearningFileSize, '\0');
  exact[8 * 5] = 0x2A;
  write(folder / "exact.dat", exact);
  // Pre-filled to show that a successful load leaves the fault text as it was.
  std::string fault = "untouched";
  EXPECT_TRUE(load_learning_table((folder / "exact.dat").string(), &fault));
  EXPECT_EQ(fault, "untouched");
  EXPECT_EQ(learning_table[5].lock, 0x2Au);
}

// Unlike the learning table, load_parameter_file reports its faults through show_error, which is
// captured here.
class ParameterFileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_host.show_error = [](const char* text) { boxes.push_back(text); };
    boxes.clear();
  }
  void TearDown() override { engine_host.show_error = nullptr; }
  static inline std::vector<std::string> boxes;
};

TEST_F(ParameterFileFaults, AFileThatCannotBeReadIsNamed) {
  const fs::path folder = fresh_test_folder();
  fs::create_directory(folder / "folder.par");
  // 5000 bytes against the expected 1162, so the size check refuses it.
  write(folder / "huge.par", std::string(5000, '\x01'));
  EXPECT_FALSE(load_parameter_file((folder / "folder.par").string()));
  EXPECT_FALSE(load_parameter_file((folder / "huge.par").string()));
  const std::vector<std::string> expected = {
      "Impossible d'ouvrir ce fichier : folder.par est un dossier",
      "Fichier de paramètres endommagé : huge.par, taille de 5000 octets au lieu de 1162"};
  // The boxes give the file name without its folder, in the order of the two loads.
  EXPECT_EQ(boxes, expected);
}

TEST(FileMessages, NameTheFileWhateverTheSeparators) {
  // Both '/' and '\' count as separators, and a name without either comes back whole.
  EXPECT_EQ(file_name_of("/a/b/c.par"), "c.par");
  EXPECT_EQ(file_name_of("parametres\\defaut.par"), "defaut.par");
  EXPECT_EQ(file_name_of("lomb.dat"), "lomb.dat");
  EXPECT_EQ(write_failure_text("/x/Sauve/partie.dam"), "Impossible d'écrire le fichier partie.dam");
  // damaged_file_text joins the title, the file name and the fault as "title : name, fault", and
  // size_fault gives the "taille de N octets au lieu de M" part.
  EXPECT_EQ(damaged_file_text("Fichier de clés endommagé", "/k/hashkey33.dat", size_fault(3, 1320)),
            "Fichier de clés endommagé : hashkey33.dat, taille de 3 octets au lieu de 1320");
}

// A printout goes to a file (named like any save) or to a printer (named, when it has a name).
TEST(FileMessages, APrintoutThatFailedNamesItsFileOrItsPrinter) {
  // A file name wins over a printer name. With neither given, the message names nothing.
  const struct {
    const char* file;
    const char* printer;
    const char* text;
  } cases[] = {
      {"/x/rapport.pdf", "", "Impossible d'écrire le fichier rapport.pdf"},
      {"/x/rapport.pdf", "Bureau", "Impossible d'écrire le fichier rapport.pdf"},
      {"", "Bureau", "Impossible d'imprimer sur Bureau"},
      {"", "", "Impossible d'imprimer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.printer);
    EXPECT_EQ(print_failure_text(c.file, c.printer), c.text);
  }
}

// A read that failed on a file that is there is not told as a missing file.
TEST(FileMessages, AReadThatFailedSaysWhetherTheFileIsThere) {
  const fs::path folder = fresh_test_folder();
  fs::create_directory(folder / "folder.txt");
  write(folder / "present.txt", "x");
  // A missing path, a plain file and a folder each get their own text; the plain file's text is
  // given even though nothing failed to read it.
  EXPECT_EQ(read_failure_text((folder / "none.txt").string()), "Fichier introuvable : none.txt");
  EXPECT_EQ(read_failure_text((folder / "present.txt").string()),
            "Impossible d'ouvrir ce fichier : present.txt");
  EXPECT_EQ(read_failure_text((folder / "folder.txt").string()),
            "Impossible d'ouvrir ce fichier : folder.txt est un dossier");
}

}  // namespace
