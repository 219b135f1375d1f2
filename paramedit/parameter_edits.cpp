/*
 * Builds, only once, the table that binds each dialog edit to one byte of a ParameterBlock,
 * together with its panel, place, size and kind of field. Everything else goes by index into that
 * table. parameter_texts turns a block into texts in table order, and read_parameter_texts parses
 * them back in the same order and writes all of them or none. parameter_byte is the one place that
 * maps an entry to its byte. Table cells are read as unsigned 0..255 and every other field as
 * signed -128..127 in the same byte. Field names and refusal messages are built from the same
 * entries.
 */
#include "paramedit/parameter_edits.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "base/shown_text.h"

// base is the number of a panel's first cell edit, and row r, column c is Edit(base + 5r + c). For
// example, panel 0, row 1, column 2 is Edit11.
const ParameterPanel parameter_panels[kManTables] = {
    {"parmetre1", 16, 48, 4, "Début par défaut"},
    {"parametre2", 200, 48, 54, "Milieu par défaut"},
    {"parametre3", 432, 48, 104, "Préfinale par défaut"},
    {"parametre4", 616, 48, 154, "Finale par défaut"},
    {"parametre5", 16, 296, 204, "Début variante type 1 : "},
    {"parametre6", 200, 296, 254, "Milieu variante type 1 : "},
    {"parametre7", 432, 296, 326, "Début variante type 2 : "},
    {"parametre8", 616, 296, 376, "Milieu variante type 2 : "},
};

namespace {

constexpr size_t kShownCharacters = 30;  // of a refused text

std::string edit_name(int number) {
  return "Edit" + std::to_string(number);
}

std::vector<ParameterEdit> make_table() {
  std::vector<ParameterEdit> edits;
  // Each table has 8 rows by 4 columns. Its index runs from 32 at row 0, column 0 down to 1 at row
  // 7, column 3. Even rows start 16 pixels further right than odd rows, and each row sits 16
  // pixels below the last.
  for (int k = 0; k < kManTables; ++k)
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 4; ++c)
        edits.push_back({edit_name(parameter_panels[k].base + 5 * r + c), k,
                         (r % 2 == 0 ? 24 : 8) + 32 * c, 8 + 16 * r, 17, 18,
                         ParameterField::ManTable, k, 32 - 4 * r - c});
  // Entries outside the tables sit on the outer panel (-1), have size 25 by 21 and table 0, and
  // are told apart only by field and index.
  auto other = [&](std::string name, int x, int y, ParameterField field, int index) {
    edits.push_back({std::move(name), -1, x, y, 25, 21, field, 0, index});
  };
  const char* phases[] = {"phase0_bas", "phase1_bas", "phase2_bas"};
  const int phase_x[] = {120, 304, 520};
  for (int i = 0; i < 3; ++i) other(phases[i], phase_x[i], 8, ParameterField::PhaseThreshold, i);
  const int tempo_names[] = {320, 321, 322, 323, 324, 325, 438, 439};
  const int tempo_x[] = {96, 248, 496, 672, 96, 256, 472, 648};
  for (int i = 0; i < kTempoWeights; ++i)
    other(edit_name(tempo_names[i]), tempo_x[i], i < 4 ? 32 : 272, ParameterField::TempoWeight, i);
  const int white_names[] = {304, 305, 306, 307, 308, 309, 310, 318, 319, 426, 427, 428, 429, 430};
  for (int i = 0; i < kConditionSquares; ++i)
    other(edit_name(white_names[i]), (i < 7 ? 152 : 424) + 24 * (i % 7), 480,
          ParameterField::WhiteCondition, i);
  // Black's names are 311..317 and then 431..437. For both colours the first seven edits start at
  // x 152 and the rest at 424, 24 pixels apart. For example, black index 9 is Edit433 at x 472.
  for (int i = 0; i < kConditionSquares; ++i)
    other(edit_name(i < 7 ? 311 + i : 431 + i - 7), (i < 7 ? 152 : 424) + 24 * (i % 7), 504,
          ParameterField::BlackCondition, i);
  // 256 cells, 3 thresholds, 8 tempo weights and 28 condition squares must add up to
  // kParameterEdits.
  assert(edits.size() == kParameterEdits);
  return edits;
}

}  // namespace

const std::vector<ParameterEdit>& parameter_edit_table() {
  // A function-local static: it is built on the first call and shared after that.
  static const std::vector<ParameterEdit> table = make_table();
  return table;
}

ParameterBlock working_parameter_block() {
  // Starts from parameter_block, so the fields the working copies don't cover keep its values.
  ParameterBlock block = parameter_block;
  working_copies_to_block(block);
  return block;
}

void set_working_parameters(const ParameterBlock& block) {
  block_to_working_copies(block);
}

uint8_t& parameter_byte(ParameterBlock& block, const ParameterEdit& edit) {
  // Signed fields are handed back as the same byte seen as unsigned. TempoWeight is taken after
  // the switch so that every path returns a reference.
  auto as_byte = [](int8_t& value) -> uint8_t& { return reinterpret_cast<uint8_t&>(value); };
  switch (edit.field) {
    case ParameterField::ManTable:
      return block.man_tables[edit.table][edit.index];
    case ParameterField::PhaseThreshold:
      return as_byte(block.phase_thresholds[edit.index]);
    case ParameterField::WhiteCondition:
      return as_byte(block.white_condition_squares[edit.index]);
    case ParameterField::BlackCondition:
      return as_byte(block.black_condition_squares[edit.index]);
    case ParameterField::TempoWeight:
      break;
  }
  return as_byte(block.tempo_weights[edit.index]);
}

std::string parameter_text(uint8_t byte, ParameterField field) {
  if (field == ParameterField::ManTable) return std::to_string(byte);
  // For fields other than the tables, the byte is read as signed, so 255 shows as "-1". In a table
  // cell it shows as "255".
  return std::to_string(static_cast<int>(static_cast<int8_t>(byte)));
}

ParameterRange parameter_range(ParameterField field) {
  return field == ParameterField::ManTable ? ParameterRange{0, 255} : ParameterRange{-128, 127};
}

std::optional<uint8_t> parameter_byte_of_text(std::string_view text, ParameterField field) {
  size_t i = 0;
  // The end is trimmed before the start, so i only has to skip leading white space.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t first_digit = i;
  constexpr int kBeyondAnyRange = 1000;
  int value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min(value * 10 + (text[i] - '0'), kBeyondAnyRange);
  // No digits, as in "+" or "", or anything after them, as in "1 2", gives nothing.
  if (i == first_digit || i != text.size()) return std::nullopt;
  if (negative) value = -value;
  const ParameterRange range = parameter_range(field);
  if (value < range.low || value > range.high) return std::nullopt;
  // Negative values wrap into the byte: "-5" in a signed field stores 251. In a table cell, "-5"
  // is refused by the range.
  return static_cast<uint8_t>(value);
}

std::vector<std::string> parameter_texts(const ParameterBlock& block) {
  // A copy, because parameter_byte needs a non-const block.
  ParameterBlock copy = block;
  std::vector<std::string> texts;
  for (const ParameterEdit& edit : parameter_edit_table())
    texts.push_back(parameter_text(parameter_byte(copy, edit), edit.field));
  return texts;
}

int read_parameter_texts(const std::vector<std::string>& texts, ParameterBlock& block) {
  const std::vector<ParameterEdit>& table = parameter_edit_table();
  assert(texts.size() == table.size());
  std::vector<uint8_t> bytes;
  // All texts are parsed before any byte is written. A refusal at any index therefore leaves block
  // exactly as it was.
  for (size_t i = 0; i < table.size() && i < texts.size(); ++i) {
    const std::optional<uint8_t> byte = parameter_byte_of_text(texts[i], table[i].field);
    if (!byte) return static_cast<int>(i);
    bytes.push_back(*byte);
  }
  for (size_t i = 0; i < bytes.size(); ++i) parameter_byte(block, table[i]) = bytes[i];
  return -1;
}

namespace {

// A panel's title without its closing " : ".
std::string table_title(int table) {
  std::string title = parameter_panels[table].title;
  while (!title.empty() && (title.back() == ' ' || title.back() == ':')) title.pop_back();
  return title;
}

std::string condition_name(const ParameterEdit& edit, const char* colour) {
  // Indexes 0..6 are type 1 and 7..13 are type 2, numbered from 1 within each type. For example,
  // index 9 is type 2, n° 3.
  return "Variante type " + std::to_string(edit.index < 7 ? 1 : 2) + ", cases possiblement " +
         colour + ", n° " + std::to_string(edit.index % 7 + 1);
}

}  // namespace

std::string parameter_field_name(const ParameterEdit& edit) {
  static const char* const phases[kPhaseThresholds] = {"Début de partie", "Milieu de parties",
                                                       "Préfinale"};
  switch (edit.field) {
    case ParameterField::ManTable:
      return table_title(edit.table) + ", case " + std::to_string(edit.index);
    case ParameterField::PhaseThreshold:
      return std::string(phases[edit.index]) + " : + de … pièces";
    case ParameterField::WhiteCondition:
      return condition_name(edit, "blanches");
    case ParameterField::BlackCondition:
      return condition_name(edit, "noires");
    case ParameterField::TempoWeight:
      break;
  }
  // A tempo weight is named after the panel title of its index. For example, index 4 is "Temps
  // d'avance, Début variante type 1".
  return "Temps d'avance, " + table_title(edit.index);
}

std::string refused_parameter_text(const ParameterEdit& edit, std::string_view typed) {
  const ParameterRange range = parameter_range(edit.field);
  const std::string wanted =
      "un nombre de " + std::to_string(range.low) + " à " + std::to_string(range.high);
  const std::string field = "« " + parameter_field_name(edit) + " »";
  // Text that is empty or only spaces and tabs counts as blank and is not quoted. Any other text
  // is quoted after cut_text with kShownCharacters.
  const bool blank = typed.find_first_not_of(" \t") == std::string_view::npos;
  const std::string said =
      blank ? field + " est vide : il faut " + wanted + "."
            : field + " : « " + cut_text(typed, kShownCharacters) + " » n'est pas " + wanted + ".";
  return said + "\nAucun paramètre n'a été modifié.";
}
