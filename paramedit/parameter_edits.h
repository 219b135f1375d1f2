// The 295 edits of the evaluation-parameter dialog: one table binds each edit to one parameter
// byte and gives its place; filling and reading back go through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/parameters.h"

enum class ParameterField { ManTable, PhaseThreshold, WhiteCondition, BlackCondition, TempoWeight };

struct ParameterEdit {
  std::string name;  // "Edit4", "phase0_bas", ...
  int panel;         // the table panel 0..7 holding it, or -1 for the outer panel parametre0
  int left, top, width, height;
  ParameterField field;
  int table;  // man table 0..7, for table cells
  int index;  // cell 1..32 of the table, or the entry of the other fields
};

constexpr int kParameterEdits = 295;
constexpr int kTableEdits = 256;

// Table k's panel: name, place and the title under it.
struct ParameterPanel {
  const char* name;
  int left, top;
  int base;
  const char* title;
};
extern const ParameterPanel parameter_panels[kManTables];

// The 256 table cells, then the 39 other values.
const std::vector<ParameterEdit>& parameter_edit_table();

// The working copies as a block (the tail is parameter_block's), and back (the tail stays).
ParameterBlock working_parameter_block();
void set_working_parameters(const ParameterBlock& block);

// The edit's byte in a block.
uint8_t& parameter_byte(ParameterBlock& block, const ParameterEdit& edit);
// The text an edit shows: table cells unsigned (0..255), the other values signed (-128..127).
std::string parameter_text(uint8_t byte, ParameterField field);
// The values an edit's byte holds: 0..255 for a table cell, -128..127 for the others.
struct ParameterRange {
  int low, high;
};
ParameterRange parameter_range(ParameterField field);
// The byte a typed text stores when it is wholly a number of the field's range: outer white
// space, one optional sign, then digits alone; nothing for any other text.
std::optional<uint8_t> parameter_byte_of_text(std::string_view text, ParameterField field);

// The texts of all edits in table order, and the block they give back.
std::vector<std::string> parameter_texts(const ParameterBlock& block);
// Stores every text into its byte when all of them store one; otherwise changes nothing and
// returns the table index of the first text that stores nothing. -1 when all were stored.
int read_parameter_texts(const std::vector<std::string>& texts, ParameterBlock& block);

// The value an edit holds, in the dialog's words: "Début par défaut, case 32".
std::string parameter_field_name(const ParameterEdit& edit);
// The message for a text that stores nothing: the field, what was typed and the range.
std::string refused_parameter_text(const ParameterEdit& edit, std::string_view typed);
