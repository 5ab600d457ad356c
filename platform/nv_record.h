#pragma once

// Records in NvMemory: a run of words whose word 0 is the record's length (header
// included) and whose word 1 holds its type in bits 0..6. Parameter sets and the stored
// results are made of them. Every read and write goes through these functions, which
// check the length word against the record's bounds and against the area that holds it,
// so that a damaged memory never leads to an access outside the record or the area; what
// they found is a result that the caller must look at.

#include <cstdint>

constexpr int RECORD_MIN_WORDS = 2;
constexpr int RECORD_MAX_WORDS = 512;
constexpr std::uint16_t RECORD_TYPE_MASK = 0x7F;
constexpr std::uint16_t RECORD_PARAM_SET = 110;  // a parameter set ('n')
constexpr std::uint16_t RECORD_TRACE = 18;       // a piece of a stored waveform

enum RecordStatus : int {
  RECORD_OK = 0,
  RECORD_BAD_LENGTH = 1,  // the length word is outside 2..512
  RECORD_PAST_END = 2,    // the record would reach past the end of its area
};

inline int RecordType(const std::uint16_t* record) { return record[1] & RECORD_TYPE_MASK; }

// The length of the record at offset, which must end at or before end (a word offset
// just behind the area that holds it).
[[nodiscard]] RecordStatus NvRecordLength(std::int32_t offset, std::int32_t end, int* length);

// Copies the record at offset into buffer, which holds RECORD_MAX_WORDS words. Nothing is
// copied unless the result is RECORD_OK.
[[nodiscard]] RecordStatus NvReadRecord(std::uint16_t* buffer, std::int32_t offset,
                                        std::int32_t end, int* length);

// Writes the record held in buffer at offset; nothing is written unless its length word
// is valid and the record ends at or before end.
[[nodiscard]] RecordStatus NvWriteRecord(std::int32_t offset, const std::uint16_t* record,
                                         std::int32_t end);
