// Every file the start-up reads, damaged in turn (emptied, cut in half, random bytes, one byte
// changed), through the real start-up in a program folder of the test's own: a file the program
// cannot do without is named in the error box and the program ends with code 1 before the
// start-up begins; any other is named once and play goes on without it, or it is used as it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "boards/scenes_3d.h"
#include "engine/endgame_tables.h"
#include "engine/learning_table.h"
#include "engine/parameters.h"
#include "engine/search_state.h"
#include "support/game_loop_fixture.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

enum class Outcome {
  kEnds,   // the box names the file, then the program ends with code 1
  kNamed,  // one message names the file, and play goes on
  kUsed,   // no message: the file is read as it stands
};

enum class Damage { kEmpty, kCut, kRandom, kOneByte, kFolder };  // kFolder: one in its place

struct DamageCase {
  const char* file = nullptr;  // below the program folder
  Damage damage = Damage::kEmpty;
  Outcome outcome = Outcome::kUsed;
  const char* button = "SpeedButton6";  // the board chosen: the 2D board unless a scene is meant
  // The byte changed by kOneByte, and its new value.
  size_t offset = 0;
  uint8_t value = 0;
  // Where kCut cuts; none: in the middle.
  std::function<size_t(const std::string&)> cut;
  // After a start that went on: what shows that the file was used, or refused.
  std::function<void(const std::string& damaged)> check;

  DamageCase changing(size_t at, uint8_t to) const {
    DamageCase c = *this;
    c.offset = at;
    c.value = to;
    return c;
  }
  DamageCase cutting(std::function<size_t(const std::string&)> where) const {
    DamageCase c = *this;
    c.cut = std::move(where);
    return c;
  }
  DamageCase checked_by(std::function<void(const std::string&)> what) const {
    DamageCase c = *this;
    c.check = std::move(what);
    return c;
  }
  DamageCase on(const char* board_button) const {
    DamageCase c = *this;
    c.button = board_button;
    return c;
  }
};

DamageCase damaged(const char* file, Damage damage, Outcome outcome) {
  DamageCase c;
  c.file = file;
  c.damage = damage;
  c.outcome = outcome;
  return c;
}

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string damaged_bytes(const DamageCase& c, const std::string& good, unsigned seed) {
  switch (c.damage) {
    case Damage::kEmpty:
      return {};
    case Damage::kCut:
      return good.substr(0, c.cut ? c.cut(good) : good.size() / 2);
    case Damage::kRandom: {
      std::mt19937 random(seed);
      std::string bytes(good.size(), '\0');
      for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
      return bytes;
    }
    case Damage::kFolder:
      return {};
    case Damage::kOneByte: {
      std::string bytes = good;
      EXPECT_LT(c.offset, bytes.size());
      EXPECT_NE(static_cast<uint8_t>(bytes[c.offset]), c.value) << "the byte must change";
      bytes[c.offset] = static_cast<char>(c.value);
      return bytes;
    }
  }
  return good;
}

// A program folder whose every file is linked from the game folder except the damaged one,
// which is written there afresh; the folder holding it is a real one, so the shared game
// folder is never written through a link.
std::string program_folder_with(const std::string& name, const std::string& file,
                                const std::string& bytes, bool folder_instead = false) {
  const fs::path relative(file);
  const std::string top = relative.begin()->string();
  const std::string folder = private_program_folder(name, {}, {top.c_str()});
  if (relative.has_parent_path()) {
    const fs::path own = fs::path(folder) / relative.parent_path();
    fs::create_directories(own);
    for (const fs::directory_entry& e :
         fs::directory_iterator(fs::path(KELVORO_GAME_DIR) / relative.parent_path()))
      if (e.path().filename() != relative.filename())
        fs::create_symlink(e.path(), own / e.path().filename());
  }
  if (folder_instead)
    fs::create_directory(fs::path(folder) / relative);
  else
    std::ofstream(fs::path(folder) / relative, std::ios::binary) << bytes;
  return folder;
}

std::string case_name(const DamageCase& c) {
  static const char* const kDamages[] = {"Empty", "Cut", "Random", "OneByte", "Folder"};
  static const char* const kOutcomes[] = {"Ends", "Named", "Used"};
  std::string name = std::string(c.file) + "_" + kDamages[static_cast<int>(c.damage)] + "_" +
                     kOutcomes[static_cast<int>(c.outcome)];
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << case_name(c);
}

std::string file_name(const char* file) {
  return fs::path(file).filename().string();
}

// A library cut just after the sign of a half-move, so its last line ends without a square.
size_t after_a_sign(const std::string& text) {
  return text.find('-', text.size() / 2) + 1;
}

int32_t le32_at(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

void keys_are_the_files(const std::string& bytes) {
  for (int i = 0; i < 165; ++i) {
    ASSERT_EQ(index_key_table[i], le32_at(bytes, 4 * i)) << i;
    ASSERT_EQ(lock_key_table[i], le32_at(bytes, 660 + 4 * i)) << i;
  }
}

void learning_table_is_the_files(const std::string& bytes) {
  for (int i : {0, 1, 65535, kLearningEntries - 1}) {
    EXPECT_EQ(learning_table[i].lock, static_cast<uint32_t>(le32_at(bytes, 8 * i))) << i;
    EXPECT_EQ(learning_table[i].value, static_cast<int16_t>(le32_at(bytes, 8 * i + 4) & 0xFFFF))
        << i;
  }
}

std::function<void(const std::string&)> table_refused(int table) {
  return [table](const std::string&) {
    EXPECT_FALSE(endgame_table_present(table));
    EXPECT_TRUE(endgame_table_present(table == kTableDod ? kTablePod : kTableDod));
  };
}

void parameters_stay_unread(const std::string&) {
  for (int t = 0; t < kManTables; ++t)
    for (int c = 0; c < kManTableCells; ++c) ASSERT_EQ(man_tables[t][c], 0) << t << " " << c;
}

void no_white_book(const std::string&) {
  const std::vector<std::string> lines = Form2->Liste_Ouvertures->Items().lines();
  for (const std::string& line : lines) EXPECT_EQ(line.find('#'), std::string::npos) << line;
}

// A message names its file as every reader does: by the file's name, without its folder.
void expect_named_alone(const std::string& text, const char* file) {
  EXPECT_EQ(text.find(program_folder()), std::string::npos) << text;
  const std::string parent = fs::path(file).parent_path().string();
  if (!parent.empty()) {
    EXPECT_EQ(text.find(parent + "/"), std::string::npos) << text;
    EXPECT_EQ(text.find(parent + "\\"), std::string::npos) << text;
  }
}

std::vector<DamageCase> damage_cases() {
  using enum Damage;
  using enum Outcome;
  std::vector<DamageCase> cases;
  // The files the program cannot do without: the keys, the 2D pieces, image set 1 and the
  // classic board.
  for (const char* file : {"hashkey33.dat", "Images1/1pba.BMP", "Images1/1cache.BMP",
                           "Images1/pv1_1.bmp", "Images1/dn1_32.bmp", "damier1.bmp"}) {
    cases.push_back(damaged(file, kEmpty, kEnds));
    cases.push_back(damaged(file, kCut, kEnds));
  }
  // Any 1,320 bytes whose lock keys differ and are not 0 are keys.
  cases.push_back(damaged("hashkey33.dat", kRandom, kUsed).checked_by(keys_are_the_files));
  cases.push_back(damaged("hashkey33.dat", kOneByte, kUsed)
                      .changing(4 * 40 + 1, 0x5A)
                      .checked_by(keys_are_the_files));
  for (const char* file :
       {"Images1/1pba.BMP", "Images1/1cache.BMP", "Images1/pv1_1.bmp", "damier1.bmp"}) {
    cases.push_back(damaged(file, kRandom, kEnds));
    cases.push_back(damaged(file, kOneByte, kUsed).changing(54 + 300, 0x11));  // a pixel
  }
  // A width that the rows do not fill.
  cases.push_back(damaged("Images1/1dna.bmp", kOneByte, kEnds).changing(18, 61));

  // The parameters: named, and the engine plays with parameters of zero.
  for (Damage d : {kEmpty, kCut, kRandom})
    cases.push_back(damaged("Parametres/defaut.par", d, kNamed).checked_by(parameters_stay_unread));
  cases.push_back(damaged("Parametres/defaut.par", kOneByte, kUsed)
                      .changing(33 + 5, 77)
                      .checked_by([](const std::string&) { EXPECT_EQ(man_tables[1][5], 77); }));
  cases.push_back(damaged("Parametres/defaut.par", kOneByte, kNamed)
                      .changing(kWhiteConditionsOffset, 40)
                      .checked_by(parameters_stay_unread));

  // The learning table: named and empty, or read as it stands.
  for (Damage d : {kEmpty, kCut})
    cases.push_back(damaged("lomb.dat", d, kNamed).checked_by([](const std::string&) {
      EXPECT_EQ(learning_table[0].lock, 0u);
    }));
  cases.push_back(damaged("lomb.dat", kRandom, kUsed).checked_by(learning_table_is_the_files));
  cases.push_back(
      damaged("lomb.dat", kOneByte, kUsed)
          .changing(8 * 1 + 4, 42)
          .checked_by([](const std::string&) { EXPECT_EQ(learning_table[1].value, 42); }));

  // The opening libraries: named; play goes on with the good lines.
  for (const char* file : {"ouvert_b.ouv", "ouvert_n.ouv"}) {
    cases.push_back(damaged(file, kEmpty, kNamed));
    cases.push_back(damaged(file, kCut, kNamed).cutting(after_a_sign));
    cases.push_back(damaged(file, kRandom, kNamed));
  }
  cases.push_back(
      damaged("ouvert_b.ouv", kOneByte, kNamed).changing(0, '#').checked_by(no_white_book));
  cases.push_back(damaged("ouvert_n.ouv", kOneByte, kUsed).changing(1, '2'));  // 21 to 22

  // Endgame tables: named once, and that material is searched.
  for (const auto& [file, table] :
       {std::pair{"dod.bib", kTableDod}, std::pair{"ppop.bib", kTablePpop},
        std::pair{"doppd.bib", kTableDoppd}}) {
    for (Damage d : {kEmpty, kCut, kRandom})
      cases.push_back(damaged(file, d, kNamed).checked_by(table_refused(table)));
    // A win in an even number of plies is no table's value.
    cases.push_back(
        damaged(file, kOneByte, kNamed).changing(700, 2).checked_by(table_refused(table)));
  }
  cases.push_back(
      damaged("pod.bib", kOneByte, kUsed).changing(700, 0x7F).checked_by([](const std::string&) {
        EXPECT_TRUE(endgame_table_present(kTablePod));
        EXPECT_EQ(endgame_value(kTablePod, 700), 127);
      }));

  // The last game: named once, and the new game of the start-up is played.
  for (Damage d : {kEmpty, kCut, kRandom})
    cases.push_back(damaged("last32.dam", d, kNamed).checked_by([](const std::string&) {
      EXPECT_EQ(game_ply, 0);
    }));
  cases.push_back(damaged("last32.dam", kOneByte, kNamed).changing(22441, 7));  // the side

  // Sounds: named, and silent.
  for (const char* file : {"son.wav", "gagne.wav", "Perdu.wav"})
    for (Damage d : {kEmpty, kCut, kRandom}) cases.push_back(damaged(file, d, kNamed));
  cases.push_back(damaged("son.wav", kOneByte, kUsed).changing(1000, 0x33));  // a sample

  // A scene's own pictures, met when its button is chosen: named, and the classic scene shows.
  for (const char* file : {"damier4.bmp", "Images4/pb4_17.bmp"}) {
    for (Damage d : {kEmpty, kCut, kRandom})
      cases.push_back(
          damaged(file, d, kNamed).on("SpeedButton15").checked_by([](const std::string&) {
            EXPECT_EQ(board_style, 1);
          }));
    cases.push_back(damaged(file, kOneByte, kUsed)
                        .on("SpeedButton15")
                        .changing(54 + 300, 0x11)
                        .checked_by([](const std::string&) { EXPECT_EQ(board_style, 4); }));
  }

  // The layout's own pictures: named, and their controls stay blank.
  for (const char* file :
       {"intro2d.bmp", "clock.bmp", "nav_back.bmp", "kelvoro_icon.bmp", "Images1/n48.Bmp"})
    for (Damage d : {kCut, kRandom}) cases.push_back(damaged(file, d, kNamed));
  cases.push_back(damaged("clock.bmp", kEmpty, kNamed));
  cases.push_back(damaged("intro2d.bmp", kOneByte, kUsed).changing(54 + 300, 0x11));

  // A folder in the place of a file is named as one, never read as an empty file.
  for (const char* file : {"hashkey33.dat", "Images1/1pba.BMP", "damier1.bmp"})
    cases.push_back(damaged(file, kFolder, kEnds));
  for (const char* file : {"Parametres/defaut.par", "lomb.dat", "ouvert_b.ouv", "ouvert_n.ouv",
                           "dod.bib", "last32.dam", "son.wav", "clock.bmp"})
    cases.push_back(damaged(file, kFolder, kNamed));
  cases.push_back(damaged("damier4.bmp", kFolder, kNamed).on("SpeedButton15"));
  return cases;
}

class StartupDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(StartupDamage, IsNamedOrUsed) {
  const DamageCase& c = GetParam();
  const std::string good = read_bytes(fs::path(KELVORO_GAME_DIR) / c.file);
  ASSERT_FALSE(good.empty()) << c.file;
  const std::string bytes = damaged_bytes(c, good, static_cast<unsigned>(good.size()));
  program_folder_with("startup_damage_" + case_name(c), c.file, bytes, c.damage == Damage::kFolder);
  // What a folder in a file's place is told as.
  const std::string as_a_folder =
      "Impossible d'ouvrir ce fichier : " + file_name(c.file) + " est un dossier";

  show_intro();
  auto* button = dynamic_cast<TControl*>(Form1->FindComponent(c.button));
  ASSERT_NE(button, nullptr);
  const std::vector<platform_test::ShownMessage>& shown = platform_test::shown_messages();

  if (c.outcome == Outcome::kEnds) {
    QTimer::singleShot(0, [button] { button->Click(); });
    EXPECT_EQ(QApplication::exec(), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(file_name(c.file)), std::string::npos) << shown[0].text;
    expect_named_alone(shown[0].text, c.file);
    if (c.damage == Damage::kFolder) {
      EXPECT_EQ(shown[0].text, as_a_folder);
    }
    EXPECT_EQ(shown[0].caption, "Erreur");
    EXPECT_EQ(Form1->Tag(), 0);  // the start-up never began
    return;
  }
  button->Click();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(game_loop_entered());
  if (c.outcome == Outcome::kNamed) {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(file_name(c.file)), std::string::npos) << shown[0].text;
    expect_named_alone(shown[0].text, c.file);
    if (c.damage == Damage::kFolder) {
      EXPECT_NE(shown[0].text.find(as_a_folder), std::string::npos) << shown[0].text;
    }
  } else {
    for (const auto& m : shown) ADD_FAILURE() << m.text;
  }
  if (c.check) {
    ASSERT_NO_FATAL_FAILURE(c.check(bytes));
  }
  if (c.damage == Damage::kRandom && c.outcome == Outcome::kNamed)
    Form1->client()->grab().save(QString::fromStdString(test_path("window.png")));
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupDamage, testing::ValuesIn(damage_cases()),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                           return case_name(info.param);
                         });

}  // namespace
