/*
 * Feeds randomly damaged memory and parameter records to the result directory, the setup store and
 * the parameter reader, and checks that the parameter table stays consistent. The tests corrupt
 * some words, run the loading code on them and then test the invariants. The seeds are fixed, so a
 * failing round number in the trace leads to the same damage again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "measure_model/measuring_modes.h"
#include "params/param_sets.h"
#include "params/setup_store.h"
#include "tests/menus/screen_steps.h"
#include "tests/store/result_store_steps.h"

namespace {

// Whatever a damaged memory holds, the stores read it without a screen and leave the
// table and the directory in order.
class DamagedMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    PrepareInstrument();
    InitSetupStore();
  }

  static void Scramble(std::mt19937& random, std::int32_t from, std::int32_t to, int changes) {
    for (int i = 0; i < changes; ++i) {
      const auto offset = static_cast<std::int32_t>(from + random() % static_cast<unsigned>(to - from));
      std::uint16_t word = static_cast<std::uint16_t>(random());
      // About half of the changes stay within 2 of the old word, giving values that are wrong but
      // plausible; the cast wraps, so 0 - 2 becomes 0xFFFE.
      if (random() % 2 == 0) word = static_cast<std::uint16_t>(NvWords()[offset] + random() % 5 - 2);
      NvWrite(offset, &word, 1);
    }
  }
};

::testing::AssertionResult TableInOrder() {
  // An id of 0 ends the table. An enum value must be in the list its entry currently has, and the
  // search for a text's end is bounded by its capacity, so an unterminated text is reported
  // without reading past it.
  for (int i = 0; ParamTable[i].id != 0; ++i) {
    const ParamDef& p = ParamTable[i];
    if (ParamTypeOf(p) == PT_ENUM && IdListIndexOf(ParamEnumListAt(i), p.value) < 0) {
      return ::testing::AssertionFailure() << "parameter " << p.id << " holds " << p.value;
    }
    const char* text = ParamTextAt(i);
    if (text != nullptr && std::memchr(text, 0, static_cast<std::size_t>(ParamTextCapacity(i))) == nullptr) {
      return ::testing::AssertionFailure() << "text " << p.id << " has no end";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(DamagedMemory, DirectoryIsRepairedAndEveryKeptResultReadsWithinItsEntry) {
  std::mt19937 random(5);
  const std::uint32_t modes[] = {MODE_L1_CONTINUOUS, MODE_L1_AND_L2, MODE_L1_LONG_TIME, MODE_ARCING};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    HeadlessReset();
    PrepareInstrument();
    FillTraces(round);
    const int results = static_cast<int>(random() % 8);
    for (int i = 0; i < results; ++i) StoreResult("R", modes[random() % 4]);
    Scramble(random, NV_RESULT_DIRECTORY, NV_RESULT_DIRECTORY + 400, static_cast<int>(random() % 4));
    Scramble(random, NV_RESULT_DATA, NV_RESULT_DATA + 8000, static_cast<int>(random() % 6));
    const int interrupted = CheckResultDirectory();
    ASSERT_TRUE(DirectoryInvariantsHold());
    // Either no result was interrupted or it is the last one in use; with an empty directory both
    // come to -1.
    EXPECT_TRUE(interrupted == -1 || interrupted == UsedResults() - 1);
    for (int i = 0; i < UsedResults(); ++i) {
      CurrentResult = i;
      const int length = ReadRecord(RecordBuffer, static_cast<std::int32_t>(ResultDirectory[i].start));
      if (length > 0) DeserializeParams(RecordBuffer, length);
      LoadResult(LOAD_CURRENT);
      EXPECT_GE(Cursor, 0);
      EXPECT_LT(Cursor, TRACE_LEN);
      EXPECT_GE(TraceState, TRACE_NONE);
      EXPECT_LE(TraceState, TRACE_ARCED);
    }
    EXPECT_TRUE(TableInOrder());
  }
}

TEST_F(DamagedMemory, AnySetupImageAndCountLoadIntoAValidTable) {
  std::mt19937 random(7);
  // There is no reset between rounds, so damage piles up. Slots up to the backup slot are loaded
  // whatever SetupCount says.
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    Scramble(random, NV_SETUP_COUNT, NV_SETUP_IMAGES + NV_SETUP_AREA_WORDS, 400);
    InitSetupStore();
    ASSERT_GE(SetupCount, 0);
    ASSERT_LE(SetupCount, SETUP_SLOTS);
    for (int slot = 0; slot <= BACKUP_SLOT; ++slot) {
      LoadSetupSlot(slot, nullptr, round % 2 == 0 ? KeepOnLoadIds : nullptr);
      ASSERT_TRUE(TableInOrder()) << "slot " << slot;
    }
  }
}

TEST_F(DamagedMemory, AnyParameterRecordLeavesAValidTable) {
  std::mt19937 random(9);
  std::uint16_t record[RECORD_MAX_WORDS];
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE(round);
    SerializeParams(record, RECORD_MAX_WORDS, nullptr, nullptr, 0);
    const int changes = static_cast<int>(random() % 6);
    for (int i = 0; i < changes; ++i) {
      record[random() % 200] = static_cast<std::uint16_t>(random() % 3 == 0 ? random() : random() % 1100);
    }
    // The length is chosen without regard to what was serialized, so a record may be cut off at
    // any word.
    const int words = 1 + static_cast<int>(random() % RECORD_MAX_WORDS);
    DeserializeParams(record, words);
    ASSERT_TRUE(TableInOrder());
  }
}

}  // namespace
