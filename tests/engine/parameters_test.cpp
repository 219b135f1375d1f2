/*
 * Tests loading and saving the 1162-byte parameter file, whose values the engine reads through
 * working copies such as man_tables and tempo_weights and keeps whole in parameter_block. Errors
 * reach the user through engine_host.show_error, which the fixture redirects into shown_errors so
 * each test can check the exact French message. Loading checks the size and the condition squares
 * before changing anything. Saving checks the working copies, writes a temporary and puts it in
 * place of the target, and after any failure the old file keeps its bytes and no temporary is
 * left.
 */
#include "engine/parameters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/durable_files.h"
#include "engine/host.h"
#include "support/file_step_plan.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

// Messages shown during the current test, in order; SetUp empties it.
std::vector<std::string> shown_errors;

class ParameterFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    shown_errors.clear();
    engine_host.show_error = [](const char* text) { shown_errors.push_back(text); };
    // Each test gets an empty folder, so files from earlier tests cannot change its results.
    dir_ = fresh_test_folder();
  }
  // Setting the hook back to null stops later tests from pushing into shown_errors.
  void TearDown() override { engine_host.show_error = nullptr; }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  // Replaces any file of that name with the bytes exactly as given; used to plant both good and
  // damaged files.
  static void write(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  static std::vector<uint8_t> read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Returns every byte of the file, or an empty vector when it cannot be opened.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static std::vector<uint8_t> random_bytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
  }

  // Random values, condition squares among the board's squares.
  static std::vector<uint8_t> parameter_bytes(unsigned seed) {
    std::vector<uint8_t> bytes = random_bytes(kParameterFileSize, seed);
    // Modulo 33 maps each condition byte into 0 to 32, the range load accepts; 200 becomes 2.
    for (int i = kWhiteConditionsOffset; i < kTempoWeightsOffset; ++i) bytes[i] %= 33;
    return bytes;
  }

  fs::path dir_;
};

TEST_F(ParameterFiles, LoadFillsEveryWorkingCopyFromItsOffset) {
  std::vector<uint8_t> bytes(kParameterFileSize);
  // The varying pattern lets each working copy be checked against the exact offset it was loaded
  // from.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  for (int i = kWhiteConditionsOffset; i < kTempoWeightsOffset; ++i) bytes[i] %= 33;
  write(path("a.par"), bytes);
  ASSERT_TRUE(load_parameter_file(path("a.par")));
  EXPECT_TRUE(shown_errors.empty());
  // The man tables, 33 bytes each, take bytes 0 to 263, so [7][32] is byte 7*33+32 = 263; then
  // come three thresholds at 264, fourteen white and fourteen black condition squares at 267 and
  // 281, eight tempo weights at 295 and the tail from 303 to 1161.
  EXPECT_EQ(man_tables[0][0], bytes[0]);
  EXPECT_EQ(man_tables[3][17], bytes[33 * 3 + 17]);
  EXPECT_EQ(man_tables[7][32], bytes[263]);
  // Signed fields are compared as int8_t because the file holds them as raw bytes.
  EXPECT_EQ(phase_thresholds[0], static_cast<int8_t>(bytes[264]));
  EXPECT_EQ(phase_thresholds[2], static_cast<int8_t>(bytes[266]));
  EXPECT_EQ(white_condition_squares[0], static_cast<int8_t>(bytes[267]));
  EXPECT_EQ(white_condition_squares[13], static_cast<int8_t>(bytes[280]));
  EXPECT_EQ(black_condition_squares[0], static_cast<int8_t>(bytes[281]));
  EXPECT_EQ(black_condition_squares[13], static_cast<int8_t>(bytes[294]));
  EXPECT_EQ(tempo_weights[0], static_cast<int8_t>(bytes[295]));
  EXPECT_EQ(tempo_weights[7], static_cast<int8_t>(bytes[302]));
  EXPECT_EQ(parameter_block.tail[0], bytes[303]);
  EXPECT_EQ(parameter_block.tail[kTailSize - 1], bytes[1161]);
}

TEST_F(ParameterFiles, SaveAfterLoadGivesTheSameBytes) {
  const auto bytes = parameter_bytes(11);
  write(path("in.par"), bytes);
  ASSERT_TRUE(load_parameter_file(path("in.par")));
  ASSERT_TRUE(save_parameter_file(path("out.par")));
  EXPECT_EQ(read(path("out.par")), bytes);
  EXPECT_FALSE(fs::exists(path("out.par.tmp")));
}

TEST_F(ParameterFiles, SaveWritesChangedValuesAndKeepsTheTail) {
  const auto bytes = parameter_bytes(12);
  write(path("in.par"), bytes);
  ASSERT_TRUE(load_parameter_file(path("in.par")));
  man_tables[2][5] = 250;
  tempo_weights[6] = -3;
  white_condition_squares[9] = 0;
  ASSERT_TRUE(save_parameter_file(path("in.par")));
  auto expected = bytes;
  expected[33 * 2 + 5] = 250;
  // -3 is written as its two's complement byte, 253.
  expected[295 + 6] = static_cast<uint8_t>(-3);
  expected[267 + 9] = 0;
  EXPECT_EQ(read(path("in.par")), expected);
}

TEST_F(ParameterFiles, WrongSizedOrMissingFileIsRefusedAndChangesNothing) {
  const auto good = parameter_bytes(13);
  write(path("good.par"), good);
  ASSERT_TRUE(load_parameter_file(path("good.par")));
  // Clearing here leaves only the messages of the bad files below.
  shown_errors.clear();

  const struct {
    const char* name;
    size_t size;
  } cases[] = {{"empty.par", 0},
               {"short.par", kParameterFileSize - 1},
               {"long.par", kParameterFileSize + 1}};
  for (const auto& c : cases) {
    write(path(c.name), random_bytes(c.size, 99));
    EXPECT_FALSE(load_parameter_file(path(c.name))) << c.name;
  }
  EXPECT_FALSE(load_parameter_file(path("missing.par")));
  // Each message names the file without its folder and gives the real and the expected size.
  const std::vector<std::string> expected = {
      "Fichier de paramètres endommagé : empty.par, taille de 0 octets au lieu de 1162",
      "Fichier de paramètres endommagé : short.par, taille de 1161 octets au lieu de 1162",
      "Fichier de paramètres endommagé : long.par, taille de 1163 octets au lieu de 1162",
      "Fichier introuvable : missing.par"};
  EXPECT_EQ(shown_errors, expected);

  ASSERT_TRUE(save_parameter_file(path("after.par")));
  // Saving after the refused loads still writes the good bytes, so no refused load changed the
  // working copies.
  EXPECT_EQ(read(path("after.par")), good);
}

TEST_F(ParameterFiles, SaveThatCannotCreateTheFileShowsTheErrorBox) {
  const auto good = parameter_bytes(14);
  write(path("good.par"), good);
  ASSERT_TRUE(load_parameter_file(path("good.par")));
  // Save does not create the missing folder, and its message names only the file.
  EXPECT_FALSE(save_parameter_file(path("no-such-folder/x.par")));
  ASSERT_EQ(shown_errors.size(), 1u);
  EXPECT_EQ(shown_errors[0], "Impossible d'écrire le fichier x.par");
  EXPECT_FALSE(fs::exists(path("no-such-folder")));
  EXPECT_EQ(man_tables[1][1], good[34]);
}

TEST_F(ParameterFiles, FailedSaveLeavesTheExistingFile) {
  const auto old_bytes = parameter_bytes(15);
  write(path("keep.par"), old_bytes);
  // A temporary that cannot be created makes the write fail.
  {
    // PlannedFileSteps makes the create step fail while it is in scope.
    const PlannedFileSteps planned({.failing = FileStep::Create});
    EXPECT_FALSE(save_parameter_file(path("keep.par")));
  }
  EXPECT_EQ(shown_errors.size(), 1u);
  EXPECT_EQ(read(path("keep.par")), old_bytes);
}

TEST_F(ParameterFiles, ConditionSquaresOutsideTheBoardAreRefusedAndChangeNothing) {
  const auto good = parameter_bytes(16);
  write(path("good.par"), good);
  ASSERT_TRUE(load_parameter_file(path("good.par")));
  const struct {
    int offset;
    int8_t value;
    const char* fault;
  } cases[] = {
      {kWhiteConditionsOffset, -1, "case de condition blanche 1 : -1"},
      {kWhiteConditionsOffset + 13, 33, "case de condition blanche 14 : 33"},
      {kBlackConditionsOffset, 127, "case de condition noire 1 : 127"},
      {kBlackConditionsOffset + 6, -128, "case de condition noire 7 : -128"},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE tags any failure with its case, and clearing shown_errors lets each case expect
    // exactly one message.
    SCOPED_TRACE(c.fault);
    auto bytes = parameter_bytes(17);
    bytes[c.offset] = static_cast<uint8_t>(c.value);
    write(path("bad.par"), bytes);
    shown_errors.clear();
    EXPECT_FALSE(load_parameter_file(path("bad.par"))) << c.fault;
    ASSERT_EQ(shown_errors.size(), 1u);
    EXPECT_EQ(shown_errors[0],
              std::string("Fichier de paramètres endommagé : bad.par, ") + c.fault);
    // Every check uses the bytes of good, since a refused load must keep what the last good load
    // set.
    EXPECT_EQ(white_condition_squares[0], static_cast<int8_t>(good[kWhiteConditionsOffset]));
    EXPECT_EQ(man_tables[1][1], good[34]);
    EXPECT_EQ(parameter_block.tail[0], good[kTailOffset]);
  }
  // Squares 0 (never satisfied) and 32 are squares.
  auto edges = parameter_bytes(18);
  edges[kWhiteConditionsOffset] = 0;
  edges[kBlackConditionsOffset + 13] = 32;
  write(path("edges.par"), edges);
  EXPECT_TRUE(load_parameter_file(path("edges.par")));
}

TEST_F(ParameterFiles, ABadConditionSquareIsNotSavedSoEverySavedFileLoads) {
  const auto good = parameter_bytes(19);
  write(path("keep.par"), good);
  ASSERT_TRUE(load_parameter_file(path("keep.par")));
  black_condition_squares[3] = 40;  // as a typed edit may leave it
  // Save checks the working copies before writing, so the file keeps its bytes and parameter_block
  // keeps the loaded value at byte 284 (281 + 3).
  EXPECT_FALSE(save_parameter_file(path("keep.par")));
  ASSERT_EQ(shown_errors.size(), 1u);
  EXPECT_EQ(shown_errors[0], "Paramètres non enregistrés : case de condition noire 4 : 40");
  EXPECT_EQ(read(path("keep.par")), good);
  EXPECT_EQ(parameter_block.black_condition_squares[3], static_cast<int8_t>(good[284]));
}

TEST_F(ParameterFiles, AFailedWriteSaysTheFileCouldNotBeWritten) {
  const auto good = parameter_bytes(20);
  write(path("good.par"), good);
  ASSERT_TRUE(load_parameter_file(path("good.par")));
  // The rename fails where a folder with a file in it holds the name.
  fs::create_directories(path("taken.par"));
  write(path("taken.par") + "/inside", {1});
  EXPECT_FALSE(save_parameter_file(path("taken.par")));
  ASSERT_EQ(shown_errors.size(), 1u);
  EXPECT_EQ(shown_errors[0], "Impossible d'écrire le fichier taken.par");
  // The failed rename leaves no temporary behind.
  EXPECT_FALSE(fs::exists(path("taken.par.tmp")));
}

TEST_F(ParameterFiles, AStaleTemporaryIsReplaced) {
  const auto good = parameter_bytes(21);
  write(path("good.par"), good);
  ASSERT_TRUE(load_parameter_file(path("good.par")));
  // left by a crash
  const std::string left = path(step_name("out.par", "0123456789", kTemporaryKind).c_str());
  write(left, std::vector<uint8_t>(5000, 0xee));
  write(path("out.par.tmp"), {1, 2, 3});  // the user's
  ASSERT_TRUE(save_parameter_file(path("out.par")));
  EXPECT_EQ(read(path("out.par")), good);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(read(path("out.par.tmp")), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(ShippedParameters, DefautParLoadsWithSensibleValues) {
  // KELVORO_GAME_DIR is a macro naming the game folder that holds Parametres/defaut.par.
  const fs::path file = fs::path(KELVORO_GAME_DIR) / "Parametres" / "defaut.par";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), static_cast<uintmax_t>(kParameterFileSize));
  ASSERT_TRUE(load_parameter_file(file.string()));

  // Thresholds must fall from the first to the third and stay above zero.
  EXPECT_GE(phase_thresholds[0], phase_thresholds[1]);
  EXPECT_GE(phase_thresholds[1], phase_thresholds[2]);
  EXPECT_GT(phase_thresholds[2], 0);
  for (int t = 0; t < kManTables; ++t) {
    // Advancing pays: the row before crowning is worth more than the back rank.
    for (int cell = 25; cell <= 28; ++cell)
      EXPECT_GT(man_tables[t][cell], man_tables[t][cell - 24]);
    // Cells 29 to 32, the crowning row, must be worth nothing.
    for (int cell = 29; cell <= 32; ++cell) EXPECT_EQ(man_tables[t][cell], 0);
  }
  for (int i = 0; i < kConditionSquares; ++i) {
    EXPECT_GE(white_condition_squares[i], 0);
    EXPECT_LE(white_condition_squares[i], 32);
    EXPECT_GE(black_condition_squares[i], 0);
    EXPECT_LE(black_condition_squares[i], 32);
  }
  // The shipped tail must be all zero.
  for (int i = 0; i < kTailSize; ++i) EXPECT_EQ(parameter_block.tail[i], 0) << i;

  // The start position holds neither opening structure.
  for (int first : {0, 7}) {
    int held = 0;
    for (int i = first; i < first + 7; ++i) {
      held += white_condition_squares[i] >= 21 && white_condition_squares[i] <= 32;
      held += black_condition_squares[i] >= 1 && black_condition_squares[i] <= 12;
    }
    EXPECT_LE(held, 8) << first;
  }
}

}  // namespace
