/*
 * Keeps measurement results in the non-volatile memory: a directory of entries, and the records of
 * each result packed in directory order, parameter sets first and trace pieces after them. A save
 * takes the first free entry, appends its records one by one and sets the final state last, so
 * that a result cut off midway does not pass for a complete one. Deleting moves the later results
 * down over the gap. CheckResultDirectory has to run before the rest, because it loads the
 * directory and drops the entries that do not hold together. Saving, loading and deleting work on
 * the entry in CurrentResult, and their records pass through the shared RecordBuffer.
 */
#include "store/result_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/measuring_modes.h"
#include "measure_model/measuring_state.h"
#include "measure_model/trace_buffers.h"
#include "menus/device_info.h"
#include "params/param_ids.h"
#include "params/param_sets.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "platform/device.h"
#include "platform/nv_record.h"
#include "platform/word_bytes.h"
#include "ui/date_time.h"
#include "ui/dialogs.h"

// Working copy of the directory in the non-volatile memory; a change lasts only once
// WriteResultDirectory has copied it back. Used entries stand at the front without gaps, and the
// first RES_FREE entry ends them.
ResultEntry ResultDirectory[RESULT_ENTRY_COUNT];
int CurrentResult;
// Scratch space for one record, shared by saving, loading and the parameter walk: each of them
// overwrites it, so its contents do not outlast a call to another.
std::uint16_t RecordBuffer[512];

static_assert(sizeof RecordBuffer / sizeof RecordBuffer[0] == RECORD_MAX_WORDS);

namespace {

// The three hooks may be null: without a viewer ViewResult shows nothing, without a picker a load
// as memory returns 0, and without a test an automatic save is skipped.
ResultViewer resultViewer;
ResultPicker memoryResultPicker = nullptr;
UnsavedResultTest unsavedResultTest;

constexpr char kSoftwareVersion[] = "0.01";
const std::uint32_t kResultExclusions[] = {TAG_SETUP_NAME, TAG_TIME, TAG_SETUP_TYPE, 0};

// A trace is stored as four records of 500, 500, 500 and 96 bytes.
constexpr int kChunkBytes = 500;
constexpr int kTraceRecords = 4;
// Word 0 is the length and word 1 the type; words 2 to 5 are zero except in the first two records
// of a result's first trace. A full piece is thus 6 + 250 = 256 words and the last one 6 + 48 =
// 54, which makes 822 words for a trace.
constexpr int kTraceHeaderWords = 6;

constexpr std::uint32_t kNameX = 10;
constexpr std::uint32_t kNameY = 30;
constexpr std::uint32_t kNameValueX = 170;

// --- Directory ------------------------------------------------------------------------------

void EncodeEntry(const ResultEntry& entry, std::uint16_t* words) {
  // Five words an entry: the state, then start and end with the low half first. An end of 65535 is
  // stored as 0xFFFF, 0. DecodeEntry must keep the same order.
  words[0] = entry.state;
  words[1] = static_cast<std::uint16_t>(entry.start & 0xFFFF);
  words[2] = static_cast<std::uint16_t>(entry.start >> 16);
  words[3] = static_cast<std::uint16_t>(entry.end & 0xFFFF);
  words[4] = static_cast<std::uint16_t>(entry.end >> 16);
}

ResultEntry DecodeEntry(const std::uint16_t* words) {
  return ResultEntry{words[0], words[1] | (static_cast<std::uint32_t>(words[2]) << 16),
                     words[3] | (static_cast<std::uint32_t>(words[4]) << 16)};
}

void ReadResultDirectory() {
  std::uint16_t words[RESULT_ENTRY_COUNT * RESULT_ENTRY_WORDS];
  NvRead(words, NV_RESULT_DIRECTORY, RESULT_ENTRY_COUNT * RESULT_ENTRY_WORDS);
  for (int i = 0; i < RESULT_ENTRY_COUNT; ++i) {
    ResultDirectory[i] = DecodeEntry(words + i * RESULT_ENTRY_WORDS);
  }
}

// The number of used entries, which is also the index of the first free one. An entry still in
// RES_WRITING counts as used.
int UsedEntries() {
  int n = 0;
  while (n < RESULT_ENTRY_COUNT && ResultDirectory[n].state != RES_FREE) ++n;
  return n;
}

bool ValidIndex(int index) { return index >= 0 && index < RESULT_ENTRY_COUNT; }

// --- Records of a result --------------------------------------------------------------------

// The end of the entry's records, never beyond the data area.
std::int32_t EntryEnd(int index) {
  // The minimum is taken while the value is unsigned, so a damaged end above the range of a signed
  // offset becomes 65536 and not a negative number.
  return static_cast<std::int32_t>(std::min<std::uint32_t>(ResultDirectory[index].end,
                                                           NV_RESULT_DATA_END));
}

// Walks the records of [start, end): true when each length is valid and they fill it.
bool RecordsTile(std::uint32_t start, std::uint32_t end) {
  // Checked before the conversion to signed offsets; an empty span is refused as well, since a
  // result has at least one record.
  if (start < static_cast<std::uint32_t>(NV_RESULT_DATA) || end > NV_RESULT_DATA_END ||
      start >= end) {
    return false;
  }
  auto position = static_cast<std::int32_t>(start);
  const auto limit = static_cast<std::int32_t>(end);
  while (position < limit) {
    int length = 0;
    // A length that passes is at least 2 and does not reach past limit, so the walk moves forward
    // on every turn and ends.
    if (NvRecordLength(position, limit, &length) != RECORD_OK) return false;
    position += length;
  }
  return position == limit;
}

void BuildTraceRecord(const Trace& trace, int chunk) {
  const int first = chunk * kChunkBytes;
  // For chunk 3, first is 1500 and 1596 - 1500 leaves 96 bytes, which gives 48 data words.
  const int bytes = std::min(kChunkBytes, TRACE_LEN - first);
  const int dataWords = (bytes + 1) / 2;
  // RecordBuffer still holds the previous record, so the header is cleared to keep its extra
  // values out of this one.
  std::fill(RecordBuffer, RecordBuffer + kTraceHeaderWords, 0);
  RecordBuffer[0] = static_cast<std::uint16_t>(kTraceHeaderWords + dataWords);
  RecordBuffer[1] = RECORD_TRACE;
  PackBytesIntoWords(RecordBuffer + kTraceHeaderWords, dataWords,
                     reinterpret_cast<const char*>(trace.data() + first), bytes);
}

// Keeps the low 16 bits; the readers extend the sign again, so -1 is stored as 0xFFFF and comes
// back as -1.
std::uint16_t Low16(std::int32_t value) { return static_cast<std::uint16_t>(value & 0xFFFF); }

// Appends the four records of a trace; the first trace of a result carries the cursor and
// marker in its first record and the trace state and arcing values in its second.
bool AppendTrace(const Trace& trace, bool first) {
  for (int chunk = 0; chunk < kTraceRecords; ++chunk) {
    BuildTraceRecord(trace, chunk);
    if (first && chunk == 0) {
      RecordBuffer[4] = Low16(Cursor);
      RecordBuffer[5] = Low16(Marker);
    }
    if (first && chunk == 1) {
      RecordBuffer[2] = Low16(TraceState);
      RecordBuffer[3] = static_cast<std::uint16_t>(ArcingValue1);
      RecordBuffer[4] = static_cast<std::uint16_t>(ArcingValue2);
    }
    if (AppendResultRecord(RecordBuffer) == 0) return false;
  }
  return true;
}

bool HasSecondTrace(std::uint32_t mode, int saveMode) {
  if (mode == MODE_L1_AND_L2) return true;
  // An arcing result saved interactively has the second trace only if an arc occurred. The other
  // save modes write it in any case, so a trial save also finds out whether the larger result
  // fits.
  return mode == MODE_ARCING && (TraceState == TRACE_ARCED || saveMode != SAVE_INTERACTIVE);
}

// The order of the traces is the format: LoadResult reads them back in the same order and tells
// them apart by position alone.
bool AppendTraces(std::uint32_t mode, int saveMode) {
  if (!AppendTrace(MainTrace, true)) return false;
  if (HasSecondTrace(mode, saveMode) && !AppendTrace(SecondTrace, false)) return false;
  if (IsLongTimeMode(mode)) {
    if (!AppendTrace(MinEnvelope, false)) return false;
    if (!AppendTrace(MaxEnvelope, false)) return false;
  }
  return true;
}

// Copies the bytes of a trace record into the chunk of one or two traces.
void TakeChunk(const std::uint16_t* record, int length, int chunk, Trace* a, Trace* b) {
  const int first = chunk * kChunkBytes;
  if (chunk < 0 || first >= TRACE_LEN) return;
  // The record's own length limits the copy too, so a short record fills only the front of its
  // piece: 54 words give 2 * (54 - 6) = 96 bytes.
  const int bytes = std::min({kChunkBytes, TRACE_LEN - first, 2 * (length - kTraceHeaderWords)});
  if (bytes <= 0) return;
  UnpackBytesFromWords(reinterpret_cast<char*>(a->data() + first), bytes,
                       record + kTraceHeaderWords);
  if (b != nullptr) std::copy_n(a->data() + first, bytes, b->data() + first);
}

std::int32_t SampleIndex(std::uint16_t word) {
  // A stored position may be negative or damaged, and it is used as an index into the trace:
  // 0xFFFF becomes -1 and then 0, and 2000 becomes 1595.
  return std::clamp<std::int32_t>(static_cast<std::int16_t>(word), 0, TRACE_LEN - 1);
}

// Reads up to count trace records from position on into the chunks of a (and b); returns
// the position behind the last one read, or -1 when the entry ends or a record is damaged.
std::int32_t ReadTrace(std::int32_t position, int count, Trace* a, Trace* b, bool first) {
  const std::int32_t end = EntryEnd(CurrentResult);
  for (int chunk = 0; chunk < count; ++chunk) {
    // A position of -1 from an earlier read ends here at once, so LoadResult can chain its reads
    // without testing each one.
    if (position < 0 || position >= end) return -1;
    int length = 0;
    if (NvReadRecord(RecordBuffer, position, end, &length) != RECORD_OK) return -1;
    // A record of another type, or one too short for the header, is stepped over but still counts
    // as a piece, so the later pieces keep their places in the trace.
    if (RecordType(RecordBuffer) == RECORD_TRACE && length >= kTraceHeaderWords) {
      TakeChunk(RecordBuffer, length, chunk, a, b);
      if (first && chunk == 0) {
        Cursor = SampleIndex(RecordBuffer[4]);
        Marker = SampleIndex(RecordBuffer[5]);
      }
      if (first && chunk == 1) {
        const std::int32_t state = static_cast<std::int16_t>(RecordBuffer[2]);
        RestoreTraceState(state);
        ArcingValue1 = static_cast<std::int16_t>(RecordBuffer[3]);
        ArcingValue2 = static_cast<std::int16_t>(RecordBuffer[4]);
      }
    }
    position += length;
  }
  return position;
}

// --- Saving ---------------------------------------------------------------------------------

void FillResultParams() {
  // ReadClock comes first because the start time is taken from DateTime.
  ReadClock();
  SetParam(PARAM_START_TIME, DateTime.seconds);
  SetParam(PARAM_DURATION, 0);
  char* serial = GetParamText(PARAM_SERIAL_NUMBER);
  if (serial != nullptr) {
    std::snprintf(serial, DEVICE_INFO_TEXT_SIZE, "%s", DeviceInfo.serialNumber);
  }
  char* version = GetParamText(PARAM_SOFTWARE_VERSION);
  if (version != nullptr) std::strcpy(version, kSoftwareVersion);
}

// The value becomes the result of the save. Only a trial save asks, and there the answer of the
// user is returned; otherwise it is 0.
int ReportNoRoom(int mode) {
  if (mode == SAVE_INTERACTIVE) {
    MessageBox(STR_RESULT_MEMORY_FULL, STR_RESULT_CANNOT_BE_SAVED);
    return 0;
  }
  if (mode == SAVE_TRIAL) return AskYesNo(STR_RESULT_MEMORY_FULL, STR_RESULT_CANNOT_BE_SAVED_START_ANYWAY);
  return 0;
}

bool AskForResultName() {
  ClearScreen();
  SetTextPos(DIALOG_TITLE_X, DIALOG_TITLE_Y);
  DrawTextCentred(STR_SAVE_RESULT);
  SetTextPos(kNameX, kNameY);
  DrawText(STR_RESULT_NAME);
  // Only an edit that reports a change lets the save go on; leaving the name in any other way
  // cancels it.
  return (EditParamById(PARAM_RESULT_NAME, kNameValueX, kNameY, KEY_ENTER) & EDIT_CHANGED) != 0;
}

// --- Loading --------------------------------------------------------------------------------

bool IsSingleTraceMode(std::uint32_t mode) {
  switch (mode) {
    case MODE_L1_CONTINUOUS:
    case MODE_L1_SINGLE:
    case MODE_L1_AUTO:
    case MODE_CONTINUOUS:
    case MODE_SINGLE:
    case MODE_AUTO:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsMemoryCandidate() {
  return GetParam(PARAM_MEASURING_MODE) == MEASURING_MODE_TDR && IsSingleTraceMode(GetParam(PARAM_MODE));
}

// Writes the whole directory, not single entries, so every pending change in ResultDirectory goes
// out with it.
void WriteResultDirectory() {
  std::uint16_t words[RESULT_ENTRY_COUNT * RESULT_ENTRY_WORDS];
  for (int i = 0; i < RESULT_ENTRY_COUNT; ++i) {
    EncodeEntry(ResultDirectory[i], words + i * RESULT_ENTRY_WORDS);
  }
  NvWrite(NV_RESULT_DIRECTORY, words, RESULT_ENTRY_COUNT * RESULT_ENTRY_WORDS);
}

std::int32_t ResultFreeWords() {
  const int n = UsedEntries();
  if (n == 0) return RESULT_DATA_WORDS;
  // A full directory whose last result is saved has no room, however many words lie behind that
  // result.
  if (n == RESULT_ENTRY_COUNT && ResultDirectory[n - 1].state == RES_SAVED) return 0;
  const std::uint32_t end = ResultDirectory[n - 1].end;
  return end >= static_cast<std::uint32_t>(NV_RESULT_DATA_END)
             ? 0
             : NV_RESULT_DATA_END - static_cast<std::int32_t>(end);
}

// Adds one record behind the current entry and returns 1, or returns 0 with the entry unchanged.
// The end moves only after the record is in place, so the entry covers complete records at every
// moment.
int AppendResultRecord(const std::uint16_t* record) {
  if (!ValidIndex(CurrentResult)) return 0;
  ResultEntry& entry = ResultDirectory[CurrentResult];
  // Read as signed, so a length word above 32767 turns negative and is refused. With the end at
  // 65300 a record of 235 words still fits, as 65535 is below 65536, and one of 236 does not.
  const int length = static_cast<std::int16_t>(record[0]);
  // Word 65535 stays unused: a record ends at 65535 at the latest.
  if (length < RECORD_MIN_WORDS || entry.end + static_cast<std::uint32_t>(length) >=
                                       static_cast<std::uint32_t>(NV_RESULT_DATA_END)) {
    return 0;
  }
  if (NvWriteRecord(static_cast<std::int32_t>(entry.end), record, NV_RESULT_DATA_END - 1) !=
      RECORD_OK) {
    return 0;
  }
  entry.end += static_cast<std::uint32_t>(length);
  WriteResultDirectory();
  return 1;
}

// Returns 2 when the entry is open and its parameter records are written; any other value is the
// answer of ReportNoRoom and ends the save.
int BeginResult(int mode) {
  // Has to come before the serialization below, which puts these values into the records.
  FillResultParams();
  const int free = UsedEntries();
  if (free == RESULT_ENTRY_COUNT) return ReportNoRoom(mode);
  // The new result starts exactly where the last one ends; CheckResultDirectory drops an entry
  // that leaves a gap.
  const std::uint32_t start =
      free == 0 ? static_cast<std::uint32_t>(NV_RESULT_DATA) : ResultDirectory[free - 1].end;
  CurrentResult = free;
  ResultDirectory[free].start = start;
  ResultDirectory[free].end = start;
  int position = 0;
  do {
    // The parameters may need several records: the returned position is handed in again to
    // continue, and 0 means that all are written.
    position = SerializeParams(RecordBuffer, RECORD_MAX_WORDS, nullptr, kResultExclusions, position);
    // The room check is the writing itself: the result is refused exactly when one of its
    // records does not fit, so a result that fits is never refused for a fixed reserve.
    if (AppendResultRecord(RecordBuffer) == 0) return ReportNoRoom(mode);
  } while (position != 0);
  // Up to here the entry is still free, so a refusal above needs no clean-up. In the other modes
  // it stays free until SaveResult sets the final state.
  if (mode == SAVE_INTERACTIVE) {
    ResultDirectory[free].state = RES_WRITING;
    WriteResultDirectory();
  }
  return 2;
}

// Returns 2 when the result was written or, for a trial, when it fits. Otherwise it returns 0, or
// for a trial the user's answer to starting anyway.
int SaveResult(int mode) {
  if (mode == SAVE_AUTO && (unsavedResultTest == nullptr || !unsavedResultTest())) return 0;
  const std::uint32_t m = GetParam(PARAM_MODE);
  if (mode == SAVE_INTERACTIVE && !AskForResultName()) return 0;
  const int begun = BeginResult(mode);
  if (begun != 2) return begun;
  ResultEntry& entry = ResultDirectory[CurrentResult];
  if (!AppendTraces(m, mode)) {
    entry.state = RES_FREE;
    WriteResultDirectory();
    return ReportNoRoom(mode);
  }
  // A trial save writes every record and then leaves the entry free, so the next save starts at
  // the same place and overwrites them.
  entry.state = mode == SAVE_INTERACTIVE ? RES_SAVED
                : mode == SAVE_AUTO      ? RES_AUTOSAVED
                                         : RES_FREE;
  WriteResultDirectory();
  return 2;
}

int DeleteResult(int ask) {
  if (ask != 0 && AskYesNo(STR_DELETE_TITLE, STR_DELETE_RESULT_QUESTION) == 0) return 0;
  const int c = CurrentResult;
  if (!ValidIndex(c)) return 0;
  // The last result needs no move: freeing its entry is enough, and its records stay in memory
  // until something is written over them. The index test comes first because entry c + 1 does not
  // exist for the last slot.
  if (c == RESULT_ENTRY_COUNT - 1 || ResultDirectory[c + 1].state == RES_FREE) {
    ResultDirectory[c].state = RES_FREE;
    WriteResultDirectory();
    return 1;
  }
  // Example: with results at 4096..5000 and 5000..6000, deleting the first gives length 904, from
  // 5000 and count 1000; the second then lies at 4096..5096.
  const std::uint32_t length = ResultDirectory[c + 1].start - ResultDirectory[c].start;
  const auto from = static_cast<std::int32_t>(ResultDirectory[c + 1].start);
  const std::int32_t count = NV_RESULT_DATA_END - ResultFreeWords() - from;
  // The target lies below the source, so the ascending copy of NvMove reads each word before it is
  // overwritten. The count needs the old directory, so the move comes before the entries change.
  NvMove(static_cast<std::int32_t>(ResultDirectory[c].start), from, count);
  for (int k = c; k < RESULT_ENTRY_COUNT - 1; ++k) {
    const ResultEntry& next = ResultDirectory[k + 1];
    // The last used entry has been copied one place down, so its old place becomes the first free
    // one.
    if (next.state == RES_FREE) {
      ResultDirectory[k].state = RES_FREE;
      break;
    }
    ResultDirectory[k] = ResultEntry{next.state, next.start - length, next.end - length};
  }
  // In a full directory the loop meets no free entry, and the last slot would otherwise stay as a
  // duplicate of the one before it.
  ResultDirectory[RESULT_ENTRY_COUNT - 1].state = RES_FREE;
  WriteResultDirectory();
  return 1;
}

int DeleteAllResults(int ask) {
  if (ask != 0 && AskYesNo(STR_EMPTY_TITLE, STR_DELETE_ALL_RESULTS_QUESTION) == 0) return 0;
  // Only the states change; the records stay in memory and are overwritten by later saves.
  for (ResultEntry& entry : ResultDirectory) entry.state = RES_FREE;
  WriteResultDirectory();
  return 1;
}

// Loads the directory and keeps its longest sound beginning. Returns the index of a last result
// that is still auto-saved, the sign of an interrupted test, or -1.
int CheckResultDirectory() {
  ReadResultDirectory();
  bool changed = false;
  auto expected = static_cast<std::uint32_t>(NV_RESULT_DATA);
  int valid = 0;
  for (; valid < RESULT_ENTRY_COUNT; ++valid) {
    const ResultEntry& entry = ResultDirectory[valid];
    const bool kept = entry.state == RES_SAVED || entry.state == RES_AUTOSAVED;
    // Each result must start where the one before it ended. The first entry that fails ends the
    // check, and everything behind it is freed too, since no later start can be relied on.
    if (!kept || entry.start != expected || !RecordsTile(entry.start, entry.end)) break;
    // Only the last result can stay auto-saved.
    if (valid > 0 && ResultDirectory[valid - 1].state == RES_AUTOSAVED) {
      ResultDirectory[valid - 1].state = RES_SAVED;
      changed = true;
    }
    expected = entry.end;
  }
  for (int i = valid; i < RESULT_ENTRY_COUNT; ++i) {
    if (ResultDirectory[i].state != RES_FREE) changed = true;
    ResultDirectory[i].state = RES_FREE;
  }
  if (changed || valid < RESULT_ENTRY_COUNT) WriteResultDirectory();
  return valid > 0 && ResultDirectory[valid - 1].state == RES_AUTOSAVED ? valid - 1 : -1;
}

void CheckResultStore() {
  const int interrupted = CheckResultDirectory();
  if (interrupted < 0) return;
  CurrentResult = interrupted;
  ClearSoftKeys();
  ShowBatterySymbol(1);
  // The entry is deleted whatever the answer, so the question comes only once; the answer decides
  // only whether the result is shown.
  const int recover = AskYesNo(STR_INTERRUPTED_TEST, STR_INTERRUPTED_TEST_QUESTION);
  // The entry is the last one: only its state goes, its records stay readable.
  DeleteResult(0);
  if (recover != 0) ViewResult(MS_INTERRUPTED);
}

void ViewResult(std::uint32_t flags) {
  // The result name and the operator name are read-only while the viewer runs. Both are set back
  // to editable afterwards, whatever their access was before.
  UpdateParamDependencies();
  SetParamAccess(PARAM_RESULT_NAME, ACC_READONLY);
  SetParamAccess(PARAM_OPERATOR_NAME, ACC_READONLY);
  if (GetParam(PARAM_MEASURING_MODE) == MEASURING_MODE_TDR && resultViewer != nullptr) {
    resultViewer(flags | MS_VIEW);
  }
  SetParamAccess(PARAM_RESULT_NAME, ACC_EDIT);
  SetParamAccess(PARAM_OPERATOR_NAME, ACC_EDIT);
  UpdateParamDependencies();
}

// Reads the traces of the current result but applies no parameters itself. For a load other than
// LOAD_AS_MEMORY, the result's own mode must already be set, since it decides which traces are
// read.
int LoadResult(int mode) {
  // Both values are taken before the picker runs, so that they can be put back if it changes them.
  const std::uint32_t mode0 = GetParam(PARAM_MODE);
  const std::uint32_t pvUnit = GetParam(PARAM_PV_UNIT);
  if (mode == LOAD_AS_MEMORY && (memoryResultPicker == nullptr || memoryResultPicker() == 0)) {
    return 0;
  }
  if (!ValidIndex(CurrentResult)) return 0;
  SetParam(PARAM_PV_UNIT, pvUnit);
  if (mode == LOAD_AS_MEMORY) SetParam(PARAM_MODE, mode0);
  const std::uint32_t m = GetParam(PARAM_MODE);
  // The first trace also goes into SecondTrace. An arcing result saved without a second trace then
  // has the same curve in both, because the next read finds no record and changes nothing.
  std::int32_t position = ReadTrace(FirstTraceRecord(), kTraceRecords, &MainTrace,
                                    &SecondTrace, true);
  if (m == MODE_L1_AND_L2 || m == MODE_ARCING) {
    position = ReadTrace(position, kTraceRecords, &SecondTrace, nullptr, false);
  }
  if (IsLongTimeMode(m)) {
    position = ReadTrace(position, kTraceRecords, &MinEnvelope, nullptr, false);
    ReadTrace(position, kTraceRecords, &MaxEnvelope, nullptr, false);
  }
  SetParam(PARAM_ZOOM, STR_OFF);
  // The kept MODE and PV UNIT rule the table again: which velocity shows, and its limits.
  RebuildParamTable(0);
  return 1;
}

namespace {

// Walks the parameter records that open entry index, applying each when apply is set.
// Returns the offset of the first other record; -1 when a record is damaged or the entry
// ends first.
std::int32_t PassLeadingParamRecords(int index, bool apply) {
  if (!ValidIndex(index)) return -1;
  auto position = static_cast<std::int32_t>(ResultDirectory[index].start);
  const std::int32_t end = EntryEnd(index);
  // The lower bound also stops a damaged start that turned negative in the conversion.
  while (position >= NV_RESULT_DATA && position < end) {
    int length = 0;
    if (NvReadRecord(RecordBuffer, position, end, &length) != RECORD_OK) return -1;
    if (RecordType(RecordBuffer) != RECORD_PARAM_SET) return position;
    if (apply) DeserializeParams(RecordBuffer, length);
    position += length;
  }
  return -1;
}

}  // namespace

void ApplyResultParams(int index) { PassLeadingParamRecords(index, true); }

// Leaves the parameters alone, but overwrites RecordBuffer with the records it passes.
std::int32_t FirstTraceRecord() { return PassLeadingParamRecords(CurrentResult, false); }

// Goes by the end of the data area, not of a result, so the walk runs on into the next result; the
// caller has to watch the entry's end. Behind the last record of an area filled to its end, the
// returned offset is that end itself.
std::int32_t NextRecord(std::int32_t offset) {
  int length = 0;
  if (NvRecordLength(offset, NV_RESULT_DATA_END, &length) != RECORD_OK) return -1;
  return offset + length;
}

int ReadRecord(std::uint16_t* buffer, std::int32_t offset) {
  int length = 0;
  // Keeps offsets in the settings, directory and setup areas from being read as records. The
  // buffer must hold RECORD_MAX_WORDS words.
  if (offset < NV_RESULT_DATA) return 0;
  if (NvReadRecord(buffer, offset, NV_RESULT_DATA_END, &length) != RECORD_OK) return 0;
  return length;
}

void SetResultViewer(ResultViewer viewer) { resultViewer = viewer; }

void SetMemoryResultPicker(ResultPicker picker) { memoryResultPicker = picker; }
void SetUnsavedResultTest(UnsavedResultTest test) { unsavedResultTest = test; }

// Clears the working copy and the hooks but not the non-volatile memory, so CheckResultDirectory
// can load the stored results again.
void ResetResultStore() {
  for (ResultEntry& entry : ResultDirectory) entry = ResultEntry{};
  CurrentResult = 0;
  std::fill(std::begin(RecordBuffer), std::end(RecordBuffer), 0);
  resultViewer = nullptr;
  unsavedResultTest = nullptr;
  memoryResultPicker = nullptr;
}

// Takes over a finished run of records as a saved result and makes it the current one; returns 2,
// or 0 when there is no room. The words must be whole records that fill count exactly, or the next
// CheckResultDirectory drops this entry and all behind it.
int StoreResultRecords(const std::uint16_t* words, std::int32_t count) {
  const int free = UsedEntries();
  // Whether the records fit is the room check, as for a save.
  if (count < RECORD_MIN_WORDS || free == RESULT_ENTRY_COUNT) return 0;
  const std::uint32_t start =
      free == 0 ? static_cast<std::uint32_t>(NV_RESULT_DATA) : ResultDirectory[free - 1].end;
  // As for a save, word 65535 stays unused.
  if (start + static_cast<std::uint32_t>(count) >= static_cast<std::uint32_t>(NV_RESULT_DATA_END)) {
    return 0;
  }
  // The records go behind the last result first; the entry that makes them a result is
  // written once they are all in place.
  NvWrite(static_cast<std::int32_t>(start), words, count);
  CurrentResult = free;
  ResultDirectory[free] = {RES_SAVED, start, start + static_cast<std::uint32_t>(count)};
  WriteResultDirectory();
  return 2;
}
