// Levels and table sizes as the menu shows them; the budgets themselves are the engine's.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/level_budgets.h"
#include "engine/transposition_table.h"

// The level in force: its code (stored in game files) and the minutes shown for 30 moves.
extern uint8_t level_code;
extern int32_t minutes_per_30_moves;

// The menu item of each fixed level, in the order of kLevelBudgets.
extern const char* const level_item_names[kFixedLevels];
constexpr const char* kOtherLevelItem = "N8Autre1";
constexpr int kLevelItems = kFixedLevels + 1;
// The menu item of each table size, in the order of kHashSizes.
constexpr int kHashSizeItems = 8;
extern const char* const hash_size_item_names[kHashSizeItems];

// The item checked for a level code: a fixed level's, "N8Autre1" for 18, nullptr otherwise.
const char* level_item_for_code(int code);

// A number typed into an edit: leading blanks, one optional sign, the digits up to the first
// other character; 0 without digits. Saturates far beyond any accepted value.
int64_t leading_integer(std::string_view text);
// The minutes "Autre" accepts: 1 to 9999; nothing for any other text.
std::optional<int32_t> other_level_minutes(std::string_view text);

// The window's side of the levels.
// Clears the check mark of the 17 level items.
void uncheck_level_items();
// Brings the menu into line with a level read from a file: the item of the code checked (none
// for 9, 10 or above 18), the minutes shown in `Nbminutes`.
void check_level_item(int code, int32_t minutes);
// Unchecks the eight size items and replaces the table by one of hash_size_option's size; while
// think runs, the replacement waits for apply_pending_hash_size.
void apply_hash_size();
extern bool hash_resize_pending;
// Replaces the table when a size change waits and think has returned.
void apply_pending_hash_size();
