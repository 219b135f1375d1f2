/*
 * Drives the text import through the main form's menu, with stubbed dialogs and message boxes.
 * Each test plays or sets up a game, writes an export or crafted bytes to a file, and opens it
 * through Ouvrirunfichiertexte1. It then checks the record, the side to move, ListBox1 and the
 * name captions. Snapshot, shown_game and expect_same_game hold what the window shows, so that a
 * failed import can be shown to leave the current game as it was. When a file holds several games,
 * the choice waits on Panel2 and ListBox16 until OK or Cancel.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/text_export.h"
#include "files/text_import.h"
#include "engine/fen.h"
#include "record/game_record.h"
#include "support/file_bytes.h"
#include "support/game_loop_fixture.h"
#include "support/random_games.h"
#include "support/test_folder.h"
#include "text_game_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Snapshot {
  Board board;
  int ply, side;
  std::vector<std::string> lines;
  std::string white, black;
};

// The whole board is copied, but expect_same_game compares only elements 1 through kSquares, so
// element 0 never takes part.
Snapshot shown_game() {
  Snapshot s{};
  std::memcpy(s.board, shown_board, sizeof s.board);
  s.ply = game_ply;
  s.side = side_to_move;
  for (int i = 0; i < Form1->ListBox1->Items().Count(); ++i)
    s.lines.push_back(Form1->ListBox1->Items()[i]);
  s.white = Form1->Nom_blanc->Caption();
  s.black = Form1->Nom_noir->Caption();
  return s;
}

void expect_same_game(const Snapshot& a, const Snapshot& b) {
  EXPECT_EQ(std::memcmp(a.board + 1, b.board + 1, kSquares), 0);
  EXPECT_EQ(a.ply, b.ply);
  EXPECT_EQ(a.side, b.side);
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(a.white, b.white);
  EXPECT_EQ(a.black, b.black);
}

std::string output_file(const std::string& name) {
  return test_path(name);
}

// A played game exported as text under the given names.
std::string exported(int plies, unsigned seed, const std::string& white, const std::string& black,
                     int result) {
  // This leaves the played game in the global record. After several calls to exported, the record
  // holds only the last game, which is why the three-game test replays its second game afterwards.
  play_test_game(plies, seed);
  return game_export_text(white, black, result);
}

void import_file(const std::string& path) {
  // The dialog's answer has to be queued before the click. settle then lets the queued events run,
  // so the panel and any message are in place before the checks.
  platform_test::answer_dialog(path);
  Form1->Ouvrirunfichiertexte1->Click();
  settle();
}

class TextImportCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    start_quick_game();
    // The seams are reset after the quick game starts, so dialog and message counts in each test
    // start from zero.
    platform_test::reset();
    use_square_names(square_names_algebraic);
  }
  void TearDown() override {
    // A choice still waiting when import_choice holds 256 is cancelled, so that the next test does
    // not start with the list panel open.
    if (import_choice == 256) Form1->ListeCancelClick();
  }
};

TEST_F(TextImportCommands, ExportedGameComesBackThroughTheMenu) {
  TForm1& f = *Form1;
  // 23 half-moves end on White's alone: Black is to move after the import, and ListBox1 holds (23
  // + 1) / 2 = 12 lines.
  play_test_game(23, 7);  // ends with White's half-move alone
  f.Nom_blanc->SetCaption("Ana");
  f.Nom_noir->SetCaption("Bob");
  game_result = 3;
  rebuild_move_list();
  const int plies = game_ply;
  // Slots 0 through plies are kept to compare against what the import rebuilds.
  std::vector<HistorySnapshot> record(game_history, game_history + plies + 1);
  const std::string file = output_file("menu_export.txt");
  platform_test::answer_dialog(file);
  f.Crerunfichiertexte1->Click();

  // A fresh game is put on show and the move list is emptied, so that the checks after the import
  // cannot pass on the state the export left.
  f.remplir();
  f.ListBox1->Items().Clear();
  import_file(file);
  // The first dialog is the export's save and the second is the import's open; only the second is
  // checked.
  ASSERT_EQ(platform_test::shown_dialogs().size(), 2u);
  EXPECT_EQ(platform_test::shown_dialogs()[1].kind, "open");
  EXPECT_EQ(
      platform_test::shown_dialogs()[1].filter,
      "Fichiers texte (*.txt)|*.TXT|Fichiers doc (*.doc)|*.DOC|Fichiers Morvel (*.pdn)|*.PDN|");
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_FALSE(f.Panel2->Visible());
  ASSERT_EQ(game_ply, plies);
  for (int k = 1; k <= plies; ++k) {
    EXPECT_EQ(std::memcmp(game_history[k].squares, record[k].squares, 32), 0) << k;
    EXPECT_EQ(game_history[k].capture_count, record[k].capture_count) << k;
  }
  EXPECT_EQ(side_to_move, kBlack);
  EXPECT_EQ(final_side_to_move, kBlack);
  EXPECT_EQ(f.ListBox1->Items().Count(), (plies + 1) / 2);
  EXPECT_EQ(f.Nom_blanc->Caption(), "Ana");
  EXPECT_EQ(f.Nom_noir->Caption(), "Bob");
  EXPECT_EQ(f.B3D->Caption(), "Ana");
  EXPECT_EQ(player_name(game_history[0].white_name), "Ana");

  // The imported game goes on by clicks on the board.
  const int n = generate_root_moves(side_to_move);
  ASSERT_GT(n, 0);
  // The first generated move is played by clicking its from square and then its to square, each
  // click settled, to show that play continues from the imported position.
  const MoveRecord next = move_lists[1][0];
  click_square(next.from);
  settle();
  click_square(next.to);
  settle();
  EXPECT_GT(game_ply, plies);
}

TEST_F(TextImportCommands, SeveralGamesAreChosenOnTheListPanel) {
  TForm1& f = *Form1;
  // Each game is separated from the next by an extra CR LF, which gives an empty line between
  // them.
  const std::string text = exported(10, 1, "Ana", "Bob", 2) + "\r\n" +
                           exported(15, 2, "Cid", "Dan", 1) + "\r\n" +
                           exported(8, 3, "Eve", "Fay", 0);
  // The second game is replayed because the last call to exported left the third one in the
  // record.
  play_test_game(15, 2);
  std::vector<HistorySnapshot> second(game_history, game_history + game_ply + 1);
  const int second_plies = game_ply;
  const std::string file = output_file("three_games.txt");
  write_bytes(file, text);

  f.remplir();
  f.ListBox1->Items().Clear();
  f.Nom_blanc->SetCaption("Joueur");
  f.Nom_noir->SetCaption("Ordinateur");
  const Snapshot before = shown_game();
  import_file(file);
  ASSERT_TRUE(f.Panel2->Visible());
  ASSERT_EQ(f.ListBox16->Items().Count(), 3);
  // Each list entry is the game's number, padded to two characters, then a colon and White's name.
  EXPECT_EQ(f.ListBox16->Items()[0], " 1:Ana");
  EXPECT_EQ(f.ListBox16->Items()[2], " 3:Eve");
  f.ListBox16->SetItemIndex(1);
  save_window_grab("text_import_choice");

  // The choice is modal: a second import does not start while the list waits.
  f.Ouvrirunfichiertexte1->Click();
  settle();
  EXPECT_EQ(platform_test::shown_dialogs().size(), 1u);
  expect_same_game(shown_game(), before);

  // Cancel keeps the game.
  QTest::mouseClick(f.ListeCancel->widget(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(f.Panel2->Visible());
  // Cancelling sets import_choice to 255, unlike the 256 that TearDown looks for.
  EXPECT_EQ(import_choice, 255);
  expect_same_game(shown_game(), before);

  // OK without a line keeps it too.
  import_file(file);
  ASSERT_TRUE(f.Panel2->Visible());
  // An index of -1 means no line is chosen; OK then closes the panel and keeps the game, just as
  // Cancel does.
  f.ListBox16->SetItemIndex(-1);
  QTest::mouseClick(f.ListeOK->widget(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(f.Panel2->Visible());
  expect_same_game(shown_game(), before);

  // The second game, chosen.
  import_file(file);
  ASSERT_TRUE(f.Panel2->Visible());
  f.ListBox16->SetItemIndex(1);
  QTest::mouseClick(f.ListeOK->widget(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(f.Panel2->Visible());
  EXPECT_TRUE(platform_test::shown_messages().empty());
  EXPECT_EQ(f.Nom_blanc->Caption(), "Cid");
  EXPECT_EQ(f.Nom_noir->Caption(), "Dan");
  ASSERT_EQ(game_ply, second_plies);
  for (int k = 1; k <= second_plies; ++k)
    EXPECT_EQ(std::memcmp(game_history[k].squares, second[k].squares, 32), 0) << k;
  EXPECT_EQ(f.ListBox1->Items().Count(), (second_plies + 1) / 2);
}

TEST_F(TextImportCommands, AChosenGameWithoutAMoveKeepsTheGame) {
  TForm1& f = *Form1;
  // The second game has names and a bare " 1." with no move. It is listed, but choosing it only
  // brings up the message.
  const std::string text = exported(6, 1, "Ana", "Bob", 2) + "\r\nCid-Dan\r\n 1.\r\n";
  const std::string file = output_file("second_without_moves.txt");
  write_bytes(file, text);
  play_test_game(4, 9);
  f.Nom_blanc->SetCaption("Joueur");
  rebuild_move_list();
  const Snapshot before = shown_game();
  import_file(file);
  ASSERT_TRUE(f.Panel2->Visible());
  ASSERT_EQ(f.ListBox16->Items().Count(), 2);
  f.ListBox16->SetItemIndex(1);
  QTest::mouseClick(f.ListeOK->widget(), Qt::LeftButton);
  settle();
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  EXPECT_NE(platform_test::shown_messages()[0].text.find("ne contient aucun coup"),
            std::string::npos)
      << platform_test::shown_messages()[0].text;
  expect_same_game(shown_game(), before);
}

// plies also takes -2, for a file whose games are listed: the panel must show 50 of them and is
// then cancelled.
struct BadText {
  const char* name;
  std::string text;
  int plies;            // half-moves replayed, -1 when the game stays as it was
  std::string message;  // what the window says, after the file's name and " : "
};

TEST_F(TextImportCommands, BadFilesSayWhatIsWrongAndLoseNothingElse) {
  TForm1& f = *Form1;
  const std::string good = exported(12, 4, "Ana", "Bob", 2);
  // The offset points just past " 2.", at White's second half-move, the third overall. Replacing
  // five characters there assumes that half-move is written in five characters.
  const size_t third = good.find(" 2.") + 3;  // White's second half-move, the third
  std::string misread = good;
  misread.replace(third, 5, "h8-a1");
  // These first three characters of the third half-move are what truncated.txt keeps of it, and
  // they are what the message must quote.
  const std::string cut_third = good.substr(third, 3);
  std::string first_misread = good;
  first_misread.replace(good.find(" 1.") + 3, 5, "h8-a1");
  std::string many;
  // Gives 52 one-move games, named P0-Q through P51-Q and separated by empty lines: two more than
  // the list holds.
  for (int i = 0; i < 52; ++i) {
    many += 'P';
    many += std::to_string(i) + "-Q\r\nKelvoro101\r\n 1.c3-d4\r\n\r\n";
  }
  const std::string pdn =
      read_bytes(std::string(KELVORO_SOURCE_DIR) + "/tests/files/tournament.pdn");
  // Skips the CR LF CR LF before the first header that follows an empty line, so the text starts
  // at the second game's header.
  const std::string pdn_second = pdn.substr(pdn.find("\r\n\r\n[") + 4);
  const std::string reads =
      " L'import lit le format de « Créer un fichier texte » : les noms « Blanc-Noir » sur la "
      "première ligne de chaque partie, puis les coups numérotés.";
  const std::string kept = " La partie en cours est gardée.";
  const std::string brackets =
      " Il n'y lit ni variante entre parenthèses ni commentaire entre accolades.";
  const std::string head = "Ana-Bob\r\nKelvoro101\r\n";
  const std::string no_text =
      "Ce fichier n'est pas un texte que l'import sait lire : ";
  const std::string encodings = " ; l'import lit les textes en UTF-8 ou en Windows-1252.";
  std::string utf16 = "\xFF\xFE";
  // Two marker bytes, then each ASCII byte followed by a NUL: the layout the import must report as
  // UTF-16 rather than as binary.
  for (char c : head + " 1.c3-d4 f6-g5\r\n") utf16 += std::string{c, '\0'};
  const BadText cases[] = {
      {"misread.txt", misread, 2,
       "Demi-coup 3 illisible ou impossible, ligne 3 : \"h8-a1\". La partie est reprise "
       "jusqu'au demi-coup 2."},
      {"truncated.txt", good.substr(0, third + 3), 2,
       "Demi-coup 3 illisible ou impossible, ligne 3 : \"" + cut_third +
           "\". La partie est reprise jusqu'au demi-coup 2."},
      {"first_misread.txt", first_misread, -1,
       "Demi-coup 1 illisible ou impossible, ligne 3 : \"h8-a1\"." + kept},
      {"empty.txt", "", -1, "Ce fichier ne contient aucune partie."},
      {"many.txt", many, -2, "Ce fichier contient 52 parties : seules les 50 premières sont listées."},
      {"names_only.txt", "Ana-Bob\r\n", -1,
       "Aucune partie de ce fichier ne contient de coup : la partie en cours est gardée."},
      {"words.txt", "Quelques mots sans le moindre coup\r\n", -1,
       "Aucune partie de ce fichier ne contient de coup : la partie en cours est gardée."},
      {"unreadable.txt", "Ana-Bob\r\n 1.zz-yy\r\n", -1,
       "Demi-coup 1 illisible ou impossible, ligne 2 : \"zz-yy\"." + kept},
      {"marked_unreadable.txt", "Ana-Bob\r\nKelvoro101\r\n 1.zz-yy\r\n", -1,
       "Demi-coup 1 illisible ou impossible, ligne 3 : \"zz-yy\"." + kept},
      {"two_without.txt", "Ana-Bob\r\n 1.\r\n\r\nCid-Dan\r\n", -1,
       "Aucune partie de ce fichier ne contient de coup : la partie en cours est gardée."},
      {"start.txt", "Ana-Bob\r\nKelvoro101\r\nW:Wa1,a1:Bb8\r\n 1.a1-b2\r\n", -1,
       "Position de départ illisible : « W:Wa1,a1:Bb8 »." + kept},
      {"tournament.pdn", pdn, -1,
       "Ce fichier n'est pas lu : sa ligne 1 est un en-tête PDN, « [Event \"Tournoi d'essai\"] "
       "», à la place des noms des joueurs." + reads + kept},
      {"moves.pdn", pdn.substr(pdn.find("1. c3-d4")), -1,
       "Ce fichier n'est pas lu : sa ligne 1 tient des coups, « 1. c3-d4 f6-g5 2. b2-c3 g7-f6 3. "
       "c1-b2 b… », à la place des noms des joueurs." + reads + kept},
      {"set_up.pdn", pdn_second, -1,
       "Ce fichier n'est pas lu : sa ligne 5 commence une partie à partir d'une position posée, "
       "« [SetUp \"1\"] »." + reads +
           " Une partie à partir d'une position posée y donne sa position sur la ligne qui suit "
           "« Kelvoro101 », sous la forme « W:W…:B… »." + kept},
      {"variation.txt", head + " 1.g3-h4 b6-c5  (2.c3-b4 a7-b6)  2.e3-d4 c5xe3\r\n", -1,
       "Ce fichier n'est pas lu : sa ligne 3 tient une variante entre parenthèses, « 1.g3-h4 "
       "b6-c5  (2.c3-b4 a7-b6)  2.e3-d4 … »." + reads + brackets + kept},
      {"nested.txt", good + "\r\n" + head + " 1.g3-h4 b6-c5  (2.c3-b4 (2.c3-d4) a7-b6)\r\n", -1,
       "Ce fichier n'est pas lu : sa ligne 8 tient une variante entre parenthèses, « 1.g3-h4 "
       "b6-c5  (2.c3-b4 (2.c3-d4) a7-b6) »." + reads + brackets + kept},
      {"comment.txt", head + " 1.g3-h4 b6-c5\r\n {bien} 2.e3-d4 c5xe3\r\n", -1,
       "Ce fichier n'est pas lu : sa ligne 4 tient un commentaire entre accolades, « {bien} "
       "2.e3-d4 c5xe3 »." + reads + brackets + kept},
      {"comment_move.txt", head + " 1.g3-h4 b6-c5 {2.c3-b4 !}\r\n 2.e3-d4 c5xe3\r\n", -1,
       "Ce fichier n'est pas lu : sa ligne 3 tient un commentaire entre accolades, « 1.g3-h4 "
       "b6-c5 {2.c3-b4 !} »." + reads + brackets + kept},
      {"unclosed.txt", head + " 1.g3-h4 b6-c5 (2.c3-b4\r\n 2.e3-d4 c5xe3\r\n", -1,
       "Ce fichier n'est pas lu : sa ligne 3 ouvre une parenthèse que la partie ne referme pas, "
       "« 1.g3-h4 b6-c5 (2.c3-b4 »." + reads + brackets + kept},
      {"binary.dat", "Ana-Bob\r\n\x89PNG\r\n" + std::string(3, '\0') + "\x01 1.c3-d4\r\n", -1,
       no_text + "il tient des octets nuls, comme un fichier binaire" + encodings + reads + kept},
      {"utf16.txt", utf16, -1, no_text + "il est écrit en UTF-16" + encodings + reads + kept},
      {"control.pdn", "[Event \"a\x01" "b\x1B[1m\"]\r\n1. c3-d4\r\n", -1,
       "Ce fichier n'est pas lu : sa ligne 1 est un en-tête PDN, « [Event \"a?b?[1m\"] », à la "
       "place des noms des joueurs." + reads + kept},
      {"x<b>bold.txt", "", -1, "Ce fichier ne contient aucune partie."},
      {"both.txt", good + "\r\n" + pdn, -1,
       "Ce fichier n'est pas lu : sa ligne 6 est un en-tête PDN, « [Event \"Tournoi d'essai\"] "
       "», à la place des noms des joueurs." + reads + kept},
  };
  // Every case starts from the same state: seams reset, a 4-half-move game, and White's caption
  // "Joueur". A kept game is thus told apart from an imported "Ana".
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.name);
    platform_test::reset();
    play_test_game(4, 9);
    f.Nom_blanc->SetCaption("Joueur");
    rebuild_move_list();
    const Snapshot before = shown_game();
    const std::string file = output_file(c.name);
    fs::remove(file);
    write_bytes(file, c.text);
    import_file(file);
    ASSERT_EQ(platform_test::shown_messages().size(), 1u);
    EXPECT_EQ(platform_test::shown_messages()[0].text, std::string(c.name) + " : " + c.message);
    if (c.plies == -1) {
      expect_same_game(shown_game(), before);
      EXPECT_FALSE(f.Panel2->Visible());
    } else if (c.plies == -2) {
      EXPECT_TRUE(f.Panel2->Visible());
      EXPECT_EQ(f.ListBox16->Items().Count(), 50);
      f.ListeCancelClick();
      expect_same_game(shown_game(), before);
    } else {
      EXPECT_EQ(game_ply, c.plies);
      EXPECT_EQ(side_to_move, kWhite);
      EXPECT_EQ(f.ListBox1->Items().Count(), 1);
      EXPECT_EQ(f.Nom_blanc->Caption(), "Ana");
    }
  }
}

TEST_F(TextImportCommands, AMissingFileIsNamedInTheErrorBox) {
  play_test_game(4, 9);
  rebuild_move_list();
  const Snapshot before = shown_game();
  const std::string file = output_file("missing.txt");
  fs::remove(file);
  import_file(file);
  ASSERT_EQ(platform_test::shown_messages().size(), 1u);
  // The box names the file as missing.txt although the dialog answered the full test path.
  EXPECT_EQ(platform_test::shown_messages()[0].text, "Fichier introuvable : missing.txt");
  expect_same_game(shown_game(), before);
}

// A game played from a position of the set-up panel, Black to move, saved through the menu and
// read back: the start line, the position and the half-moves.
TEST_F(TextImportCommands, ASetUpGameComesBackThroughTheMenu) {
  TForm1& f = *Form1;
  // Squares are given by number, with Black to move. The exported start line begins with the side
  // to move, then lists White's pieces and then Black's, with kings marked K.
  set_position({{29, kWhiteKing}, {22, kWhiteMan}, {23, kWhiteMan}, {24, kWhiteMan},
                {9, kBlackMan}, {10, kBlackMan}, {3, kBlackMan}, {12, kBlackMan}},
               kBlack);
  ListLines scratch;
  // At most 15 half-moves are played, with the choice favouring captures. At least 4 are required
  // so the record has something to compare.
  play_chosen_moves(15, scratch, CaptureSeekingChoice(5));
  ASSERT_GE(game_ply, 4);
  rebuild_move_list();
  f.Nom_blanc->SetCaption("Ana");
  f.Nom_noir->SetCaption("Bob");
  game_result = 3;
  const std::vector<std::string> played = record_halves();
  const int plies = game_ply;
  const uint8_t side = side_to_move;
  const std::string file = output_file("set_up_export.txt");
  platform_test::answer_dialog(file);
  f.Crerunfichiertexte1->Click();
  const std::string text = read_bytes(file);
  EXPECT_EQ(text.find("Ana-Bob \r\nKelvoro101\r\nB:WKa1,g3,e3,c3:Bh6,d6,b6,f8\r\n 1."), 0u)
      << text;

  f.remplir();
  f.ListBox1->Items().Clear();
  import_file(file);
  EXPECT_TRUE(platform_test::shown_messages().empty());
  ASSERT_EQ(game_ply, plies);
  EXPECT_EQ(record_halves(), played);
  EXPECT_EQ(side_to_move, side);
  EXPECT_EQ(final_side_to_move, side);
  // After the import, the shown board and search_board must hold the same position.
  EXPECT_EQ(std::memcmp(shown_board, search_board, sizeof(Board)), 0);
  EXPECT_EQ(f.ListBox1->Items().Count(), (plies + 1) / 2);
  EXPECT_EQ(f.Nom_blanc->Caption(), "Ana");
  save_window_grab("text_import_set_up");
}

// Positions of the set-up panel exported before their first half-move, either side to move, one
// whose side to move has no move, come back through the menu as themselves.
// A game exported before its first half-move comes back as its start: a set-up position with its
// side to move, or a new game (no start line) under its names.
TEST_F(TextImportCommands, APositionExportedBeforeItsFirstHalfMoveComesBackThroughTheMenu) {
  TForm1& f = *Form1;
  const struct {
    const char* what;
    // An empty list stands for a new game, set up by remplir. Its export carries no start line.
    std::initializer_list<std::pair<int, uint8_t>> pieces;  // none: the new game
    int side;
    std::string start_line;
  } cases[] = {
      {"A new game", {}, kWhite, ""},
      {"White to move", {{29, kWhiteKing}, {22, kWhiteMan}, {9, kBlackMan}, {3, kBlackKing}},
       kWhite, "W:WKa1,c3:Bb6,Kf8"},
      {"Black to move", {{29, kWhiteKing}, {22, kWhiteMan}, {9, kBlackMan}, {3, kBlackKing}},
       kBlack, "B:WKa1,c3:Bb6,Kf8"},
      // White's man on h2 is held by g3 and f4.
      {"White without a move", {{28, kWhiteMan}, {24, kBlackMan}, {19, kBlackMan}}, kWhite,
       "W:Wh2:Bg3,f4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform_test::reset();
    if (c.pieces.size() == 0)
      f.remplir();
    else
      set_position(c.pieces, c.side);
    rebuild_move_list();
    f.Nom_blanc->SetCaption("Ana");
    f.Nom_noir->SetCaption("Bob");
    game_result = 3;
    Board position;
    std::memcpy(position, shown_board, sizeof position);
    const std::string file = output_file("set_up_position.txt");
    fs::remove(file);
    platform_test::answer_dialog(file);
    f.Crerunfichiertexte1->Click();
    settle();
    EXPECT_EQ(read_bytes(file), "Ana-Bob \r\nKelvoro101\r\n" +
                                    (c.start_line.empty() ? "" : c.start_line + "\r\n"));

    // A different game and caption are put on show, so that the import must replace them to pass.
    play_test_game(6, 3);
    f.Nom_blanc->SetCaption("Joueur");
    rebuild_move_list();
    import_file(file);
    // The first message is streamed only when the expectation fails, which is exactly when there
    // is at least one message to read.
    EXPECT_TRUE(platform_test::shown_messages().empty())
        << platform_test::shown_messages()[0].text;
    EXPECT_EQ(game_ply, 0);
    EXPECT_EQ(game_length, 0);
    EXPECT_EQ(side_to_move, c.side);
    EXPECT_EQ(final_side_to_move, c.side);
    EXPECT_EQ(std::memcmp(shown_board + 1, position + 1, kSquares), 0);
    // The record's slot 0 is compared with the board from element 1, so its squares line up with
    // board elements 1 through kSquares.
    EXPECT_EQ(std::memcmp(game_history[0].squares, position + 1, kSquares), 0);
    EXPECT_EQ(f.ListBox1->Items().Count(), 0);
    EXPECT_EQ(f.Nom_blanc->Caption(), "Ana");
    EXPECT_EQ(f.Nom_noir->Caption(), "Bob");
    // The window is saved only for White without a move, the only case with three pieces.
    if (c.side == kWhite && c.pieces.size() == 3) save_window_grab("text_import_no_move");
  }
}

// The export of a short game under names that look like a tag pair or like moves comes back.
TEST_F(TextImportCommands, NamesLikeTagsOrMovesComeBackThroughTheMenu) {
  TForm1& f = *Form1;
  for (const auto& [white, black] : std::vector<std::pair<std::string, std::string>>{
           {"[FR] Ana", "Bob"}, {"c3", "d4"}, {"1", "2"}, {"1.Ana", "Bob"}}) {
    SCOPED_TRACE(white + " - " + black);
    platform_test::reset();
    play_test_game(9, 2);
    std::vector<HistorySnapshot> record(game_history, game_history + game_ply + 1);
    const int plies = game_ply;
    f.Nom_blanc->SetCaption(white);
    f.Nom_noir->SetCaption(black);
    game_result = 2;
    rebuild_move_list();
    const std::string file = output_file("named.txt");
    fs::remove(file);
    platform_test::answer_dialog(file);
    f.Crerunfichiertexte1->Click();
    settle();
    f.remplir();
    f.ListBox1->Items().Clear();
    import_file(file);
    EXPECT_TRUE(platform_test::shown_messages().empty())
        << platform_test::shown_messages()[0].text;
    ASSERT_EQ(game_ply, plies);
    for (int k = 1; k <= plies; ++k)
      EXPECT_EQ(std::memcmp(game_history[k].squares, record[k].squares, 32), 0) << k;
    EXPECT_EQ(f.Nom_blanc->Caption(), white);
    EXPECT_EQ(f.Nom_noir->Caption(), black);
  }
}

}  // namespace
