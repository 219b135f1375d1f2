/*
 * Runs the new-game dialog and the player-register panels of the main window: adding and deleting
 * registered players, filling the dialog's lists from the register, editing the names on show and
 * starting the three kinds of game. Each register operation builds a fresh PlayerRegister over the
 * program folder, so a list shows the file as it was read at that moment. The delete panel keeps
 * the lines it shows in lines_shown_for_deletion, so a deletion can check that the register still
 * holds that player on that line. A game start raises stop_search and queues its body with the
 * game loop, which runs it and then requests a pass.
 */
#include "playing/new_game_dialog.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/board.h"
#include "engine/think.h"
#include "game_state/game_state.h"
#include "platform/files.h"
#include "players/player_register.h"
#include "playing/game_end.h"
#include "playing/game_loop.h"
#include "playing/game_options.h"
#include "record/game_record.h"
#include "windows/error_box.h"
#include "windows/main_form.h"

namespace {

// Writes both names into the game's name fields and into the 2D and 3D name captions, the 3D ones
// followed by " : "; Form1 must exist, since it is dereferenced.
void show_names(const std::string& white, const std::string& black) {
  TForm1& f = *Form1;
  set_player_name(white_name, white);
  set_player_name(black_name, black);
  f.Nom_blanc->SetCaption(white);
  f.Nom_noir->SetCaption(black);
  f.B3D->SetCaption(white + " : ");
  f.N3D->SetCaption(black + " : ");
}

// Typed names take no more characters than a game's name field holds.
void hold_to_name_field(std::initializer_list<TEdit*> edits) {
  for (TEdit* edit : edits) edit->SetMaxLength(kMaxPlayerNameLength);
}

// Either list may be nullptr; both are filled in register order, so entry i of the name list and
// entry i of the rating list belong to the same player.
void show_register_lines(const PlayerRegister& reg, TStrings* names, TStrings* ratings) {
  if (names != nullptr) names->Clear();
  if (ratings != nullptr) ratings->Clear();
  for (const RegisterLine& line : reg.lines()) {
    if (names != nullptr) names->Add(line.name);
    if (ratings != nullptr) ratings->Add(line.points);
  }
}

}  // namespace

// No register is cached: each call reads the folder afresh through a new object.
PlayerRegister program_register() {
  return PlayerRegister(program_folder());
}

void show_register_notice(PlayerRegister& reg) {
  // The error box appears only when the notice taken is non-empty.
  if (const std::string notice = reg.take_notice(); !notice.empty()) show_error_box(notice);
}

// After a failed load, the lists are left as they were and lines is not written.
bool fill_register_lists(TStrings* names, TStrings* ratings, std::vector<RegisterLine>* lines) {
  PlayerRegister reg = program_register();
  std::string error;
  if (!reg.load(&error, "les listes de joueurs restent telles qu'elles étaient")) {
    show_error_box(error);
    return false;
  }
  show_register_notice(reg);
  show_register_lines(reg, names, ratings);
  if (lines != nullptr) *lines = reg.lines();
  return true;
}

namespace {

// The register as the delete panel shows it, line by line: a deletion acts only on the very
// player shown on the line chosen.
std::vector<RegisterLine> lines_shown_for_deletion;

// The caller has checked line against the list's count, not against the remembered vector, hence
// the size test here; a mismatched name also falls through to the bare line.
RegisterLine shown_for_deletion(int line) {
  const std::string name = Form1->ListBox15->Items()[line];
  if (line < static_cast<int>(lines_shown_for_deletion.size()) &&
      lines_shown_for_deletion[line].name == name)
    return lines_shown_for_deletion[line];
  return {name, {}};  // no line holds no rating: refused as a player no longer there
}

}  // namespace

void TForm1::Match21Click() {
  Refus_joueur->SetCaption("");
  hold_to_name_field({Joueur});
  Nouveau_joueur->Show();
  fill_register_lists(&ListBox9->Items(), &ListBox14->Items());
}

// The rating comes from the radio buttons: 1700 when K1700 is checked, 1600 when K1600 is, else
// 1800. An empty name does nothing at all.
void TForm1::BitBtn7Click() {
  const std::string name = Joueur->Text();
  if (name.empty()) return;
  const int32_t rating = K1600->Checked() ? 1600 : K1700->Checked() ? 1700 : 1800;
  std::string error;
  // A refused name or file leaves the panel open with the name typed.
  if (!acceptable_player_name(name, &error)) {
    Refus_joueur->SetCaption(error);
    return;
  }
  PlayerRegister reg = program_register();
  if (!reg.add_player(name, rating, &error)) {
    show_error_box(error);
    return;
  }
  show_register_notice(reg);
  Refus_joueur->SetCaption("");
  Nouveau_joueur->Hide();
  Joueur->SetText("");
  // The lists are read again, so the new player shows up at once.
  fill_register_lists(&ListBox9->Items(), &ListBox14->Items());
}

void TForm1::OClick() {
  Nouveau_joueur->Hide();
  placer_pions();
}

void TForm1::Effacerunjoueur1Click() {
  Efface_j->Show();
  fill_register_lists(&ListBox15->Items(), nullptr, &lines_shown_for_deletion);
}

// ItemIndex is -1 when nothing is selected, hence the range test before reading.
void TForm1::ListBox7Click() {
  const int line = ListBox15->ItemIndex();
  if (line >= 0 && line < ListBox15->Items().Count())
    joueur_efface->SetText(ListBox15->Items()[line]);
}

void TForm1::BitBtn20Click() {
  const int line = ListBox15->ItemIndex();
  if (line > 0 && line < ListBox15->Items().Count()) {
    PlayerRegister reg = program_register();
    std::string error;
    // The player the panel shows on that line, whom the register must still hold there.
    if (reg.delete_player(line, shown_for_deletion(line), &white_player_line, &black_player_line,
                          &error)) {
      show_register_notice(reg);
      Efface_j->Hide();
      fill_register_lists(&ListBox15->Items(), nullptr, &lines_shown_for_deletion);
    } else {
      show_error_box(error);
      // A register read since shows its players as they now stand.
      if (reg.size() > 0) {
        // Only a register that holds lines replaces the list; an empty one leaves the list as it
        // was.
        show_register_lines(reg, &ListBox15->Items(), nullptr);
        lines_shown_for_deletion = reg.lines();
      }
    }
  }
  placer_pions();
}

void TForm1::BitBtn12Click() {
  Efface_j->Hide();
  placer_pions();
}

// Preloads the fields with the captions on show, so OK with no edits keeps the names.
void TForm1::Changerlesnoms1Click() {
  hold_to_name_field({Edit2, Edit3});
  Edit2->SetText(Nom_blanc->Caption());
  Edit3->SetText(Nom_noir->Caption());
  Joueurs->Show();
}

// The names pass through set_player_name and are read back with player_name before they are shown.
// Copying them into the snapshot at game_ply lets a later restore keep them; navigation's
// keep_names calls this handler for that reason.
void TForm1::OKjoueurClick() {
  Joueurs->Hide();
  // The captions show the names as the game's fields keep them.
  set_player_name(white_name, Edit2->Text());
  set_player_name(black_name, Edit3->Text());
  show_names(player_name(white_name), player_name(black_name));
  HistorySnapshot& slot = game_history[game_ply];
  std::memcpy(slot.white_name, white_name, kNameBytes);
  std::memcpy(slot.black_name, black_name, kNameBytes);
}

void TForm1::Cancel_joueursClick() {
  Joueurs->Hide();
}

namespace {

// A player given this name in the dialog makes the computer play both sides.
constexpr const char* kComputerName = "Kelvoro";

// Runs once the search under way has returned; the game loop then plays the first move when
// it is the computer's.
void run_new_game(std::function<void()> body) {
  // The stop is raised at once, while the body waits in the game loop's queue. The request_pass
  // after the body lets the loop play the first move when the computer has it.
  stop_search = true;
  schedule_game_command([body = std::move(body)] {
    body();
    request_pass();
  });
}

// The move list, the result and the lesson go only when a game really starts.
void start_new_game() {
  // remplir puts the start position back on the board and clears the last game's panels.
  game_result = kNoResult;
  if (MoveLines* lines = window_move_lines()) lines->clear();
  Form1->Nouvelle_partie->Hide();
  Form1->Panel13->Hide();  // the lesson's buttons
  Form1->Panel14->Hide();
  Form1->remplir();
}

// The computer takes White: the board turns and the computer has the move.
void computer_takes_white() {
  // Inverser and inverser_joueurs1 run in that order, on the form.
  Form1->Inverser();
  Form1->inverser_joueurs1();
}

void copy_lines(TListBox* from, TListBox* to) {
  to->Items().Clear();
  for (const std::string& line : from->Items().lines()) to->Items().Add(line);
}

void copy_selected(TListBox* list, TEdit* edit) {
  const int line = list->ItemIndex();
  if (line >= 0 && line < list->Items().Count()) edit->SetText(list->Items()[line]);
}

}  // namespace

// The register is read once into ListBox8 and ListBox12, then copied into the other pages' lists,
// so every page shows the same read; after a failed read, those lists keep their old contents.
void TForm1::Nouveau2Click() {
  setup_mode = 0;
  hold_to_name_field({Joueur0, Joueur2, Joueur3});
  Refus_match->SetCaption("");
  Nouvelle_partie->Show();
  if (!fill_register_lists(&ListBox8->Items(), &ListBox12->Items())) return;
  for (TListBox* names : {ListBox9, ListBox10, ListBox11}) copy_lines(ListBox8, names);
  for (TListBox* ratings : {ListBox13, ListBox14}) copy_lines(ListBox12, ratings);
}

void TForm1::ListBox8Click() {
  copy_selected(ListBox8, Joueur0);
}
void TForm1::ListBox9Click() {
  copy_selected(ListBox9, Joueur1);
}
void TForm1::ListBox10Click() {
  copy_selected(ListBox10, Joueur2);
}
void TForm1::ListBox11Click() {
  copy_selected(ListBox11, Joueur3);
}

// The name and the colour are read now, so the deferred body uses the dialog as it stood at the
// click. With the computer on Black, search_board is copied from the board on show; with it on
// White, the board turns instead.
void TForm1::BitBtn15Click() {
  const std::string player = Joueur0->Text();
  const bool computer_black = Ombrelix_noir->Checked();
  run_new_game([player, computer_black] {
    TForm1& f = *Form1;
    start_new_game();
    f.Horlogeszro1Click();
    computer_opponent = 1;
    match_state = 0;
    f.Arretrflexionparclicsouris1->SetChecked(true);
    f.Humaincontrehumain1->SetChecked(false);
    f.Ordinateurcontreordinateur1->SetChecked(false);
    if (computer_black) {
      show_names(player, kComputerName);
      if (player == kComputerName) f.Ordinateurcontreordinateur1->SetChecked(true);
      std::memcpy(search_board, shown_board, sizeof(Board));
    } else {
      show_names(kComputerName, player);
      computer_takes_white();
    }
  });
}

// A player who chose the computer's own name while it plays Black skips the register. The
// computer's rating is the leading integer of the first rating line, or 0 when that list is empty.
void TForm1::BitBtn16Click() {
  const std::string player = Joueur1->Text();
  if (player.empty()) return;
  const bool computer_black = Ombrelix_noir1->Checked();
  const bool plays_itself = computer_black && player == kComputerName;
  MatchPlayer human;
  if (!plays_itself) {
    // The dialog stays open: an unreadable register gets the error box, a wrong choice a
    // message on the page.
    PlayerRegister reg = program_register();
    std::string error;
    if (!reg.load(&error, "le match ne commence pas")) {
      show_error_box(error);
      return;
    }
    show_register_notice(reg);
    if (!choose_match_player(reg, player, ListBox9->ItemIndex(), &human, &error)) {
      Refus_match->SetCaption(error);
      return;
    }
  }
  Refus_match->SetCaption("");
  const int32_t computer_rating =
      ListBox12->Items().Count() > 0 ? leading_integer(ListBox12->Items()[0]) : 0;
  run_new_game([player, computer_black, plays_itself, human, computer_rating] {
    TForm1& f = *Form1;
    start_new_game();
    computer_opponent = 1;
    f.Horlogeszro1Click();
    f.Humaincontrehumain1->SetChecked(false);
    f.Ordinateurcontreordinateur1->SetChecked(false);
    // match_state 1 marks a rated match: stopping the search by a mouse click is unchecked and
    // disabled for it.
    match_state = 1;
    f.Arretrflexionparclicsouris1->SetChecked(false);
    f.Arretrflexionparclicsouris1->SetEnabled(false);
    if (computer_black) {
      show_names(player, kComputerName);
      white_player_line = human.line;
      black_player_line = 0;
      white_player_name = player;
      black_player_name = kComputerPlayer;
      white_rating = human.rating;
      black_rating = computer_rating;
      if (plays_itself) {
        f.Ordinateurcontreordinateur1->SetChecked(true);
        match_state = 0;
        f.Arretrflexionparclicsouris1->SetChecked(true);
      }
    } else {
      show_names(kComputerName, player);
      white_player_line = 0;
      black_player_line = human.line;
      white_player_name = kComputerPlayer;
      black_player_name = player;
      white_rating = computer_rating;
      black_rating = human.rating;
      computer_takes_white();
    }
  });
}

void TForm1::BitBtn17Click() {
  const std::string white = Joueur2->Text(), black = Joueur3->Text();
  if (white.empty() || black.empty() || white == black) return;
  if (ListBox10->ItemIndex() == 0 || ListBox11->ItemIndex() == 0) return;
  run_new_game([white, black] {
    TForm1& f = *Form1;
    f.Nouvelle_partie->Hide();
    f.Humaincontrehumain1->SetChecked(true);
    f.Ordinateurcontreordinateur1->SetChecked(false);
    computer_opponent = 0;
    match_state = 0;
    f.Arretrflexionparclicsouris1->SetChecked(true);
    // The menu checks and flags are set before start_new_game here, unlike the other two starts.
    start_new_game();
    f.Horlogeszro1Click();
    show_names(white, black);
  });
}

void TForm1::Annule_nouveauClick() {
  Nouvelle_partie->Hide();
}

void TForm1::BitBtn18Click() {
  Nouvelle_partie->Hide();
  placer_pions();
}

void TForm1::BitBtn19Click() {
  Nouvelle_partie->Hide();
  placer_pions();
}

// Overwrites the first line of each rating list, when it has one, and clears the match's name
// field.
void TForm1::RamenerOmbrelixClick() {
  for (TListBox* ratings : {ListBox12, ListBox13, ListBox14}) {
    if (ratings->Items().Count() > 0) ratings->Items().Set(0, "2050");
  }
  Joueur1->SetText("");
}
