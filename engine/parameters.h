// Evaluation parameters: the working copies and the parameter files holding them.
#pragma once

#include <cstdint>
#include <string>

constexpr int kParameterFileSize = 1162;
constexpr int kManTables = 8;
constexpr int kManTableCells = 33;  // cell 0 belongs to no square
constexpr int kPhaseThresholds = 3;
constexpr int kConditionSquares = 14;  // entries 0..6: variant type 1, 7..13: type 2
constexpr int kTempoWeights = 8;

// Offsets of the fields in a parameter file.
constexpr int kManTablesOffset = 0;
constexpr int kThresholdsOffset = 264;
constexpr int kWhiteConditionsOffset = 267;
constexpr int kBlackConditionsOffset = 281;
constexpr int kTempoWeightsOffset = 295;
constexpr int kTailOffset = 303;
constexpr int kTailSize = kParameterFileSize - kTailOffset;  // 859 bytes kept as read

// The image of a parameter file.
struct ParameterBlock {
  uint8_t man_tables[kManTables][kManTableCells];
  int8_t phase_thresholds[kPhaseThresholds];
  int8_t white_condition_squares[kConditionSquares];
  int8_t black_condition_squares[kConditionSquares];
  int8_t tempo_weights[kTempoWeights];
  uint8_t tail[kTailSize];
};

// Working copies read by think and the evaluation. Cell s of a man table values a
// black man on s and a white man on 33 - s.
extern uint8_t man_tables[kManTables][kManTableCells];
extern int8_t phase_thresholds[kPhaseThresholds];
extern int8_t white_condition_squares[kConditionSquares];
extern int8_t black_condition_squares[kConditionSquares];
extern int8_t tempo_weights[kTempoWeights];
// The block of the last parameter file read or written.
extern ParameterBlock parameter_block;

// The working copies the evaluation reads, to and from a block (the block's tail untouched).
void block_to_working_copies(const ParameterBlock& block);
void working_copies_to_block(ParameterBlock& block);

// Field by field, at the file's offsets.
void decode_parameter_block(const uint8_t (&bytes)[kParameterFileSize], ParameterBlock& block);
void encode_parameter_block(const ParameterBlock& block, uint8_t (&bytes)[kParameterFileSize]);

// Reads a file of exactly kParameterFileSize bytes into parameter_block and every
// working copy. A missing or wrong-sized file, or one with a condition square outside 0..32,
// shows the error box naming the file and the fault, and changes nothing.
bool load_parameter_file(const std::string& path);
// Copies the working copies into parameter_block (the tail stays) and writes it to path, as
// write_file_atomically (base/durable_files.h) saves. A failure, or a condition square
// outside 0..32 (refused before anything changes), shows the error box (a failed write names
// the file) and leaves any existing file at path as it was.
bool save_parameter_file(const std::string& path);
