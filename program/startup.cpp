/*
 * Runs the program's start. On the first activation with Tag 0, FormActivate tries to load the
 * last game and, if that fails, keeps the file's bytes. A board button arms a zero-interval timer
 * that releases the intro screen, then calls start_with_board. start_with_board checks the files
 * it cannot do without, runs Introduction and shows the board. It resumes the last game unless it
 * is the file already refused, then enters the game loop. The engine hooks send engine callbacks
 * to Form1's list boxes, the clocks and the opening lists of Form2 and Form3. Missing required
 * files end the program with code 1; other faults only open error boxes.
 */
#include "program/startup.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file_groups.h"
#include "base/file_messages.h"
#include "boards/board_2d.h"
#include "boards/board_3d_cells.h"
#include "boards/scenes_3d.h"
#include "engine/board.h"
#include "engine/endgame_tables.h"
#include "engine/host.h"
#include "engine/learning_table.h"
#include "engine/parameters.h"
#include "engine/think.h"
#include "engine/transposition_table.h"
#include "files/game_files.h"
#include "game_state/game_state.h"
#include "localisation/language_switching.h"
#include "localisation/languages.h"
#include "openings/library_editors.h"
#include "openings/opening_lines.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/menus.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "playing/engine_hooks.h"
#include "playing/game_loop.h"
#include "playing/levels.h"
#include "record/clocks.h"
#include "windows/analysis_form.h"
#include "windows/error_box.h"
#include "windows/layout_pictures.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

namespace {

// The sound files checked at start-up, each looked up through program_path.
constexpr const char* kSounds[3] = {"gagne.wav", "Perdu.wav", "son.wav"};
// Set by the first activation made while Tag is 0, so the last game file is loaded at most once,
// however often the window is activated.
bool last_game_read_at_activation = false;
// The bytes of a last game file that the activation refused, none when it could not be read:
// the board choice does not show the same file's box again.
std::optional<std::string> refused_last_game;

// Why a file cannot be opened for reading, its name resolved; empty when it can.
std::string resolved_open_fault(const std::string& path) {
  // The fault is tested on the resolved path, but its text names the path as the caller gave it.
  const ReadFault fault = read_fault_of(resolve_path(path));
  return fault == ReadFault::None ? std::string() : read_fault_text(path, fault);
}

// The separator, then "(et 1 autre)" or "(et <count> autres)".
std::string and_others(const char* separator, size_t count) {
  std::string text = separator;
  text += "(et ";
  text += std::to_string(count);
  text += count == 1 ? " autre)" : " autres)";
  return text;
}

// The first of several messages, and how many more there are.
std::string first_of(const std::vector<std::string>& messages) {
  std::string text = messages.front();
  // Example: three messages "a", "b", "c" give "a (et 2 autres)".
  if (messages.size() > 1) text += and_others(" ", messages.size() - 1);
  return text;
}

// Messages one a line, the first few of them.
std::string lines_of(const std::vector<std::string>& messages) {
  constexpr size_t kShown = 5;
  std::string text;
  // The newline goes before every message but the first, so the text has no trailing newline.
  // Seven messages show five lines and then "(et 2 autres)".
  for (size_t i = 0; i < messages.size() && i < kShown; ++i) text += (i ? "\n" : "") + messages[i];
  if (messages.size() > kShown) text += and_others("\n", messages.size() - kShown);
  return text;
}

// The pictures the start-up cannot do without: the 2D pieces, image set 1 and the classic board.
std::vector<std::string> required_pictures() {
  std::vector<std::string> paths;
  paths.push_back(program_path(scene_background_file(1)));
  for (int picture = 0; picture < k2dPictureCount; ++picture)
    paths.push_back(picture_2d_path(picture));
  // Cells 1..32 with codes 0..4 give 160 paths for image set 1. startup_file_faults checks these,
  // with the background and the 2D pictures, for presence and then for loading.
  for (int cell = 1; cell <= 32; ++cell)
    for (int code = 0; code < 5; ++code) paths.push_back(image_set_path(1, code, cell));
  return paths;
}

// The sounds that cannot be played, each named; they stay silent.
std::vector<std::string> sound_faults() {
  std::vector<std::string> faults;
  for (const char* file : kSounds) {
    const std::string path = program_path(file);
    std::string bytes;
    WavSound sound;
    // A file that cannot be opened is named with its open fault. One that opens but cannot be read
    // whole or parsed as WAV gets the "Son illisible" text. Each file gives at most one message.
    if (std::string fault = resolved_open_fault(path); !fault.empty())
      faults.push_back(fault);
    else if (!read_whole_file(path, bytes) || !parse_wav(bytes, sound))
      faults.push_back(unreadable_file_text("Son illisible", path));
  }
  return faults;
}

// The layout's pictures that cannot be shown, each named; their controls stay blank.
std::vector<std::string> layout_picture_faults() {
  std::vector<std::string> faults;
  for (const LayoutPictureFile& row : kLayoutPictureFiles) {
    const std::string path = layout_picture_path(row.picture);
    if (std::string fault = resolved_open_fault(path); !fault.empty())
      faults.push_back(fault);
    else if (TBitmap picture; !picture.LoadFromFile(path))
      faults.push_back(unreadable_file_text("Image illisible", path));
  }
  return faults;
}

void release_intro_screen() {
  TForm1& f = *Form1;
  // The null test makes a second call do nothing.
  if (f.Intro == nullptr) return;
  delete f.Intro;
  f.Intro = nullptr;
  // The fold expression assigns nullptr to each argument in turn. Every argument is a field of
  // Form1, so the form's own pointers are cleared together with Intro.
  auto forget = [](auto*&... parts) { ((parts = nullptr), ...); };
  forget(f.Label3, f.Label4, f.Label10, f.Label11, f.Image7, f.Label8, f.Label25, f.Label21,
         f.Label22, f.Label23, f.Label24, f.SpeedButton7, f.Label36, f.SpeedButton8, f.Label37,
         f.SpeedButton9, f.Label38, f.SpeedButton15, f.Label67, f.SpeedButton16, f.Label68,
         f.SpeedButton17, f.Label71, f.SpeedButton18, f.Label72, f.SpeedButton19, f.Label73,
         f.SpeedButton6, f.Damier2d, f.Button5, f.Button6, f.Button7, f.Button8, f.Button2,
         f.Button1A, f.Label75, f.Image6, f.position);
}

// Every board button: the start-up, its board, then play. The intro screen goes once the
// clicked button's handler has returned.
void board_button(int style) {
  // The zero-interval timer defers the release to message processing, after the clicked button's
  // handler has returned. The timer disables itself before releasing, so the release runs once.
  TTimer* release = new TTimer(Form1, "intro_release");
  release->SetInterval(0);
  release->OnTimer = [release] {
    release->SetEnabled(false);
    release_intro_screen();
  };
  release->SetEnabled(true);
  start_with_board(style);
}

// Engine hooks.
void process_messages() {
  Application->ProcessMessages();
}
void show_running_clock() {
  set_clock_display(search_elapsed);
}
int64_t side_clock(int side) {
  // Any side other than kBlack reads white's clock.
  return side == kBlack ? black_clock : white_clock;
}
void show_error(const char* text) {
  MessageBox(text, "Erreur", MB_OK | MB_ICONSTOP);
}
TListBox* host_list(HostList list) {
  // Any list other than RootMoves goes to ListBox2.
  return list == HostList::RootMoves ? Form1->ListBox5 : Form1->ListBox2;
}
void list_clear(HostList list) {
  host_list(list)->Items().Clear();
}
void list_add(HostList list, const std::string& line) {
  host_list(list)->Items().Add(line);
}
void list_set(HostList list, int index, const std::string& line) {
  TStrings& items = host_list(list)->Items();
  // An index inside the list replaces its line and an index one past the end appends. Any higher
  // index is ignored, so the list never gets gaps.
  if (index < items.Count())
    items.Set(index, line);
  else if (index == items.Count())
    items.Add(line);
}
TListBox* opening_list(int side) {
  // Null when the library form was not created. The count is then 0 and the line is empty.
  if (side == kWhite) return Form2 ? Form2->Liste_Ouvertures : nullptr;
  return Form3 ? Form3->Liste_Ouvertures : nullptr;
}
int opening_line_count(int side) {
  TListBox* list = opening_list(side);
  return list ? list->Items().Count() : 0;
}
std::string opening_line(int side, int index) {
  TListBox* list = opening_list(side);
  return list && index >= 0 && index < list->Items().Count() ? list->Items()[index] : std::string();
}
int game_move_count(int k) {
  // Slot 0 and any out-of-range k give 0; otherwise the result is the capture_count stored in
  // history slot k.
  return k >= 1 && k < kHistorySlots ? game_history[k].capture_count : 0;
}

// The good lines of a library. A missing or empty one leaves the list empty and is named in
// boxes, and so are bad lines.
void load_opening_list(TListBox* list, const char* file, LibraryBoxes* boxes) {
  // With no form, nothing is read and nothing is reported.
  if (list == nullptr) return;
  constexpr const char* kDamaged = "Bibliothèque d'ouvertures endommagée";
  const std::string path = program_path(file);
  std::vector<std::string> lines, dropped;
  // The list is cleared before reading, so a failed read leaves it empty rather than holding an
  // earlier library.
  list->Items().Clear();
  // A read failure adds one message naming the resolved path and stops, so no damage message
  // follows.
  if (!read_library_good_lines(path, lines, dropped)) {
    boxes->push_back(read_failure_text(resolve_path(path)));
    return;
  }
  for (const std::string& line : lines) list->Items().Add(line);
  // Dropped lines are reported ahead of emptiness. A file with dropped lines and no good ones
  // reports only the dropped ones. Example: two dropped lines give "<first> ignorée (et 1 autre)".
  if (!dropped.empty()) {
    std::string first = dropped.front() + " ignorée";
    if (dropped.size() > 1) first += and_others(" ", dropped.size() - 1);
    boxes->push_back(damaged_file_text(kDamaged, path, first));
  } else if (lines.empty()) {
    boxes->push_back(damaged_file_text(kDamaged, path, "aucune ligne d'ouverture"));
  }
}

// Both active libraries, read under the lock of their saves.
void load_opening_lists() {
  LibraryBoxes boxes;
  {
    // The lock covers the check and both reads, and it ends with the block, before any box is
    // shown.
    const GroupLock lock(library_journal());
    // Both lists are loaded only when library_files_ready returns true; otherwise neither is
    // touched here.
    if (library_files_ready(lock,
                            "elles ne sont pas lues, la partie se joue sans bibliothèque "
                            "d'ouvertures",
                            &boxes)) {
      load_opening_list(Form2 ? Form2->Liste_Ouvertures : nullptr, kWhiteLibraryFile, &boxes);
      load_opening_list(Form3 ? Form3->Liste_Ouvertures : nullptr, kBlackLibraryFile, &boxes);
    }
  }
  show_library_boxes(boxes);
}

}  // namespace

// Works in two passes. The first checks only that files can be opened and returns every such fault
// at once. Only when nothing fails there are the key file parsed and every picture loaded, each
// failure giving one message.
std::vector<std::string> startup_file_faults() {
  std::vector<std::string> missing;
  const std::string key_file = program_path(kHashKeyFileName);
  const std::vector<std::string> pictures = required_pictures();
  if (std::string fault = resolved_open_fault(key_file); !fault.empty()) missing.push_back(fault);
  for (const std::string& path : pictures)
    if (std::string fault = resolved_open_fault(path); !fault.empty()) missing.push_back(fault);
  if (!missing.empty()) return missing;

  std::vector<std::string> faults;
  // The key file is parsed here only to test it; Introduction reads it again through
  // alloc_hash_tables.
  if (std::string error; !read_hash_keys(resolve_path(key_file), &error)) faults.push_back(error);
  for (const std::string& path : pictures)
    if (TBitmap picture; !picture.LoadFromFile(path))
      faults.push_back(unreadable_file_text("Image illisible", path));
  return faults;
}

void install_engine_hooks() {
  // Called from FormActivate on every activation, so the hooks are assigned again each time.
  install_record_hooks();
  engine_host.process_messages = process_messages;
  engine_host.show_clock = show_running_clock;
  engine_host.side_clock = side_clock;
  engine_host.show_error = show_error;
  engine_host.list_clear = list_clear;
  engine_host.list_add = list_add;
  engine_host.list_set = list_set;
  engine_host.opening_line_count = opening_line_count;
  engine_host.opening_line = opening_line;
  engine_host.game_move_count = game_move_count;
}

void start_with_board(int style) {
  // This check runs before Introduction, so a missing or unusable file stops the program before
  // any table is allocated. Only the first message is shown, with the count of the others.
  if (const std::vector<std::string> faults = startup_file_faults(); !faults.empty()) {
    MessageBox(first_of(faults), "Erreur", MB_OK | MB_ICONSTOP);
    end_program(1);
    return;
  }
  Form1->Introduction();
  if (quit_requested) return;  // the start-up met a file it cannot go on without
  show_start_board(style);
  std::string bytes;
  read_whole_file(program_path(kLastGameFile), bytes);
  // refused_last_game is set only when the activation's load failed. Comparing bytes rather than
  // the path lets a changed file be resumed.
  if (refused_last_game && bytes == *refused_last_game)
    stop_search = true;  // the same file as at the activation, whose box has been shown
  else
    resume_last_game();
  run_game_loop();
}

void TForm1::FormActivate() {
  install_engine_hooks();
  // Introduction sets Tag to 1, so activations after the start-up skip this. The flag also stops a
  // second read before then.
  if (Tag() == 0 && !last_game_read_at_activation) {
    last_game_read_at_activation = true;
    const std::string path = program_path(kLastGameFile);
    // On failure the file's bytes are kept, so start_with_board can recognise the same file and
    // not resume it.
    if (!load_game_file(path)) {
      std::string bytes;
      read_whole_file(path, bytes);
      refused_last_game = bytes;
    }
  }
  // The language is applied on every activation, not just the first.
  apply_language_on_activation({Form1, Form2, Form3, Form4});
}

void TForm1::Introduction() {
  // Tag 1 marks the start-up as run, which FormActivate tests.
  SetTag(1);
  Alphabeticalnumber1->SetVisible(false);
  Label5->SetCaption("KELVORO 3D");
  Label6->SetCaption("Version 6.20L");
  Panel10->Show();
  Nouvelle_partie->SetActivePage(Entrainement);
  saved_games_folder();
  TMenuItem* scenes[6] = {Damier3D3, Damier3D4, Damier3D5, Damier3D6, Damier3D7, Damier3D8};
  // Scene n is scenes[n - 3]. Only a missing background disables its item; other read faults leave
  // it enabled.
  for (int n = 3; n <= 8; ++n)
    if (read_fault_of(program_path(scene_background_file(n))) == ReadFault::Missing)
      scenes[n - 3]->SetEnabled(false);
  quit_requested = 0;
  game_result = 3;
  if (Intro) Intro->Hide();
  hash_size_option = 100;
  hash_ply_allowance = 2;
  // A key file that cannot set up the hash tables ends the program with code 1, as the checks in
  // start_with_board do.
  if (std::string error; !alloc_hash_tables(resolve_path(program_path(kHashKeyFileName)), &error)) {
    MessageBox(error, "Erreur", MB_OK | MB_ICONSTOP);
    end_program(1);
    return;
  }
  alloc_learning_table();
  load_opening_lists();
  // From here on, faults in the learning table, pictures, sounds, layout and endgame tables open
  // boxes but do not stop the start-up.
  if (std::string fault; !load_learning_table(resolve_path(program_path("lomb.dat")), &fault))
    show_error_box(fault);
  seed_engine_random(static_cast<uint64_t>(std::time(nullptr)));
  side_to_move = kWhite;
  load_parameter_file(resolve_path(program_path("parametres\\defaut.par")));
  if (std::string missing; !load_2d_pictures(&missing))
    show_error_box(unreadable_file_text("Image illisible", missing));  // the board is drawn plain
  if (const std::vector<std::string> faults = sound_faults(); !faults.empty())
    show_error_box(lines_of(faults));
  if (const std::vector<std::string> faults = layout_picture_faults(); !faults.empty())
    show_error_box(lines_of(faults));
  board_style = 0;
  Panel6->Show();
  Panel7->Show();
  ListBox1->Show();
  ListBox2->Show();
  for (TMenuItem* menu : {Fichier1, Edition1, Affichage1, Joueurs1, Niveau1, Ouvertures1, Analyse2,
                          Apprentissage1, Options1})
    menu->SetVisible(true);
  Joue->Show();
  Onglet->Show();
  remplir();
  uncheck_level_items();
  Niveau05->SetChecked(true);
  // These defaults go together: Niveau05 checked, level_code 5, budgets 160 and 178 and the
  // three-minute field. The computer plays black as "Kelvoro" against "Inconnu".
  soft_time_budget = 160;
  hard_time_budget = 178;
  Nbminutes->SetText("3");
  level_code = 5;
  computer_to_move = 0;
  computer_opponent = 1;
  computer_plays_black = 1;
  use_opening_library = true;
  Couleurordi->SetCaption("Ordinateur noir");
  Nom_noir->SetCaption("Kelvoro");
  N3D->SetCaption("Kelvoro : ");
  Nom_blanc->SetCaption("Inconnu");
  B3D->SetCaption("Inconnu : ");
  Onglet->SetActivePage(Liste);
  setup_mode = 0;
  pondering = false;
  Zut->BringToFront();
  // The hash table is cleared after everything above that might have filled it.
  clear_hash_table();
  if (const std::vector<std::string> faults = load_endgame_tables(program_folder());
      !faults.empty())
    show_error_box(lines_of(faults));
}

void TForm1::SpeedButton6Click() {
  // SpeedButton6 gives style 0, the 2D board; SpeedButton7 to SpeedButton19 give scenes 1 to 8.
  board_button(0);
}
void TForm1::SpeedButton7Click() {
  board_button(1);
}
void TForm1::SpeedButton8Click() {
  board_button(2);
}
void TForm1::SpeedButton9Click() {
  board_button(3);
}
void TForm1::SpeedButton15Click() {
  board_button(4);
}
void TForm1::SpeedButton16Click() {
  board_button(5);
}
void TForm1::SpeedButton17Click() {
  board_button(6);
}
void TForm1::SpeedButton18Click() {
  board_button(7);
}
void TForm1::SpeedButton19Click() {
  board_button(8);
}
