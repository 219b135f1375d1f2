// Names typed in "Changer les noms" with characters a game's name field cannot hold (its bytes
// are Windows-1252): each such character is kept as one '?', the letters the code page holds
// stay, and the captions, the panel opened again, the record, a saved game opened again and the
// text export all show the name as kept.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "base/text_encoding.h"
#include "platform/test_seams.h"
#include "support/file_bytes.h"
#include "support/game_loop_fixture.h"
#include "support/names_panel.h"
#include "support/program_folder.h"
#include "support/test_folder.h"
#include "support/user_saves.h"

namespace {

struct NameCase {
  const char* name;
  std::string white, black;            // as typed
  std::string white_kept, black_kept;  // as the game keeps them
};

void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

const NameCase kCases[] = {
    {"Cyrillic", "Иван Петров", "Наталья", "???? ??????", "???????"},
    {"Greek", "Σωκράτης", "Ξανθίππη Ω", "????????", "???????? ?"},
    // Four bytes of UTF-8, two halves in the edit: one character, one '?'.
    {"emoji", "Ana 🎲", "🐉 Drago 🐉", "Ana ?", "? Drago ?"},
    // Windows-1252 holds é, ë, Š, Œ, € and ß; not Ω, Ж, ł or 中.
    {"mixed with Latin letters the code page holds", "Zoë Ωmega €Ж", "Šárka Œuvre łß中",
     "Zoë ?mega €?", "Šárka Œuvre ?ß?"},
    // 19 characters, as many as the field holds.
    {"as long as the field", "Александр Сергеевич", "Łódź Kraków Gdańsk!", "????????? ?????????",
     "?ód? Kraków Gda?sk!"},
    // The field counts characters, not halves: nine dice go in after the name, the tenth stays
    // out; twenty dragons, nineteen go in.
    {"emoji up to the field's length", "Ana Maria 🎲🎲🎲🎲🎲🎲🎲🎲🎲🎲", "🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉🐉",
     "Ana Maria ?????????", "???????????????????"},
};

class NamesOutsideTheCodePage : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    start_quick_game();
    private_program_folder(test_folders::running_test_name(), {}, {"last32.dam"});
    platform_test::reset();
  }
  static TForm1& f() { return *Form1; }

  // header_end: what follows each name in the 3D header.
  static void expect_shown(const NameCase& c, const std::string& header_end,
                           const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(f().Nom_blanc->Caption(), c.white_kept);
    EXPECT_EQ(f().Nom_noir->Caption(), c.black_kept);
    EXPECT_EQ(f().B3D->Caption(), c.white_kept + header_end);
    EXPECT_EQ(f().N3D->Caption(), c.black_kept + header_end);
    EXPECT_EQ(player_name(white_name), c.white_kept);
    EXPECT_EQ(player_name(black_name), c.black_kept);
    EXPECT_EQ(player_name(game_history[game_ply].white_name), c.white_kept);
    EXPECT_EQ(player_name(game_history[game_ply].black_name), c.black_kept);
  }
};

TEST_P(NamesOutsideTheCodePage, AreKeptAsTheNameFieldHoldsThem) {
  const NameCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(change_names(c.white, c.black));
  EXPECT_FALSE(f().Joueurs->Visible());
  expect_shown(c, " : ", "after OK");
  // One byte a character in the field, a '?' where the code page has none.
  EXPECT_EQ(std::string(white_name), utf8_to_windows1252(c.white_kept));
  EXPECT_EQ(std::string(black_name), utf8_to_windows1252(c.black_kept));
  EXPECT_EQ(std::strlen(white_name), QString::fromStdString(c.white_kept).size());

  // The panel opened again offers the names as kept.
  f().Changerlesnoms1Click();
  EXPECT_EQ(f().Edit2->Text(), c.white_kept);
  EXPECT_EQ(f().Edit3->Text(), c.black_kept);
  f().Cancel_joueursClick();

  const std::string game = test_path("names.dam"), text = test_path("names.txt");
  user_saves::save_game(game);
  user_saves::export_text(text);
  EXPECT_EQ(read_bytes(text).rfind(c.white_kept + "-" + c.black_kept, 0), 0u) << read_bytes(text);
  ASSERT_NO_FATAL_FAILURE(change_names("Ana", "Bruno"));
  ASSERT_EQ(f().Nom_blanc->Caption(), "Ana");
  platform_test::answer_dialog(game);
  f().Ouvrir1->Click();
  ASSERT_TRUE(settle());
  // A game read shows the names alone in the 3D header.
  expect_shown(c, "", "the saved game opened again");
  save_window_grab("names_outside_the_code_page");
}

INSTANTIATE_TEST_SUITE_P(Names, NamesOutsideTheCodePage, ::testing::ValuesIn(kCases));

}  // namespace
