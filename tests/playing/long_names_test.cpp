// Player names longer than the panels: the register and the name edits take at most what a
// game's name field holds, so a name shown is the name saved; a longer name of an old register
// still loads and plays, and every panel that shows a name shows it on one line, clear of the
// pictures beside it, cut with "…", with the rating change of a match still readable.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/test_seams.h"
#include "players/player_register.h"
#include "playing/game_end.h"
#include "playing/new_game_dialog.h"
#include "support/file_bytes.h"
#include "support/game_loop_fixture.h"
#include "support/names_panel.h"
#include "support/test_folder.h"
#include "support/user_saves.h"

namespace {

// 74 characters, as an old register may hold.
const std::string kLongName =
    "Jean-Baptiste Alexandre de la Tour d'Auvergne-Lauraguais, dit le Magnifique";

void write_register(const std::string& folder) {
  std::ofstream(folder + "/joueurs.dat", std::ios::binary) << "Kelvoro\r\n" << kLongName << "\r\n";
  std::ofstream(folder + "/points.dat", std::ios::binary) << "2050\r\n1800\r\n";
}

class LongNames : public ::testing::Test {
 protected:
  void SetUp() override {
    start_quick_game();
    folder_ = private_program_folder(test_folders::running_test_name(), {},
                                     {"joueurs.dat", "points.dat", "last32.dam"});
    write_register(folder_);
    platform_test::reset();
  }
  static TForm1& f() { return *Form1; }

  // A rated match of the register's long-named player, White, against the computer.
  static void start_the_match() {
    f().Nouveau2Click();
    ASSERT_EQ(f().ListBox9->Items().Count(), 2);
    EXPECT_EQ(f().ListBox9->Items()[1], kLongName);
    f().Ombrelix_noir1->SetChecked(true);
    f().ListBox9->SetItemIndex(1);
    f().ListBox9Click();
    f().BitBtn16->Click();
    settle();
    ASSERT_EQ(match_state, 1);
  }

  std::string folder_;
};

// The rectangle of the pixels of a grab that differ from its background colour at (1, h / 2).
QRect ink_of(const QImage& image) {
  const QRgb background = image.pixel(1, image.height() / 2);
  QRect ink;
  for (int y = 2; y < image.height() - 2; ++y)
    for (int x = 2; x < image.width() - 2; ++x)
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The 2D clock panel shows the name on one line inside its bevel, clear of the clock and the
// piece pictures, whole when it fits the panel and else cut with "…" at the panel's width.
void expect_clock_name_fits(TLabel* name, TPanel* panel, TImage* clock, TImage* piece) {
  SCOPED_TRACE(name->Name());
  auto* label = static_cast<QLabel*>(name->widget());
  const QRect box = label->geometry();
  EXPECT_TRUE(panel->widget()->rect().adjusted(1, 1, -1, -1).contains(box));
  EXPECT_FALSE(box.intersects(piece->widget()->geometry()));
  EXPECT_FALSE(box.intersects(clock->widget()->geometry()));
  const QFontMetrics metrics = label->fontMetrics();
  const int room = panel->widget()->width() - 8 - box.left();
  EXPECT_LE(metrics.horizontalAdvance(label->text()), room) << label->text().toStdString();
  EXPECT_LE(box.height(), 2 * metrics.height());
  const QString whole = QString::fromStdString(name->Caption());
  if (metrics.horizontalAdvance(whole) <= room) {
    EXPECT_EQ(label->text(), whole);
  } else {
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    EXPECT_TRUE(whole.startsWith(label->text().chopped(1)));
  }
}

// The 3D header shows each name on one line, ending left of its piece count.
void expect_header_names_fit(const std::string& grab) {
  TForm1& f = *Form1;
  f.Damier3D1->Click();
  settle();
  for (TPanel* names : {f.B3D, f.N3D}) {
    SCOPED_TRACE(names->Name());
    TControl* count = names == f.B3D ? static_cast<TControl*>(f.Nbb3d) : f.Nbn3d;
    count->Hide();
    const QRect ink = ink_of(names->widget()->grab().toImage());
    count->Show();
    ASSERT_FALSE(ink.isNull());
    EXPECT_LT(ink.right(), count->Left());
    EXPECT_LE(ink.height(), QFontMetrics(names->widget()->font()).height());
  }
  f.Panel10->widget()->grab().save(QString::fromStdString(test_path(grab)));
  f.Damier2D1Click();
  settle();
}

void expect_clock_names_fit(const std::string& grab) {
  TForm1& f = *Form1;
  expect_clock_name_fits(f.Nom_blanc, f.Panel7, f.Image2, f.Image3);
  expect_clock_name_fits(f.Nom_noir, f.Panel6, f.Image1, f.Image4);
  f.Panel7->widget()->grab().save(QString::fromStdString(test_path(grab)));
}

TEST_F(LongNames, ChangedNamesComeBackFromTheGameFileAsShown) {
  // 29 and 30 characters; accents count one each, as in the game's name field.
  const std::string white = "Maximilian Alexander Schmidtz";
  const std::string black = "Éloïse Gaëlle Zoé de Montaigne";
  const std::string white_kept = "Maximilian Alexande", black_kept = "Éloïse Gaëlle Zoé d";
  ASSERT_NO_FATAL_FAILURE(change_names(white, black));
  EXPECT_FALSE(f().Joueurs->Visible());
  EXPECT_EQ(f().Edit2->Text(), white_kept);
  EXPECT_EQ(f().Edit3->Text(), black_kept);
  EXPECT_EQ(f().Nom_blanc->Caption(), white_kept);
  EXPECT_EQ(f().Nom_noir->Caption(), black_kept);
  EXPECT_EQ(f().B3D->Caption(), white_kept + " : ");
  EXPECT_EQ(f().N3D->Caption(), black_kept + " : ");
  EXPECT_EQ(player_name(game_history[game_ply].white_name), white_kept);

  const std::string game = test_path("names.dam"), text = test_path("names.txt");
  user_saves::save_game(game);
  user_saves::export_text(text);
  EXPECT_EQ(read_bytes(text).rfind(white_kept + "-" + black_kept, 0), 0u) << read_bytes(text);
  ASSERT_NO_FATAL_FAILURE(change_names("Ana", "Bruno"));
  ASSERT_EQ(f().Nom_blanc->Caption(), "Ana");
  platform_test::answer_dialog(game);
  f().Ouvrir1->Click();
  settle();
  EXPECT_EQ(f().Nom_blanc->Caption(), white_kept);
  EXPECT_EQ(f().Nom_noir->Caption(), black_kept);
  EXPECT_EQ(player_name(white_name), white_kept);
  EXPECT_EQ(player_name(black_name), black_kept);
}

TEST_F(LongNames, ANineteenCharacterNameTooWideIsCutInEveryPanel) {
  // As many characters as the field holds, wider than any panel's room.
  const std::string wide = "WWWWWWWWWWWWWWWWWWW";
  ASSERT_NO_FATAL_FAILURE(change_names(wide, "Alexandre Konstantinovich"));
  EXPECT_EQ(f().Nom_blanc->Caption(), wide);
  EXPECT_EQ(f().Nom_noir->Caption(), "Alexandre Konstanti");
  EXPECT_GT(f().Nom_blanc->TextWidth(wide), f().Panel7->widget()->width() - 8 - 84);
  expect_clock_names_fit("wide_name_2d.png");
  expect_header_names_fit("wide_name_3d.png");
  EXPECT_EQ(player_name(white_name), wide);
}

TEST_F(LongNames, TheNewPlayerDialogTakesWhatTheNameFieldHolds) {
  f().Match21Click();
  f().Joueur->SetText(kLongName);
  EXPECT_EQ(f().Joueur->Text(), kLongName.substr(0, kMaxPlayerNameLength));
  f().BitBtn22->Click();
  EXPECT_FALSE(f().Nouveau_joueur->Visible());
  PlayerRegister reg(folder_);
  std::string error;
  ASSERT_TRUE(reg.load(&error)) << error;
  ASSERT_EQ(reg.size(), 3);
  EXPECT_EQ(reg.lines()[2].name, kLongName.substr(0, kMaxPlayerNameLength));

  // The register itself refuses a longer name and keeps its files; accents count one each.
  EXPECT_FALSE(reg.add_player("Ana-Maria Ferreira dos Santos", 1700, &error));
  EXPECT_NE(error.find("19"), std::string::npos) << error;
  EXPECT_TRUE(reg.add_player("Éloïse Gaëlle Zoé à", 1700, &error)) << error;  // 19 characters
  ASSERT_TRUE(reg.load(&error));
  EXPECT_EQ(reg.size(), 4);
}

TEST_F(LongNames, EveryNamePanelShowsALongNameOnOneLineInsideIt) {
  ASSERT_NO_FATAL_FAILURE(start_the_match());
  // The record holds the first 19 characters; the caption keeps the whole name.
  EXPECT_EQ(player_name(white_name), kLongName.substr(0, kMaxPlayerNameLength));
  EXPECT_EQ(f().Nom_blanc->Caption(), kLongName);

  // 2D: the label ends in "…" inside its clock panel; 3D: one line left of the piece count,
  // for both the long name and the computer's.
  auto* label = static_cast<QLabel*>(f().Nom_blanc->widget());
  EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
  expect_clock_names_fit("long_names_2d.png");
  expect_header_names_fit("long_names_3d.png");
}

TEST_F(LongNames, TheRatingChangeAfterResigningStaysReadableInEveryLanguage) {
  void (TForm1::*languages[])() = {&TForm1::Franais1Click,    &TForm1::English1Click,
                                   &TForm1::Nederlands1Click, &TForm1::Portugues1Click,
                                   &TForm1::Espanol1Click,    &TForm1::Italiano1Click};
  int index = 0;
  for (auto language : languages) {
    SCOPED_TRACE(index);
    (f().*language)();
    write_register(folder_);  // each match starts from 1800 against 2050
    ASSERT_NO_FATAL_FAILURE(start_the_match());
    f().Abandon1->Click();
    settle();
    ASSERT_TRUE(f().fin_de_parties->Visible());
    const std::string white = f().Resultat_blanc->Caption();
    const std::string ending = " passe de 1800 à 1789";
    ASSERT_GE(white.size(), ending.size());
    EXPECT_EQ(white.substr(white.size() - ending.size()), ending) << white;
    EXPECT_EQ(white.rfind("Jean-Baptiste", 0), 0u) << white;
    EXPECT_NE(white.find("…"), std::string::npos) << white;
    for (TLabel* line : {f().Resultat_blanc, f().Resultat_noir})
      EXPECT_TRUE(f().Resultat->widget()->rect().contains(line->widget()->geometry()))
          << line->Caption();
    EXPECT_EQ(f().Resultat_noir->Caption(), "Kelvoro passe de 2050 à 2061");
    f().fin_de_parties->widget()->grab().save(
        QString::fromStdString(test_path("resigned_long_name_" + std::to_string(index) + ".png")));
    f().BitBtn13->Click();
    settle();
    ++index;
  }
  f().Franais1Click();
}

}  // namespace
