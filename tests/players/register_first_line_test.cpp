// The register's first line is the computer's: a register whose names file starts with anything
// else is refused and changes nothing, and every register the program writes loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "players/player_register.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& folder, const char* file, const std::string& text) {
  std::ofstream(folder / file, std::ios::binary) << text;
}

std::vector<std::string> names(const PlayerRegister& reg) {
  std::vector<std::string> out;
  for (const RegisterLine& line : reg.lines()) out.push_back(line.name);
  return out;
}

TEST(RegisterFirstLine, ARegisterWithoutTheComputerFirstIsRefused) {
  const fs::path folder = fresh_test_folder();
  write(folder, kNamesFile, "Kelvoro\r\nAna\r\n");
  write(folder, kPointsFile, "2050\r\n1700\r\n");
  PlayerRegister reg(folder.string());
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  const std::vector<std::string> before = {"Kelvoro", "Ana"};

  // Cut files, a changed letter or case, a blank before or after, the players out of order,
  // an empty first line.
  const struct {
    const char* names;
    const char* points;
  } cases[] = {
      {"Kelv", "205"},
      {"Kelvora\r\nAna\r\n", "2050\r\n1700\r\n"},
      {"kelvoro\r\nAna\r\n", "2050\r\n1700\r\n"},
      {" Kelvoro\r\nAna\r\n", "2050\r\n1700\r\n"},
      {"Kelvoro \r\nAna\r\n", "2050\r\n1700\r\n"},
      {"Ana\r\nKelvoro\r\n", "1700\r\n2050\r\n"},
      {"\r\nAna\r\n", "2050\r\n1700\r\n"},
  };
  for (const auto& c : cases) {
    write(folder, kNamesFile, c.names);
    write(folder, kPointsFile, c.points);
    error.clear();
    EXPECT_FALSE(reg.load(&error)) << c.names;
    EXPECT_EQ(error, "joueurs.dat ne contient pas l'ordinateur") << c.names;
    EXPECT_EQ(names(reg), before) << c.names;
  }
}

// Whatever the program writes (a player added, one deleted, ratings after a match, the
// computer's own among them), the register reads back with the computer first.
TEST(RegisterFirstLine, EveryRegisterTheProgramWritesLoads) {
  const fs::path folder = fresh_test_folder();
  write(folder, kNamesFile, "Kelvoro\r\n");
  write(folder, kPointsFile, "2050\r\n");
  PlayerRegister reg(folder.string());
  std::string error;
  ASSERT_TRUE(reg.add_player("Ana", 1700, &error)) << error;
  ASSERT_TRUE(reg.add_player("Élodie", 1800, &error)) << error;
  ASSERT_TRUE(reg.record_ratings({1, "Ana", 1712, 1700}, {0, "Kelvoro", 2038, 2050}, &error))
      << error;
  int32_t white = 1, black = 0;
  ASSERT_TRUE(reg.delete_player(1, {"Ana", "1712"}, &white, &black, &error)) << error;

  PlayerRegister again(folder.string());
  ASSERT_TRUE(again.load(&error)) << error;
  const std::vector<std::string> expected = {"Kelvoro", "Élodie"};
  EXPECT_EQ(names(again), expected);
  EXPECT_EQ(again.lines()[0].rating(), 2038);
  EXPECT_EQ(again.lines()[1].rating(), 1800);
}

}  // namespace
