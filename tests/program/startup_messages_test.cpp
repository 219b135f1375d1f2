// The start-up's messages name a file by its name alone, as every reader of the program does:
// the box that ends the start names the file it cannot do without; any other file missing or
// unreadable, the layout's own pictures among them, is named once and play goes on without it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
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
    {"ScenePictureMissing",
     {"Images4/pb4_17.bmp"},
     {},
     false,
     {"Fichier introuvable : pb4_17.bmp"},
     "SpeedButton15"},
    {"KeyFileMissing", {"hashkey33.dat"}, {}, true, {"Fichier introuvable : hashkey33.dat"}},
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
