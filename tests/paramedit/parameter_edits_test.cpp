/*
 * These tests check the table that binds each of the kParameterEdits edits to one byte of
 * ParameterBlock, and the conversions between bytes and texts. Table cells read as unsigned 0..255
 * and every other field as signed -128..127, stored as a two's-complement byte.
 * read_parameter_texts stores all the texts or none, returning -1 on success or the index of the
 * first refused text. refused_parameter_text builds the message for a refused text. Cell 0 of each
 * man table and the block's tail have no edit, so reading back never touches them.
 */
#include "paramedit/parameter_edits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <set>

namespace {

// Byte i is i*37+11 mod 256, so neighbouring bytes differ (11, 48, 85, …) and a byte read into the
// wrong place shows up in a memcmp.
ParameterBlock patterned_block() {
  ParameterBlock block{};
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&block);
  for (size_t i = 0; i < sizeof block; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  return block;
}

// Only the bytes' addresses are collected, so a zeroed block is enough. Together with the size
// check, 295 distinct bytes and names pin kParameterEdits to 295 with no sharing.
TEST(ParameterEdits, EachEditIsBoundToOneByteAndEachByteToOneEdit) {
  const std::vector<ParameterEdit>& table = parameter_edit_table();
  ASSERT_EQ(table.size(), static_cast<size_t>(kParameterEdits));
  ParameterBlock block{};
  std::set<const uint8_t*> bytes;
  std::set<std::string> names;
  for (const ParameterEdit& edit : table) {
    bytes.insert(&parameter_byte(block, edit));
    names.insert(edit.name);
    if (edit.field == ParameterField::ManTable) {
      EXPECT_NE(edit.index, 0) << edit.name;
    }
  }
  EXPECT_EQ(bytes.size(), 295u);
  EXPECT_EQ(names.size(), 295u);
}

// The table's entry of the edit with that name.
ParameterEdit edit_named(const std::string& name) {
  // Linear search. An unknown name records a failure and returns a default entry, so the case goes
  // on and fails on its fields.
  for (const ParameterEdit& e : parameter_edit_table())
    if (e.name == name) return e;
  ADD_FAILURE() << name;
  return ParameterEdit{};
}

// Table 0 is laid out like a draughts board, with 4 cells per row 32 px apart and rows 16 px
// apart, numbered from 32 downwards. Even rows start at left 24 and odd rows at left 8. Edit42 at
// (104,120) is row 7, column 3, so index 32-4*7-3 = 1.
TEST(ParameterEdits, PlacesAndNamesOfTheGrid) {
  const struct {
    const char* name;
    int panel, left, top;
    ParameterField field;
    int table, index;
  } cases[] = {
      {"Edit4", 0, 24, 8, ParameterField::ManTable, 0, 32},
      {"Edit7", 0, 120, 8, ParameterField::ManTable, 0, 29},
      {"Edit9", 0, 8, 24, ParameterField::ManTable, 0, 28},
      {"Edit42", 0, 104, 120, ParameterField::ManTable, 0, 1},
      {"Edit326", 6, 24, 8, ParameterField::ManTable, 6, 32},
      {"Edit414", 7, 104, 120, ParameterField::ManTable, 7, 1},
      {"phase2_bas", -1, 520, 8, ParameterField::PhaseThreshold, 0, 2},
      {"Edit438", -1, 472, 272, ParameterField::TempoWeight, 0, 6},
      {"Edit310", -1, 296, 480, ParameterField::WhiteCondition, 0, 6},
      {"Edit318", -1, 424, 480, ParameterField::WhiteCondition, 0, 7},
      {"Edit437", -1, 568, 504, ParameterField::BlackCondition, 0, 13},
  };
  for (const auto& c : cases) {
    const ParameterEdit e = edit_named(c.name);
    EXPECT_EQ(e.panel, c.panel) << c.name;
    EXPECT_EQ(e.left, c.left) << c.name;
    EXPECT_EQ(e.top, c.top) << c.name;
    EXPECT_EQ(e.field, c.field) << c.name;
    // The non-table cases list 0 as the table, and it is not compared.
    if (c.field == ParameterField::ManTable) {
      EXPECT_EQ(e.table, c.table) << c.name;
    }
    EXPECT_EQ(e.index, c.index) << c.name;
  }
}

// The same byte gives different texts: 200 reads "200" as a cell but "-56" as a signed field, and
// 255 reads "-1".
TEST(ParameterEdits, TextsShowTableCellsUnsignedAndTheRestSigned) {
  EXPECT_EQ(parameter_text(200, ParameterField::ManTable), "200");
  EXPECT_EQ(parameter_text(200, ParameterField::TempoWeight), "-56");
  EXPECT_EQ(parameter_text(255, ParameterField::WhiteCondition), "-1");
  EXPECT_EQ(parameter_text(0, ParameterField::PhaseThreshold), "0");
  EXPECT_EQ(parameter_text(127, ParameterField::BlackCondition), "127");
}

// A text is accepted when it is optional spaces or tabs, one optional sign, decimal digits, then
// optional spaces or tabs. Leading zeros may run past 20 digits. Values out of range, including
// ones too large for 64 bits, are refused rather than wrapped. Negative signed values store their
// two's complement, so -128 gives 128 and -1 gives 255.
TEST(ParameterEdits, TypedTextsStoreOnlyNumbersOfTheirByteRange) {
  constexpr ParameterField cell = ParameterField::ManTable;
  constexpr ParameterField weight = ParameterField::TempoWeight;
  const struct {
    const char* text;
    ParameterField field;
    int byte;  // -1: stores nothing
  } cases[] = {
      {"200", cell, 200},
      {"0", cell, 0},
      {"255", cell, 255},
      {"256", cell, -1},
      {"-1", cell, -1},
      {"-0", cell, 0},
      {"+7", cell, 7},
      {"\t 42", cell, 42},
      {" 42 \t", cell, 42},
      {" +12 ", cell, 12},
      // Only a text that is wholly a number stores one.
      {" 12x", cell, -1},
      {"12abc", cell, -1},
      {"12 34", cell, -1},
      {"0x10", cell, -1},
      {"3.9", cell, -1},
      {"1e2", cell, -1},
      {"7-", cell, -1},
      {"12\x01", cell, -1},
      {"0000000000000000000012", cell, 12},
      {"12345678901234567890", cell, -1},
      {"abc", cell, -1},
      {"", cell, -1},
      {"   ", cell, -1},
      {"- 5", cell, -1},
      {"--3", cell, -1},
      {"+", cell, -1},
      {"127", weight, 127},
      {"128", weight, -1},
      {"-128", weight, 128},
      {"-129", weight, -1},
      {"-1", weight, 255},
      {"-56", ParameterField::PhaseThreshold, 200},
      {"99999", weight, -1},
      {"-999", ParameterField::WhiteCondition, -1},
      {"-12345678901234567890", ParameterField::BlackCondition, -1},
      {"abc", ParameterField::PhaseThreshold, -1},
  };
  for (const auto& c : cases) {
    const std::optional<uint8_t> byte = parameter_byte_of_text(c.text, c.field);
    if (c.byte < 0) {
      EXPECT_FALSE(byte.has_value()) << '"' << c.text << "\" stored " << int(*byte);
    } else {
      ASSERT_TRUE(byte.has_value()) << '"' << c.text << '"';
      EXPECT_EQ(*byte, c.byte) << '"' << c.text << '"';
    }
  }
}

TEST(ParameterEdits, OneRefusedTextStoresNothingAndIsNamed) {
  const ParameterBlock original = patterned_block();
  const std::vector<ParameterEdit>& table = parameter_edit_table();
  ParameterBlock block = original;
  std::vector<std::string> texts(kParameterEdits, "1");
  // Index 40 falls in a table, where -5 is out of range.
  texts[40] = "-5";    // a table cell
  texts.back() = "x";  // the first refused text is named
  // Index 40 is returned because it is the first refusal, and the block is left byte-for-byte
  // unchanged.
  EXPECT_EQ(read_parameter_texts(texts, block), 40);
  EXPECT_EQ(0, std::memcmp(&block, &original, sizeof block));
  texts[40] = "5";
  EXPECT_EQ(read_parameter_texts(texts, block), kParameterEdits - 1);
  EXPECT_EQ(0, std::memcmp(&block, &original, sizeof block));
  texts.back() = "-7";
  // With every text valid, all are stored, and the last one, -7, becomes 256-7 = 249.
  EXPECT_EQ(read_parameter_texts(texts, block), -1);
  EXPECT_EQ(parameter_byte(block, table[40]), 5);
  EXPECT_EQ(parameter_byte(block, table.back()), 249);
}

// Each message quotes the field's name, then the typed text, then the range. A text of only spaces
// counts as empty and gets the "est vide" form. Each message ends with the line saying nothing was
// changed.
TEST(ParameterEdits, MessagesNameTheFieldTheTextAndTheRange) {
  const std::string nothing = "\nAucun paramètre n'a été modifié.";
  const struct {
    const char* edit;
    const char* typed;
    std::string said;
  } cases[] = {
      {"Edit4", "256", "« Début par défaut, case 32 » : « 256 » n'est pas un nombre de 0 à 255."},
      {"Edit414", "-1",
       "« Milieu variante type 2, case 1 » : « -1 » n'est pas un nombre de 0 à 255."},
      {"Edit320", "abc",
       "« Temps d'avance, Début par défaut » : « abc » n'est pas un nombre de -128 à 127."},
      {"Edit439", "128",
       "« Temps d'avance, Milieu variante type 2 » : « 128 » n'est pas un nombre de -128 à 127."},
      {"phase1_bas", "-129",
       "« Milieu de parties : + de … pièces » : « -129 » n'est pas un nombre de -128 à 127."},
      {"Edit306", " ",
       "« Variante type 1, cases possiblement blanches, n° 3 » est vide : il faut "
       "un nombre de -128 à 127."},
      {"Edit437", "",
       "« Variante type 2, cases possiblement noires, n° 7 » est vide : il faut un nombre de -128 "
       "à "
       "127."},
      // A long text is cut after 30 characters, never inside one.
      {"Edit54", "ééééééééééééééééééééééééééééééééééééééé",
       "« Milieu par défaut, case 32 » : « éééééééééééééééééééééééééééééé… » n'est pas un nombre "
       "de 0 à 255."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(refused_parameter_text(edit_named(c.edit), c.typed), c.said + nothing) << c.edit;
}

TEST(ParameterEdits, FillingAndReadingBackKeepEveryByte) {
  // The read block starts zeroed except for the tail and cell 0 of each table, which no edit
  // writes. Reading the original's texts must then rebuild every other byte.
  const ParameterBlock original = patterned_block();
  ParameterBlock read = ParameterBlock{};
  std::memcpy(read.tail, original.tail, sizeof read.tail);
  for (int t = 0; t < kManTables; ++t) read.man_tables[t][0] = original.man_tables[t][0];
  read_parameter_texts(parameter_texts(original), read);
  EXPECT_EQ(0, std::memcmp(&read, &original, sizeof read));
}

TEST(ParameterEdits, ReadingBackLeavesCellZeroAndTheTail) {
  ParameterBlock block = patterned_block();
  const ParameterBlock before = block;
  std::vector<std::string> texts;
  for (const ParameterEdit& edit : parameter_edit_table())
    texts.push_back(edit.field == ParameterField::ManTable ? "255" : "-1");
  ASSERT_EQ(read_parameter_texts(texts, block), -1);
  for (int t = 0; t < kManTables; ++t) {
    EXPECT_EQ(block.man_tables[t][0], before.man_tables[t][0]);
    for (int s = 1; s <= 32; ++s) EXPECT_EQ(block.man_tables[t][s], 255);
  }
  EXPECT_EQ(block.white_condition_squares[13], -1);
  EXPECT_EQ(0, std::memcmp(block.tail, before.tail, sizeof block.tail));
  EXPECT_EQ(parameter_texts(block)[0], "255");
  EXPECT_EQ(parameter_texts(block)[kParameterEdits - 1], "-1");
}

// set_working_parameters copies a block into the globals, and working_parameter_block rebuilds one
// from them. The saved block is put back at the end for the other tests.
TEST(ParameterEdits, WorkingCopiesRoundTripThroughABlock) {
  const ParameterBlock saved = working_parameter_block();
  ParameterBlock block = patterned_block();
  set_working_parameters(block);
  EXPECT_EQ(man_tables[3][17], block.man_tables[3][17]);
  EXPECT_EQ(tempo_weights[7], block.tempo_weights[7]);
  const ParameterBlock back = working_parameter_block();
  EXPECT_EQ(0, std::memcmp(back.man_tables, block.man_tables, sizeof back.man_tables));
  EXPECT_EQ(0, std::memcmp(back.tempo_weights, block.tempo_weights, sizeof back.tempo_weights));
  set_working_parameters(saved);
}

}  // namespace
