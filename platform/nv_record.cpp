/*
 * Moves whole records between buffers and non-volatile memory. Reads take the length from the
 * memory through NvRecordLength, writes take it from word 0 of the given record, and both pass it
 * through CheckBounds before anything is copied.
 */
#include "platform/nv_record.h"

#include "platform/device.h"

namespace {

bool ValidLength(int length) { return length >= RECORD_MIN_WORDS && length <= RECORD_MAX_WORDS; }

RecordStatus CheckBounds(std::int32_t offset, std::int32_t end, int length) {
  if (!ValidLength(length)) return RECORD_BAD_LENGTH;
  if (end > NV_WORDS) end = NV_WORDS;
  // Subtracting the checked length avoids an overflowing sum: with end 65536 and length 512, the
  // last accepted offset is 65024.
  if (offset < 0 || offset > end - length) return RECORD_PAST_END;
  return RECORD_OK;
}

}  // namespace

RecordStatus NvRecordLength(std::int32_t offset, std::int32_t end, int* length) {
  if (offset < 0 || offset >= NV_WORDS || offset >= end) return RECORD_PAST_END;
  // The word arrives sign-extended, so 0x8000 and above turn negative and fail as a bad length.
  const int word = NvReadWord(offset);
  const RecordStatus status = CheckBounds(offset, end, word);
  if (status == RECORD_OK) *length = word;
  return status;
}

RecordStatus NvReadRecord(std::uint16_t* buffer, std::int32_t offset, std::int32_t end,
                          int* length) {
  int words = 0;
  const RecordStatus status = NvRecordLength(offset, end, &words);
  if (status != RECORD_OK) return status;
  NvRead(buffer, offset, words);
  *length = words;
  return RECORD_OK;
}

RecordStatus NvWriteRecord(std::int32_t offset, const std::uint16_t* record, std::int32_t end) {
  const int length = static_cast<std::int16_t>(record[0]);
  const RecordStatus status = CheckBounds(offset, end, length);
  if (status == RECORD_OK) NvWrite(offset, record, length);
  return status;
}
