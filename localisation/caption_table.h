// The caption sets: every translatable caption of the main window, the two
// opening-library editors and the analysis window, in the six languages.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "localisation/languages.h"

// Where a row's text goes.
enum class CaptionKind {
  MenuItem,  // the Caption of a menu item
  Control,   // the Caption of a label, button, panel, tab, group or radio button
  Window,    // the window's own caption, its title
};

struct CaptionRow {
  int form;  // 1 main window, 2 and 3 library editors, 4 analysis window
  CaptionKind kind;
  const char* component;                      // the component's Name; empty for a Window row
  std::array<const char*, kLanguages> texts;  // UTF-8, by language index
};

// The whole table, in a fixed order.
std::span<const CaptionRow> caption_table();

// The row of a component, or nullptr. The window's own row has an empty name.
const CaptionRow* find_caption_row(int form, std::string_view component);
