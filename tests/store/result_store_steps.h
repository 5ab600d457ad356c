#pragma once

// Support for the store tests: results stored without the name entry, damaged directories
// written straight into NvMemory, and the invariants the directory must keep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "measure_model/cursor_marker.h"
#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "platform/device.h"
#include "platform/nv_record.h"
#include "store/result_store.h"

inline bool AlwaysUnsaved() { return true; }

inline void SetText(ParamId id, const char* text) {
  std::memset(GetParamText(id), 0, 16);
  std::memcpy(GetParamText(id), text, strnlen(text, 15));
}

// Fills the four traces with a pattern of its own for each seed.
inline void FillTraces(int seed) {
  Trace* traces[] = {&MainTrace, &SecondTrace, &MinEnvelope, &MaxEnvelope};
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < TRACE_LEN; ++i) {
      (*traces[t])[i] = static_cast<std::int8_t>((i * (seed + 3) + t * 37 + seed) % 251 - 125);
    }
  }
}

// Stores the current waveforms as a result named name in MODE mode, the way an automatic
// save does (no screen), then gives the entry the state asked for.
inline int StoreResult(const char* name, std::uint32_t mode, std::uint16_t state = RES_SAVED) {
  SetText(PARAM_RESULT_NAME, name);
  SetParam(PARAM_MODE, mode);
  SetUnsavedResultTest(AlwaysUnsaved);
  const int saved = SaveResult(SAVE_AUTO);
  if (saved == 2) {
    ResultDirectory[CurrentResult].state = state;
    WriteResultDirectory();
  }
  return saved;
}

inline int UsedResults() {
  int n = 0;
  while (n < RESULT_ENTRY_COUNT && ResultDirectory[n].state != RES_FREE) ++n;
  return n;
}

// Records of type `type` in entry index (both types for 0).
inline int RecordsOf(int index, int type = RECORD_TRACE) {
  int count = 0;
  auto position = static_cast<std::int32_t>(ResultDirectory[index].start);
  const auto end = static_cast<std::int32_t>(ResultDirectory[index].end);
  while (position < end) {
    int length = 0;
    if (NvRecordLength(position, end, &length) != RECORD_OK) return -1;
    std::uint16_t words[2];
    NvRead(words, position, 2);
    if (type == 0 || (words[1] & RECORD_TYPE_MASK) == type) ++count;
    position += length;
  }
  return count;
}

inline std::vector<std::uint16_t> WordsOf(int index) {
  const ResultEntry& e = ResultDirectory[index];
  return std::vector<std::uint16_t>(NvWords() + e.start, NvWords() + e.end);
}

inline ::testing::AssertionResult DirectoryInvariantsHold() {
  std::uint32_t expected = NV_RESULT_DATA;
  bool freeSeen = false;
  for (int i = 0; i < RESULT_ENTRY_COUNT; ++i) {
    const ResultEntry& e = ResultDirectory[i];
    if (e.state == RES_FREE) {
      freeSeen = true;
      continue;
    }
    if (freeSeen) return ::testing::AssertionFailure() << "entry " << i << " after a free one";
    if (e.start != expected) return ::testing::AssertionFailure() << "entry " << i << " start";
    if (e.end > static_cast<std::uint32_t>(NV_RESULT_DATA_END)) {
      return ::testing::AssertionFailure() << "entry " << i << " ends past the memory";
    }
    if (RecordsOf(i, 0) <= 0) return ::testing::AssertionFailure() << "entry " << i << " records";
    expected = e.end;
  }
  // The copy in NvMemory is the directory.
  for (int i = 0; i < RESULT_ENTRY_COUNT; ++i) {
    const std::uint16_t* w = NvWords() + NV_RESULT_DIRECTORY + i * RESULT_ENTRY_WORDS;
    const ResultEntry& e = ResultDirectory[i];
    const auto start = static_cast<std::uint32_t>(w[1] | (w[2] << 16));
    const auto end = static_cast<std::uint32_t>(w[3] | (w[4] << 16));
    if (w[0] != e.state || start != e.start || end != e.end) {
      return ::testing::AssertionFailure() << "entry " << i << " differs from its stored copy";
    }
  }
  return ::testing::AssertionSuccess();
}

// Writes a directory entry into NvMemory as a damaged or prepared memory would hold it.
inline void PutEntry(int index, std::uint16_t state, std::uint32_t start, std::uint32_t end) {
  const std::uint16_t words[] = {state, static_cast<std::uint16_t>(start & 0xFFFF),
                                 static_cast<std::uint16_t>(start >> 16),
                                 static_cast<std::uint16_t>(end & 0xFFFF),
                                 static_cast<std::uint16_t>(end >> 16)};
  NvWrite(NV_RESULT_DIRECTORY + index * RESULT_ENTRY_WORDS, words, RESULT_ENTRY_WORDS);
}

// Writes count records of length words each from start on (parameter-set records).
inline std::uint32_t PutRecords(std::uint32_t start, int count, int length) {
  std::vector<std::uint16_t> record(static_cast<std::size_t>(std::max(length, 2)), 0);
  record[0] = static_cast<std::uint16_t>(length);
  record[1] = RECORD_PARAM_SET;
  for (int i = 0; i < count; ++i) {
    NvWrite(static_cast<std::int32_t>(start), record.data(), length);
    start += static_cast<std::uint32_t>(length);
  }
  return start;
}

// n saved entries of one record of length words each, from word 4096 on.
inline void PutSavedResults(int n, int length) {
  std::uint32_t start = NV_RESULT_DATA;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t end = PutRecords(start, 1, length);
    PutEntry(i, RES_SAVED, start, end);
    start = end;
  }
}
