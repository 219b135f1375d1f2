// The start-up's messages name a file by its name alone, as every reader of the program does:
// the box that ends the start names the file it cannot do without; any other file missing or
// unreadable, the layout's own pictures among them, is named once and play goes on without it.
// Past the first few, the others are counted: "(et 1 autre)", "(et 2 autres)".
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/game_loop_fixture.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

struct MessageCase {
  const char* name;
  std::vector<const char*> missing;  // below the program folder
  std::vector<const char*> emptied;
  bool ends = false;  // the start-up's box, then exit code 1
  std::vector<std::string> shown;
  const char* button = "SpeedButton6";
  std::vector<std::pair<const char*, const char*>> written = {};  // file, bytes
};

void PrintTo(const MessageCase& c, std::ostream* out) {
  *out << c.name;
}

const MessageCase kCases[] = {
    {"LayoutPicturesMissing",
     {"intro2d.bmp", "clock.bmp", "nav_back.bmp", "kelvoro_icon.bmp", "Images1/n48.Bmp"},
     {},
     false,
     {"Fichier introuvable : intro2d.bmp\nFichier introuvable : nav_back.bmp\n"
      "Fichier introuvable : clock.bmp\nFichier introuvable : kelvoro_icon.bmp\n"
      "Fichier introuvable : n48.Bmp"}},
    {"SixLayoutPicturesMissing",
     {"intro1.bmp", "intro2.bmp", "intro3.bmp", "intro4.bmp", "intro5.bmp", "intro6.bmp"},
     {},
     false,
     {"Fichier introuvable : intro1.bmp\nFichier introuvable : intro2.bmp\n"
      "Fichier introuvable : intro3.bmp\nFichier introuvable : intro4.bmp\n"
      "Fichier introuvable : intro5.bmp\n(et 1 autre)"}},
    {"SevenLayoutPicturesMissing",
     {"intro1.bmp", "intro2.bmp", "intro3.bmp", "intro4.bmp", "intro5.bmp", "intro6.bmp",
      "intro7.bmp"},
     {},
     false,
     {"Fichier introuvable : intro1.bmp\nFichier introuvable : intro2.bmp\n"
      "Fichier introuvable : intro3.bmp\nFichier introuvable : intro4.bmp\n"
      "Fichier introuvable : intro5.bmp\n(et 2 autres)"}},
    {"LayoutPictureUnreadable", {}, {"clock.bmp"}, false, {"Image illisible : clock.bmp"}},
    {"LayoutPicturesOfThePalette",
     {"Images1/v48.Bmp"},
     {"Images1/bd48.Bmp"},
     false,
     {"Image illisible : bd48.Bmp\nFichier introuvable : v48.Bmp"}},
    {"SoundMissing", {"son.wav"}, {}, false, {"Fichier introuvable : son.wav"}},
    {"SoundUnreadable", {}, {"gagne.wav"}, false, {"Son illisible : gagne.wav"}},
    {"LibraryMissing", {"ouvert_n.ouv"}, {}, false, {"Fichier introuvable : ouvert_n.ouv"}},
    {"LibraryEmpty",
     {},
     {"ouvert_b.ouv"},
     false,
     {"Bibliothèque d'ouvertures endommagée : ouvert_b.ouv, aucune ligne d'ouverture"}},
    {"LibraryLinesBad",
     {},
     {},
     false,
     {"Bibliothèque d'ouvertures endommagée : ouvert_b.ouv, ligne 2 (Ouverture incorrecte, "
      "coup 1 : « xx ») ignorée (et 1 autre)"},
     "SpeedButton6",
     {{"ouvert_b.ouv", "21-17 \r\nxx\r\n22-18 \r\nyy\r\n"}}},
    {"LibraryLinesManyBad",
     {},
     {},
     false,
     {"Bibliothèque d'ouvertures endommagée : ouvert_b.ouv, ligne 1 (Ouverture incorrecte, "
      "coup 1 : « xx ») ignorée (et 2 autres)"},
     "SpeedButton6",
     {{"ouvert_b.ouv", "xx\r\n21-17 \r\nyy\r\nzz\r\n"}}},
    {"ScenePictureMissing",
     {"Images4/pb4_17.bmp"},
     {},
     false,
     {"Fichier introuvable : pb4_17.bmp"},
     "SpeedButton15"},
    {"KeyFileMissing", {"hashkey33.dat"}, {}, true, {"Fichier introuvable : hashkey33.dat"}},
    {"KeyFileAndAPieceMissing",
     {"hashkey33.dat", "Images1/1pba.BMP"},
     {},
     true,
     {"Fichier introuvable : hashkey33.dat (et 1 autre)"}},
    {"KeyFileAndTwoPiecesMissing",
     {"hashkey33.dat", "Images1/1pba.BMP", "Images1/1pna.bmp"},
     {},
     true,
     {"Fichier introuvable : hashkey33.dat (et 2 autres)"}},
    {"TwoDimensionalPieceMissing",
     {"Images1/1pba.BMP"},
     {},
     true,
     {"Fichier introuvable : 1pba.BMP"}},
    {"ClassicBoardUnreadable", {}, {"damier1.bmp"}, true, {"Image illisible : damier1.bmp"}},
};

class StartupMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(StartupMessages, NameTheFileAlone) {
  const MessageCase& c = GetParam();
  // The folder's files are links to the game folder's: a link removed or replaced leaves the
  // game folder as it is.
  const fs::path folder = private_program_folder(c.name, {});
  for (const char* file : c.missing) ASSERT_TRUE(fs::remove(folder / file)) << file;
  for (const char* file : c.emptied) {
    ASSERT_TRUE(fs::remove(folder / file)) << file;
    std::ofstream(folder / file, std::ios::binary);
  }
  for (const auto& [file, bytes] : c.written) {
    ASSERT_TRUE(fs::remove(folder / file)) << file;
    std::ofstream(folder / file, std::ios::binary) << bytes;
  }

  show_intro();
  auto* button = dynamic_cast<TControl*>(Form1->FindComponent(c.button));
  ASSERT_NE(button, nullptr);
  if (c.ends) {
    QTimer::singleShot(0, [button] { button->Click(); });
    EXPECT_EQ(QApplication::exec(), 1);
  } else {
    button->Click();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(game_loop_entered());
  }
  std::vector<std::string> shown;
  for (const auto& m : platform_test::shown_messages()) {
    shown.push_back(m.text);
    EXPECT_EQ(m.caption, "Erreur");
    EXPECT_EQ(m.text.find(folder.string()), std::string::npos) << m.text;
  }
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupMessages, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MessageCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
