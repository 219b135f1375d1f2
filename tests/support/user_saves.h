// Every save of the program made as the user makes it, path being the file's: a game, the
// parameters, a learning file, a new player, a library set, a set made active, a text export, an
// analysis report, the search lines, the board picture and the two printouts.
#pragma once

#include <string>

#include "analysis/game_analysis.h"
#include "engine/learning_table.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "windows/analysis_form.h"
#include "windows/library_forms.h"
#include "windows/main_form.h"

namespace user_saves {

inline void save_game(const std::string& path) {
  platform_test::answer_dialog(path);
  Form1->Sauver1->Click();
}
inline void save_parameters(const std::string& path) {
  platform_test::answer_dialog(path);
  Form1->Sauverlesparamtres1->Click();
}
inline void save_learning(const std::string& path) {
  learn_and_save_file(path.c_str(), 120);
}
inline void new_player(const std::string&) {
  Form1->Joueur->SetText("Dan");
  Form1->BitBtn22->Click();
}
inline void save_library_set(const std::string& path) {
  Form1->ListBox6->Items().Clear();
  Form1->ListBox6->Items().Add("22-18  9-14 ");
  Form1->Ouverturespourlesblancs1Click();
  platform_test::answer_dialog(path);
  Form2->BitBtn1->Click();
  Form2->Hide();
}
inline void change_library_set(const std::string&) {
  platform_test::answer_dialog(program_path("Parametres/Solide.ovv"));
  Form1->Changerbibliothqueouvertures1Click();
}
inline void export_text(const std::string& path) {
  platform_test::answer_dialog(path);
  Form1->Crerunfichiertexte1Click();
}
inline void show_a_report() {
  Form4->ListBox1->Items().Clear();
  Form4->ListBox1->Items().Add(" 1. c3-d4   0.10");
  report_line_count = 1;
}
inline void save_report(const std::string& path) {
  show_a_report();
  platform_test::answer_dialog(path);
  Form4->BitBtn2->Click();
}
inline void save_best_moves(const std::string&) {
  Form1->ListBox2->Items().Clear();
  Form1->ListBox2->Items().Add("10  c3-d4 f6-g5");
  Form1->Best1Click();
}
inline void save_board_picture(const std::string& path) {
  Form1->Damier3D1Click();  // the classic scene: its picture is what is saved
  platform_test::answer_dialog(path);
  Form1->Editerlimagefichierbmp1Click();
}
inline void print_game(const std::string& path) {
  platform_test::set_print_file(path);
  platform_test::answer_dialog();
  Form1->Imprimer1Click();
}
inline void print_report(const std::string& path) {
  show_a_report();
  platform_test::set_print_file(path);
  platform_test::answer_dialog();
  Form4->BitBtn3->Click();
}

}  // namespace user_saves
