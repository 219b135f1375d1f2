// The level items, "Autre", and the table-size items of the main window's menus.
#include <string>

#include "engine/think.h"
#include "engine/transposition_table.h"
#include "platform/menus.h"
#include "playing/levels.h"
#include "windows/form_parts.h"

// Set by apply_hash_size while think runs and cleared by apply_pending_hash_size once the table
// has been replaced.
bool hash_resize_pending;

namespace {

void check_item(const char* name) {
  form_part<TMenuItem>(name).SetChecked(true);
}

void set_minutes_text(int32_t minutes) {
  Form1->Nbminutes->SetText(std::to_string(minutes));
}

// The index (0 to 15 from the handlers below) selects both the budget in kLevelBudgets and the
// menu item in level_item_names, since the two share one order.
void choose_level(int index) {
  const LevelBudget& level = kLevelBudgets[index];
  // Unchecking every level item first leaves exactly one level item checked.
  uncheck_level_items();
  soft_time_budget = level.soft;
  hard_time_budget = level.hard;
  set_minutes_text(level.minutes);
  check_item(level_item_names[index]);
  level_code = level.code;
}

void choose_hash_size(int index) {
  // The option and its ply allowance must be set before apply_hash_size, which replaces the table
  // using them.
  hash_size_option = kHashSizes[index].option;
  hash_ply_allowance = kHashSizes[index].ply_allowance;
  apply_hash_size();
  // Checked only after apply_hash_size, because that call unchecks all eight size items.
  check_item(hash_size_item_names[index]);
}

}  // namespace

void uncheck_level_items() {
  for (const char* item : level_item_names) form_part<TMenuItem>(item).SetChecked(false);
  form_part<TMenuItem>(kOtherLevelItem).SetChecked(false);
}

void check_level_item(int code, int32_t minutes) {
  uncheck_level_items();
  if (const char* item = level_item_for_code(code)) check_item(item);
  set_minutes_text(minutes);
}

void apply_hash_size() {
  for (const char* item : hash_size_item_names) form_part<TMenuItem>(item).SetChecked(false);
  // A table is never replaced under a running search; the flag defers the replacement to
  // apply_pending_hash_size.
  if (thinking)
    hash_resize_pending = true;
  else
    resize_hash_table();
}

void apply_pending_hash_size() {
  // While think still runs the flag stays set, so a later call still carries out the replacement.
  if (!hash_resize_pending || thinking) return;
  hash_resize_pending = false;
  resize_hash_table();
}

void TForm1::Dbutant1Click() {
  choose_level(0);
}
void TForm1::Niveau01Click() {
  choose_level(1);
}
void TForm1::Niveau02Click() {
  choose_level(2);
}
void TForm1::Niveau03Click() {
  choose_level(3);
}
void TForm1::Niveau04Click() {
  choose_level(4);
}
void TForm1::Niveau05Click() {
  choose_level(5);
}
void TForm1::Niveau06Click() {
  choose_level(6);
}
void TForm1::Niveau07Click() {
  choose_level(7);
}
void TForm1::Niveau081Click() {
  choose_level(8);
}
void TForm1::niveau1() {
  choose_level(9);
}
void TForm1::niveau2() {
  choose_level(10);
}
void TForm1::niveau3() {
  choose_level(11);
}
void TForm1::niveau4() {
  choose_level(12);
}
void TForm1::niveau5() {
  choose_level(13);
}
void TForm1::niveau6() {
  choose_level(14);
}
void TForm1::niveau7() {
  choose_level(15);
}

void TForm1::N8Autre1Click() {
  // Shows the panel where the minutes for "Autre" are typed into Nbminutes.
  Form1->Panel9->Show();
}

void TForm1::BitBtn24Click() {
  const auto minutes = other_level_minutes(Form1->Nbminutes->Text());
  // Rejected text leaves the panel open and the level in force unchanged.
  if (!minutes) return;
  Form1->Panel9->Hide();
  uncheck_level_items();
  // For 5 minutes typed, the soft budget becomes 5 * 55 = 275 and the hard budget 5 * 60 - 2 =
  // 298.
  soft_time_budget = *minutes * 55;
  hard_time_budget = *minutes * 60 - 2;
  check_item(kOtherLevelItem);
  level_code = kOtherLevelCode;
}

void TForm1::BitBtn25Click() {
  Form1->Panel9->Hide();
  placer_pions();
}

void TForm1::N0Mo1Click() {
  choose_hash_size(0);
}
void TForm1::N07Mo1Click() {
  choose_hash_size(1);
}
void TForm1::N15Mo1Click() {
  choose_hash_size(2);
}
void TForm1::N3Mo1Click() {
  choose_hash_size(3);
}
void TForm1::N5Mo1Click() {
  choose_hash_size(4);
}
void TForm1::N10Mo1Click() {
  choose_hash_size(5);
}
void TForm1::N15Mo2Click() {
  choose_hash_size(6);
}
void TForm1::N30Mo1Click() {
  choose_hash_size(7);
}
