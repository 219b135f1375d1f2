/*
 * Drives the main window's level and table-size menus and checks the globals each item sets.
 * level_items lists every level item, so checked_level_items can prove that exactly one check mark
 * is set. The tests cover each fixed level, the Other dialog's accepted, refused and cancelled
 * entries, checking an item from a level code read from a file, and the table-size items,
 * including a change made during a search that waits for think to return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/think.h"
#include "engine/transposition_table.h"
#include "playing/levels.h"
#include "support/main_window.h"

namespace {

// Includes N8Autre1, which kLevels leaves out because that item opens a panel instead of setting a
// level.
std::vector<TMenuItem*> level_items() {
  TForm1& f = started_main_window();
  return {f.Dbutant1,         f.Niveau01,        f.Niveau02,        f.Niveau03,
          f.Niveau04,         f.Niveau05,        f.Niveau06,        f.Niveau07,
          f.Niveau081,        f.N150coupsen3mn1, f.N250coupsen5mn1, f.N350coupsen10mn1,
          f.N450coupsen30mn1, f.N550coupsen1h1,  f.N650coupsen2h1,  f.N7longlong1,
          f.N8Autre1};
}

std::vector<TMenuItem*> checked_level_items() {
  std::vector<TMenuItem*> checked;
  for (TMenuItem* item : level_items())
    if (item->Checked()) checked.push_back(item);
  return checked;
}

struct Level {
  const char* item;
  int32_t soft, hard;
  const char* minutes;
  int code;
};
// Level codes run 0 to 8 and then 11 to 17; 9 and 10 belong to no item.
constexpr Level kLevels[] = {
    {"Dbutant1", 5, 58, "1", 0},
    {"Niveau01", 2, 58, "1", 1},
    {"Niveau02", 5, 158, "1", 2},
    {"Niveau03", 6, 358, "1", 3},
    {"Niveau04", 10, 600, "1", 4},
    {"Niveau05", 160, 178, "3", 5},
    {"Niveau06", 270, 298, "5", 6},
    {"Niveau07", 540, 598, "10", 7},
    {"Niveau081", 1680, 1798, "30", 8},
    {"N150coupsen3mn1", 160, 178, "3", 11},
    {"N250coupsen5mn1", 270, 298, "5", 12},
    {"N350coupsen10mn1", 540, 598, "10", 13},
    {"N450coupsen30mn1", 1680, 1798, "30", 14},
    {"N550coupsen1h1", 3360, 3598, "60", 15},
    {"N650coupsen2h1", 6700, 7198, "120", 16},
    {"N7longlong1", 320000, 319998, "500", 17},
};

TEST(LevelMenu, EveryItemSetsItsBudgetsMinutesCodeAndOnlyItsCheckMark) {
  TForm1& f = started_main_window();
  for (const Level& level : kLevels) {
    auto* item = dynamic_cast<TMenuItem*>(f.FindComponent(level.item));
    ASSERT_NE(item, nullptr) << level.item;
    item->Click();
    EXPECT_EQ(soft_time_budget, level.soft) << level.item;
    EXPECT_EQ(hard_time_budget, level.hard) << level.item;
    EXPECT_EQ(f.Nbminutes->Text(), level.minutes) << level.item;
    EXPECT_EQ(level_code, level.code) << level.item;
    // An ASSERT, so a check mark left on an earlier item stops the loop at the first item it
    // shows.
    ASSERT_EQ(checked_level_items(), std::vector<TMenuItem*>{item}) << level.item;
  }
}

TEST(LevelMenu, OtherTakesTheTypedMinutesAndRefusesTheRest) {
  TForm1& f = started_main_window();
  f.Niveau03->Click();
  f.N8Autre1->Click();
  EXPECT_TRUE(f.Panel9->Visible());
  // Each refused entry keeps the panel open and the earlier Niveau03 level (soft budget 6, code
  // 3): zero, negative, non-numeric, empty, above 9999, or beyond 32 bits.
  for (const char* refused : {"0", "-5", "abc", "", "10000", "99999999999"}) {
    f.Nbminutes->SetText(refused);
    f.BitBtn24->Click();
    EXPECT_TRUE(f.Panel9->Visible()) << refused;
    EXPECT_EQ(soft_time_budget, 6) << refused;
    EXPECT_EQ(level_code, 3) << refused;
    EXPECT_EQ(checked_level_items(), std::vector<TMenuItem*>{f.Niveau03}) << refused;
  }
  f.Nbminutes->SetText("12abc");
  f.BitBtn24->Click();
  EXPECT_FALSE(f.Panel9->Visible());
  // The leading 12 is read as 12 minutes: soft 660 = 12 × 55 and hard 718 = 12 × 60 − 2, under
  // code 18.
  EXPECT_EQ(soft_time_budget, 660);
  EXPECT_EQ(hard_time_budget, 718);
  EXPECT_EQ(level_code, 18);
  EXPECT_EQ(f.Nbminutes->Text(), "12abc");
  EXPECT_EQ(checked_level_items(), std::vector<TMenuItem*>{f.N8Autre1});

  f.Nbminutes->SetText("9999");
  f.N8Autre1->Click();
  f.BitBtn24->Click();
  // 9999 minutes gives 9999 × 60 − 2 = 599938, still within 32 bits.
  EXPECT_EQ(hard_time_budget, 599938);
}

TEST(LevelMenu, CancelOfOtherKeepsTheLevel) {
  TForm1& f = started_main_window();
  f.Niveau06->Click();
  f.N8Autre1->Click();
  f.Nbminutes->SetText("2");
  // Cancelling closes the panel and leaves Niveau06's code and budget in place.
  f.BitBtn25->Click();
  EXPECT_FALSE(f.Panel9->Visible());
  EXPECT_EQ(level_code, 6);
  EXPECT_EQ(soft_time_budget, 270);
}

TEST(LevelMenu, LevelReadFromAFileChecksItsItem) {
  TForm1& f = started_main_window();
  struct Case {
    int code;
    TMenuItem* item;
  } cases[] = {{13, f.N350coupsen10mn1},
               {0, f.Dbutant1},
               {18, f.N8Autre1},
               {10, nullptr},
               {9, nullptr},
               {200, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code);
    // Niveau05 is checked before each case, so a mark that is not cleared would show; codes 9, 10
    // and 200 leave no item checked, and the minutes field reads 42 in every case.
    f.Niveau05->Click();
    check_level_item(c.code, 42);
    EXPECT_EQ(checked_level_items(),
              c.item ? std::vector<TMenuItem*>{c.item} : std::vector<TMenuItem*>{})
        << c.code;
    EXPECT_EQ(f.Nbminutes->Text(), "42");
  }
}

TEST(TableSizeMenu, EveryItemSetsOptionAndAllowanceAndOnlyItsCheckMark) {
  TForm1& f = started_main_window();
  struct Case {
    TMenuItem* item;
    int16_t option;
    int8_t allowance;
    uint32_t entries;
  } cases[] = {{f.N0Mo1, 1, -4, 1310},       {f.N07Mo1, 50, 0, 65500},
               {f.N15Mo1, 100, 2, 131000},   {f.N3Mo1, 200, 2, 262000},
               {f.N5Mo1, 350, 2, 458500},    {f.N10Mo1, 700, 4, 917000},
               {f.N15Mo2, 1000, 6, 1310000}, {f.N30Mo1, 2000, 8, 2620000}};
  std::vector<TMenuItem*> items;
  for (const Case& c : cases) items.push_back(c.item);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->Name());
    c.item->Click();
    EXPECT_EQ(hash_size_option, c.option);
    EXPECT_EQ(hash_ply_allowance, c.allowance);
    EXPECT_EQ(hash_entry_count, c.entries);
    for (TMenuItem* item : items) EXPECT_EQ(item->Checked(), item == c.item);
  }
  // Puts back the N15Mo1 choice the other test expects to start from.
  f.N15Mo1->Click();
}

TEST(TableSizeMenu, ChangeDuringASearchWaitsUntilThinkHasReturned) {
  TForm1& f = started_main_window();
  f.N15Mo1->Click();
  // While thinking is set, the click records option 200 but keeps 131000 entries; only
  // apply_pending_hash_size with thinking cleared resizes to 262000.
  thinking = true;
  f.N3Mo1->Click();
  EXPECT_EQ(hash_size_option, 200);
  EXPECT_EQ(hash_entry_count, 131000u);
  apply_pending_hash_size();
  EXPECT_EQ(hash_entry_count, 131000u);
  thinking = false;
  apply_pending_hash_size();
  EXPECT_EQ(hash_entry_count, 262000u);
  f.N15Mo1->Click();
}

}  // namespace
