#include "store/result_store.h"

// The bodies follow in the next steps; until then nothing is stored.
ResultEntry ResultDirectory[RESULT_ENTRY_COUNT];
int CurrentResult;
std::uint16_t RecordBuffer[512];

namespace {
ResultViewer resultViewer;
UnsavedResultTest unsavedResultTest;
}  // namespace

void WriteResultDirectory() {}
void CheckResultStore() {}
std::int32_t ResultFreeWords() { return RESULT_DATA_WORDS; }
int BeginResult(int) { return 0; }
int AppendResultRecord(const std::uint16_t*) { return 0; }
int SaveResult(int) { return 0; }
int DeleteResult(int) { return 0; }
int DeleteAllResults(int) { return 1; }
int LoadResult(int) { return 0; }
void ViewResult(std::uint32_t) {}
std::int32_t FirstTraceRecord() { return -1; }
std::int32_t NextRecord(std::int32_t) { return -1; }
int ReadRecord(std::uint16_t*, std::int32_t) { return 0; }
void SetResultViewer(ResultViewer viewer) { resultViewer = viewer; }
void SetUnsavedResultTest(UnsavedResultTest test) { unsavedResultTest = test; }
void ResetResultStore() {
  for (ResultEntry& entry : ResultDirectory) entry = ResultEntry{};
  CurrentResult = 0;
  resultViewer = nullptr;
  unsavedResultTest = nullptr;
}
