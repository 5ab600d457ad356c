#pragma once

// The store of test results in NvMemory: as many as fit, at most 80. A result is its
// parameter set followed by its waveforms, written as a run of records into one data area
// that is kept packed without gaps; a directory of 80 entries tells where each result starts
// and ends and in which state it is. The directory is validated and repaired at every power-on.

#include <cstdint>

#include "platform/nv_layout.h"

constexpr int RESULT_ENTRY_COUNT = NV_RESULT_DIRECTORY_ENTRIES;
constexpr int RESULT_ENTRY_WORDS = NV_RESULT_DIRECTORY_ENTRY_WORDS;
constexpr std::int32_t RESULT_DATA_WORDS = NV_RESULT_DATA_END - NV_RESULT_DATA;

enum ResultState : std::uint16_t {
  RES_FREE = 0,       // unused; the first free entry ends the list of results
  RES_SAVED = 1,      // saved by the user
  RES_WRITING = 2,    // an interactive save that has not finished
  RES_AUTOSAVED = 3,  // saved when power went during a test; offered at the next power-on
};

struct ResultEntry {
  std::uint16_t state;
  std::uint32_t start;  // word offset of the first record
  std::uint32_t end;    // word offset just behind the last record
};

extern ResultEntry ResultDirectory[RESULT_ENTRY_COUNT];
// The entry the last begin, save, select or delete worked on.
extern int CurrentResult;
// One record while it is built or read.
extern std::uint16_t RecordBuffer[512];

enum SaveMode : int { SAVE_INTERACTIVE = 0, SAVE_TRIAL = 1, SAVE_AUTO = 2 };
enum LoadMode : int { LOAD_AS_MEMORY = 1, LOAD_CURRENT = 2 };

// Flags of the measuring screen that shows a stored result.
constexpr std::uint32_t MS_VIEW = 1;
constexpr std::uint32_t MS_INTERRUPTED = 2;  // with MS_VIEW: the result of an interrupted test

void WriteResultDirectory();
// Power-on: validates the directory, repairs it and offers to recover an interrupted test.
void CheckResultStore();
// The validation and repair alone, without a screen: reads the directory from NvMemory,
// keeps the valid entries up to the first damaged or free one and frees the rest. The
// index of the auto-saved result left to offer for recovery, or -1.
int CheckResultDirectory();
std::int32_t ResultFreeWords();
// Takes the first free entry and writes the parameter records into it. 0 failed (no free
// entry, or a record does not fit), 1 failed but the user chose to test anyway
// (SAVE_TRIAL), 2 begun.
int BeginResult(int mode);
// 1 appended to CurrentResult, 0 when it does not fit (or is not a valid record).
int AppendResultRecord(const std::uint16_t* record);
// 0 not saved, 1 not saved but the test may start (SAVE_TRIAL), 2 saved.
int SaveResult(int mode);
// Deletes CurrentResult and packs the data behind it; 1 deleted, 0 not.
int DeleteResult(int ask);
int DeleteAllResults(int ask);
// 1 loaded, 0 cancelled.
int LoadResult(int mode);
// Stores a result brought in whole, its records as the store holds them (checked by the
// caller), as a saved result behind the last one: 2 stored (it is CurrentResult), 0 when
// it does not fit, with the room rules of a save.
int StoreResultRecords(const std::uint16_t* words, std::int32_t count);
// Shows CurrentResult, whose parameters are in force, in the measuring screen.
void ViewResult(std::uint32_t flags);
// Puts the parameter records that open stored result index into the table: the settings
// the result was measured with.
void ApplyResultParams(int index);
// Word offsets of records of CurrentResult: the first that is not a parameter set, the one
// behind the record at offset. -1 when the records there are damaged or the entry ends.
std::int32_t FirstTraceRecord();
std::int32_t NextRecord(std::int32_t offset);
// Copies the record at offset (within the data area) into buffer (512 words); its length,
// or 0 when no valid record lies there (nothing is copied then).
[[nodiscard]] int ReadRecord(std::uint16_t* buffer, std::int32_t offset);

// The filter of a memory waveform: a single-trace TDR result (read while the result's
// parameters are applied).
bool IsMemoryCandidate();

// Hooks of the measuring screen, which sits above the store: the screen that shows a
// stored result (called with MS_VIEW and the flags of ViewResult), and whether it holds an
// unsaved result that an automatic save should keep.
using ResultViewer = int (*)(std::uint32_t flags);
using UnsavedResultTest = bool (*)();
void SetResultViewer(ResultViewer viewer);
void SetUnsavedResultTest(UnsavedResultTest test);

// The store list in its pick mode for a memory mode (LoadResult's LOAD_AS_MEMORY): 1 when a
// result was picked as CurrentResult, 0 when the list was left. The list registers it
// (InstallStoreListHooks), so the store does not call its own screen.
using ResultPicker = int (*)();
void SetMemoryResultPicker(ResultPicker picker);

// Back to host start: empty directory copy, no current result, no hooks.
void ResetResultStore();
