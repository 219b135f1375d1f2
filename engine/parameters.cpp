/*
 * Loads and saves the engine's tuning parameters as a fixed-size file. On load, bytes at fixed
 * offsets are decoded into a ParameterBlock, checked, kept in parameter_block and copied into the
 * global working arrays. On save, the working arrays are folded into a copy of parameter_block, so
 * the tail bytes are written back as they were read. Both paths reject condition squares outside
 * 0..32, so any file written this way passes the load check.
 */
#include "engine/parameters.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/durable_files.h"
#include "base/file_messages.h"
#include "engine/host.h"

// save_parameter_file writes these arrays as they stand, not parameter_block's values.
uint8_t man_tables[kManTables][kManTableCells];
int8_t phase_thresholds[kPhaseThresholds];
int8_t white_condition_squares[kConditionSquares];
int8_t black_condition_squares[kConditionSquares];
int8_t tempo_weights[kTempoWeights];
ParameterBlock parameter_block;

namespace {

using FileBytes = uint8_t[kParameterFileSize];

void get_signed(const FileBytes& bytes, int offset, int8_t* field, int count) {
  // Each byte is read as a signed value, so 255 becomes -1, and put_signed turns it back into 255.
  for (int i = 0; i < count; ++i) field[i] = static_cast<int8_t>(bytes[offset + i]);
}

void put_signed(const int8_t* field, int count, int offset, FileBytes& bytes) {
  for (int i = 0; i < count; ++i) bytes[offset + i] = static_cast<uint8_t>(field[i]);
}

// The first condition square outside 0..32, in words; empty when every one is a square.
std::string condition_square_fault(const ParameterBlock& block) {
  // White's list is checked before black's; the message gives the colour, the 1-based index and
  // the value, and 0 passes.
  for (const int8_t* list : {block.white_condition_squares, block.black_condition_squares})
    for (int i = 0; i < kConditionSquares; ++i)
      if (list[i] < 0 || list[i] > 32)
        return std::string("case de condition ") +
               (list == block.white_condition_squares ? "blanche " : "noire ") +
               std::to_string(i + 1) + " : " + std::to_string(list[i]);
  return {};
}

constexpr const char* kDamaged = "Fichier de paramètres endommagé";

}  // namespace

void block_to_working_copies(const ParameterBlock& block) {
  std::memcpy(man_tables, block.man_tables, sizeof man_tables);
  std::memcpy(phase_thresholds, block.phase_thresholds, sizeof phase_thresholds);
  std::memcpy(white_condition_squares, block.white_condition_squares,
              sizeof white_condition_squares);
  std::memcpy(black_condition_squares, block.black_condition_squares,
              sizeof black_condition_squares);
  std::memcpy(tempo_weights, block.tempo_weights, sizeof tempo_weights);
}

void working_copies_to_block(ParameterBlock& block) {
  std::memcpy(block.man_tables, man_tables, sizeof man_tables);
  std::memcpy(block.phase_thresholds, phase_thresholds, sizeof phase_thresholds);
  std::memcpy(block.white_condition_squares, white_condition_squares,
              sizeof white_condition_squares);
  std::memcpy(block.black_condition_squares, black_condition_squares,
              sizeof black_condition_squares);
  std::memcpy(block.tempo_weights, tempo_weights, sizeof tempo_weights);
}

void decode_parameter_block(const FileBytes& bytes, ParameterBlock& block) {
  for (int t = 0; t < kManTables; ++t)
    for (int c = 0; c < kManTableCells; ++c)
      block.man_tables[t][c] = bytes[kManTablesOffset + kManTableCells * t + c];
  get_signed(bytes, kThresholdsOffset, block.phase_thresholds, kPhaseThresholds);
  get_signed(bytes, kWhiteConditionsOffset, block.white_condition_squares, kConditionSquares);
  get_signed(bytes, kBlackConditionsOffset, block.black_condition_squares, kConditionSquares);
  get_signed(bytes, kTempoWeightsOffset, block.tempo_weights, kTempoWeights);
  // The tail is kept raw, so encoding writes back exactly the bytes that were read.
  std::memcpy(block.tail, bytes + kTailOffset, kTailSize);
}

void encode_parameter_block(const ParameterBlock& block, FileBytes& bytes) {
  for (int t = 0; t < kManTables; ++t)
    for (int c = 0; c < kManTableCells; ++c)
      bytes[kManTablesOffset + kManTableCells * t + c] = block.man_tables[t][c];
  put_signed(block.phase_thresholds, kPhaseThresholds, kThresholdsOffset, bytes);
  put_signed(block.white_condition_squares, kConditionSquares, kWhiteConditionsOffset, bytes);
  put_signed(block.black_condition_squares, kConditionSquares, kBlackConditionsOffset, bytes);
  put_signed(block.tempo_weights, kTempoWeights, kTempoWeightsOffset, bytes);
  std::memcpy(bytes + kTailOffset, block.tail, kTailSize);
}

bool load_parameter_file(const std::string& path) {
  FileBytes bytes;
  // The file is read as kParameterFileSize bytes; on failure, fault holds the reader's message.
  if (std::string fault; !read_exact_file(path, bytes, kParameterFileSize, kDamaged, &fault)) {
    host_show_error(fault.c_str());
    return false;
  }
  ParameterBlock block;
  decode_parameter_block(bytes, block);
  if (const std::string fault = condition_square_fault(block); !fault.empty()) {
    host_show_error(damaged_file_text(kDamaged, path, fault).c_str());
    return false;
  }
  // Nothing global changes until both checks pass, so a failed load keeps the previous parameters.
  parameter_block = block;
  block_to_working_copies(parameter_block);
  return true;
}

bool save_parameter_file(const std::string& path) {
  // Starting from the loaded block carries its tail into the saved file.
  ParameterBlock block = parameter_block;
  working_copies_to_block(block);
  // A file the program writes is one it reads back.
  if (const std::string fault = condition_square_fault(block); !fault.empty()) {
    host_show_error(("Paramètres non enregistrés : " + fault).c_str());
    return false;
  }
  // parameter_block takes the new values before the file is written, and keeps them whatever the
  // write's outcome.
  parameter_block = block;
  FileBytes bytes;
  encode_parameter_block(parameter_block, bytes);

  if (!write_file_atomically(
          path, std::string_view(reinterpret_cast<const char*>(bytes), kParameterFileSize))) {
    host_show_error(write_failure_text(path).c_str());
    return false;
  }
  return true;
}
