/*
 * Checks the result store on a headless instrument: which records a save writes, when a result
 * still fits, and how loads, deletes and the power-on check treat the stored words. Tests either
 * store results through SaveResult or write entries and records straight into NvMemory and let
 * CheckResultStore take them into ResultDirectory. Code that waits for keys runs inside
 * HeadlessRunWith with a KeyFeed queued beforehand. CurrentResult selects the entry that loads and
 * deletes act on, so it is set before them.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gfx/string_ids.h"
#include "measure_model/measuring_modes.h"
#include "params/param_sets.h"
#include "tests/params/key_steps.h"
#include "tests/screen/measuring_steps.h"
#include "tests/store/result_store_steps.h"

namespace {

// Starts each test on a reset and prepared instrument. Tests that loop over cases repeat both
// calls themselves, because SetUp runs once per test and not once per case.
class ResultStore : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    PrepareInstrument();
  }
};

TEST_F(ResultStore, EmptyStoreHasTheWholeAreaAndTheFirstResultStartsAtItsBeginning) {
  EXPECT_EQ(ResultFreeWords(), 61440);
  FillTraces(1);
  ASSERT_EQ(StoreResult("R1", MODE_L1_CONTINUOUS), 2);
  EXPECT_EQ(ResultDirectory[0].start, 4096u);
  // The end is one past the last word: 163 words of parameters and 822 words of trace records make
  // 4096 + 985 = 5081, and 60455 words stay free.
  EXPECT_EQ(ResultDirectory[0].end, 4096u + 163 + 822);
  EXPECT_EQ(ResultFreeWords(), 65536 - (4096 + 163 + 822));
  EXPECT_TRUE(DirectoryInvariantsHold());
}

// traceState matters for arcing, where an interactive save before the second measurement writes
// one waveform and after it two. A waveform takes four trace records, so traceRecords is 4, 8 or
// 12.
struct ContentCase {
  const char* what;
  std::uint32_t mode;
  int saveMode;
  std::int32_t traceState;
  int traceRecords;
};

TEST_F(ResultStore, WaveformsStoredFollowTheMode) {
  const ContentCase cases[] = {
      {"one line", MODE_L1_CONTINUOUS, SAVE_AUTO, TRACE_VALID, 4},
      {"two lines", MODE_L1_AND_L2, SAVE_AUTO, TRACE_VALID, 8},
      {"long time", MODE_L1_LONG_TIME, SAVE_AUTO, TRACE_VALID, 12},
      {"long time, coaxial name", MODE_LONG_TIME, SAVE_AUTO, TRACE_VALID, 12},
      {"arcing saved by the user before the second measurement", MODE_ARCING, SAVE_INTERACTIVE,
       TRACE_ARMED, 4},
      {"arcing saved by the user after it", MODE_ARCING, SAVE_INTERACTIVE, TRACE_ARCED, 8},
      {"arcing saved automatically", MODE_ARCING, SAVE_AUTO, TRACE_ARMED, 8},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReset();
    KeyFeed feed({KEY_2, KEY_ENTER});
    int saved = 0;
    HeadlessRunWith(
        [&] {
          PrepareInstrument();
          TraceState = c.traceState;
          SetParam(PARAM_MODE, c.mode);
          SetUnsavedResultTest(AlwaysUnsaved);
          saved = SaveResult(c.saveMode);
        },
        feed);
    ASSERT_EQ(saved, 2);
    EXPECT_EQ(RecordsOf(0), c.traceRecords);
    EXPECT_EQ(RecordsOf(0, RECORD_PARAM_SET), 1);
    EXPECT_EQ(ResultDirectory[0].state, c.saveMode == SAVE_AUTO ? RES_AUTOSAVED : RES_SAVED);
  }
}

TEST_F(ResultStore, EscInTheNameEntrySavesNothing) {
  KeyFeed feed({KEY_2, KEY_ESC});
  int saved = -1;
  HeadlessRunWith(
      [&] {
        PrepareInstrument();
        saved = SaveResult(SAVE_INTERACTIVE);
      },
      feed);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(UsedResults(), 0);
  EXPECT_EQ(ResultFreeWords(), 61440);
}

TEST_F(ResultStore, TrialSaveChecksTheRoomAndKeepsNothing) {
  FillTraces(2);
  // A trial returns 2 like a completed save, so only the directory and the free words tell the two
  // apart.
  EXPECT_EQ(SaveResult(SAVE_TRIAL), 2);
  EXPECT_EQ(UsedResults(), 0);
  EXPECT_EQ(ResultFreeWords(), 61440);
  // An automatic save without an unsaved result does nothing.
  SetUnsavedResultTest(nullptr);
  EXPECT_EQ(SaveResult(SAVE_AUTO), 0);
  EXPECT_EQ(UsedResults(), 0);
}

TEST_F(ResultStore, LoadingTheCurrentResultBringsBackItsWaveformsCursorMarkerAndState) {
  FillTraces(3);
  Cursor = 700;
  Marker = 1200;
  TraceState = TRACE_ARCED;
  ArcingValue1 = -3;
  ArcingValue2 = 4;
  ASSERT_EQ(StoreResult("A", MODE_ARCING), 2);
  const Trace main = MainTrace, second = SecondTrace;
  // What the load should restore is overwritten first; otherwise the comparisons would pass on
  // values that were still in place.
  FillTraces(9);
  Cursor = Marker = 0;
  TraceState = TRACE_NONE;
  ArcingValue1 = ArcingValue2 = 0;
  SetParam(PARAM_ZOOM, 56);
  CurrentResult = 0;
  EXPECT_EQ(LoadResult(LOAD_CURRENT), 1);
  EXPECT_EQ(MainTrace, main);
  EXPECT_EQ(SecondTrace, second);
  EXPECT_EQ(Cursor, 700);
  EXPECT_EQ(Marker, 1200);
  EXPECT_EQ(TraceState, TRACE_ARCED);
  EXPECT_EQ(ArcingValue1, -3);
  EXPECT_EQ(ArcingValue2, 4);
  EXPECT_EQ(GetParam(PARAM_ZOOM), 88u);
}

TEST_F(ResultStore, LoadingALongTimeResultFillsTheEnvelopes) {
  FillTraces(4);
  ASSERT_EQ(StoreResult("LT", MODE_L1_LONG_TIME), 2);
  const Trace main = MainTrace, low = MinEnvelope, high = MaxEnvelope;
  // Overwrites the traces so that the load has to supply them. The result holds three waveforms;
  // SecondTrace has no records of its own and receives the main one.
  FillTraces(5);
  CurrentResult = 0;
  LoadResult(LOAD_CURRENT);
  EXPECT_EQ(MainTrace, main);
  EXPECT_EQ(SecondTrace, main);  // a single-line result shows its trace twice
  EXPECT_EQ(MinEnvelope, low);
  EXPECT_EQ(MaxEnvelope, high);
}

// LOAD_AS_MEMORY lists the results without the two-line one and puts the picked trace into both
// MainTrace and SecondTrace. MODE and PV UNIT keep the values set before the load, although the
// result was stored with others.
TEST_F(ResultStore, MemoryWaveformIsPickedFromSingleTraceResultsAndKeepsModeAndVelocityUnit) {
  std::vector<ScreenText> list;
  Trace stored{};
  int loaded = -1;
  KeyFeed feed;
  // ONE is highlighted first and DOWN moves to SINGLE. That is the second row but directory entry
  // 2, since TWO in entry 0 is not listed; a row number used as an index would load ONE.
  feed.Look(list).Keys({KEY_DOWN, KEY_ENTER});
  HeadlessRunWith(
      [&] {
        PrepareInstrument();
        FillTraces(6);
        SetParam(PARAM_PV_UNIT, PV_UNIT_VOP);
        StoreResult("TWO", MODE_L1_AND_L2);
        StoreResult("ONE", MODE_L1_CONTINUOUS);
        FillTraces(7);
        stored = MainTrace;
        StoreResult("SINGLE", MODE_L1_SINGLE);
        FillTraces(8);
        SetParam(PARAM_MODE, MODE_L1_AND_MEMORY);
        SetParam(PARAM_PV_UNIT, PV_UNIT_V_HALF);
        SetParam(PARAM_ZOOM, 56);
        RebuildParamTable(0);
        loaded = LoadResult(LOAD_AS_MEMORY);
      },
      feed);
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(Shows(list, "TWO"));
  EXPECT_TRUE(ShowsAt(list, "ONE", 1, 35));
  EXPECT_TRUE(ShowsAt(list, "SINGLE", 1, 46));
  EXPECT_EQ(CurrentResult, 2);
  EXPECT_EQ(MainTrace, stored);
  EXPECT_EQ(SecondTrace, stored);
  EXPECT_EQ(GetParam(PARAM_MODE), MODE_L1_AND_MEMORY);
  EXPECT_EQ(GetParam(PARAM_PV_UNIT), PV_UNIT_V_HALF);
  EXPECT_EQ(GetParam(PARAM_ZOOM), STR_OFF);
  // The kept PV UNIT rules the table again (which velocity shows, its limits): a rebuild
  // finds nothing left to change.
  std::vector<ParamDef> before(ParamTable, ParamTable + PARAM_TABLE_CAPACITY);
  RebuildParamTable(0);
  for (int i = 0; i < PARAM_TABLE_CAPACITY && ParamTable[i].id != 0; ++i) {
    EXPECT_EQ(ParamTable[i].value, before[i].value) << ParamTable[i].id;
    EXPECT_EQ(ParamTable[i].flags, before[i].flags) << ParamTable[i].id;
  }
}

TEST_F(ResultStore, FullDirectoryLeavesNoRoomWhateverTheLastEndIs) {
  // 80 results of 10 words end at word 4896, which leaves 60640 words unoccupied. The free count
  // must still be 0, because no directory entry is left for another result.
  PutSavedResults(80, 10);
  CheckResultStore();
  EXPECT_EQ(UsedResults(), 80);
  EXPECT_EQ(ResultFreeWords(), 0);
  EXPECT_EQ(SaveResult(SAVE_AUTO), 0);
  EXPECT_TRUE(DirectoryInvariantsHold());
}

struct RoomCase {
  const char* what;
  std::uint32_t mode;
  std::int32_t freeWords;  // behind the only stored result
  int saved;
};

// A result is stored when all of it fits, whatever is left behind it: one line takes
// 163 + 822 = 985 words, a long-time result 163 + 3 x 822 = 2,629; the last record may end
// at word 65535 at the latest.
TEST_F(ResultStore, ResultIsStoredExactlyWhenAllOfItFits) {
  // Free words equal to the size are not enough: with 2629 free the result would start at 62907
  // and end at 65536, one past the highest end accepted. In the third case 61440 - 29 x 1807 - 3 x
  // 2629 leaves 1150 words.
  const RoomCase cases[] = {
      {"long time ending at word 65536", MODE_L1_LONG_TIME, 2629, 0},
      {"long time ending at word 65535", MODE_L1_LONG_TIME, 2630, 2},
      {"one line behind 29 two-line and 3 long-time results", MODE_L1_CONTINUOUS,
       61440 - 29 * (163 + 2 * 822) - 3 * 2629, 2},
      {"one line ending at word 65535", MODE_L1_CONTINUOUS, 986, 2},
      {"one line ending at word 65536", MODE_L1_CONTINUOUS, 985, 0},
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const int saveMode : {SAVE_AUTO, SAVE_TRIAL}) {
      HeadlessReset();
      PrepareInstrument();
      const auto endBefore = static_cast<std::uint32_t>(NV_RESULT_DATA_END - c.freeWords);
      const std::uint32_t length = endBefore - NV_RESULT_DATA;
      // Fills the space in front with records of 512 words and one for the remainder. For 2629
      // free words the length is 58811: 114 records of 512 and one of 443. A new case must not
      // leave a remainder of 1, because the check drops an entry with so short a record.
      std::uint32_t end = PutRecords(NV_RESULT_DATA, static_cast<int>(length / 512), 512);
      end = PutRecords(end, 1, static_cast<int>(endBefore - end));
      PutEntry(0, RES_SAVED, NV_RESULT_DATA, end);
      CheckResultStore();
      ASSERT_EQ(UsedResults(), 1);
      ASSERT_EQ(ResultFreeWords(), c.freeWords);
      if (saveMode == SAVE_AUTO) {
        EXPECT_EQ(StoreResult("B", c.mode), c.saved);
        EXPECT_EQ(UsedResults(), c.saved == 2 ? 2 : 1);
      } else {
        // No room: the question whether to start anyway, answered NO.
        KeyFeed no({KEY_F5});
        int tried = -1;
        HeadlessRunWith(
            [&] {
              SetParam(PARAM_MODE, c.mode);
              tried = SaveResult(SAVE_TRIAL);
            },
            no);
        EXPECT_EQ(tried, c.saved);
        EXPECT_EQ(UsedResults(), 1);
      }
      EXPECT_TRUE(DirectoryInvariantsHold());
    }
  }
}

// The store as the operator fills it: 29 results of two lines and 3 long-time results leave
// 1,150 words, room for one more single-line result. Starting a test asks nothing, and the
// result is saved.
TEST_F(ResultStore, TestIsStartedAndSavedWhileItsResultStillFits) {
  std::vector<ScreenText> started;
  ScreenSteps steps;
  // The screen is captured between the two START keys, where the full-memory question would show.
  // The keys after them save the result under a typed name and leave the screen.
  steps.Press(panel::START).Idle(3).Look(started).Press(panel::START).Idle(2);
  steps.Press(panel::F1).Press(panel::F1).Press(panel::DIGIT_2).Idle(15).Press(panel::ENTER);
  steps.Idle(3).Press(panel::ESC);
  ASSERT_TRUE(RunMeasuringScreen(MODE_L1_CONTINUOUS, steps, nullptr, [] {
    FillTraces(1);
    for (int i = 0; i < 29; ++i) StoreResult("TWO", MODE_L1_AND_L2);
    for (int i = 0; i < 3; ++i) StoreResult("LONG", MODE_L1_LONG_TIME);
    // The last StoreResult left MODE at long time, whose 2629 words would not fit into 1150.
    SetParam(PARAM_MODE, MODE_L1_CONTINUOUS);
    RebuildParamTable(0);
    ASSERT_EQ(ResultFreeWords(), 1150);
  }));
  EXPECT_FALSE(Shows(started, "RESULT MEMORY FULL"));
  EXPECT_EQ(UsedResults(), 33);
  EXPECT_EQ(ResultFreeWords(), 1150 - 985);
  EXPECT_TRUE(DirectoryInvariantsHold());
}

TEST_F(ResultStore, DeletingTheFirstOfThreePacksTheOthersDown) {
  FillTraces(1);
  StoreResult("A", MODE_L1_CONTINUOUS);
  FillTraces(2);
  StoreResult("B", MODE_L1_AND_L2);
  FillTraces(3);
  StoreResult("C", MODE_L1_LONG_TIME);
  // B takes 1807 words and C 2629. Once the 985 words of A are gone, B lies at 4096..5902 and C at
  // 5903..8531, with the same contents.
  const std::vector<std::uint16_t> b = WordsOf(1), c = WordsOf(2);
  CurrentResult = 0;
  EXPECT_EQ(DeleteResult(0), 1);
  EXPECT_EQ(UsedResults(), 2);
  EXPECT_EQ(WordsOf(0), b);
  EXPECT_EQ(WordsOf(1), c);
  EXPECT_TRUE(DirectoryInvariantsHold());
  // The last one goes by its entry alone.
  CurrentResult = 1;
  // Nothing lies behind the last result, so no words have to move and the freed entry keeps its
  // end.
  const std::uint32_t end = ResultDirectory[1].end;
  EXPECT_EQ(DeleteResult(0), 1);
  EXPECT_EQ(UsedResults(), 1);
  EXPECT_EQ(ResultDirectory[1].end, end);
  CurrentResult = 80;
  EXPECT_EQ(DeleteResult(0), 0);
}

// damage alters NvMemory after three results were written and before the check reads them; kept
// counts the entries that survive.
struct DamageCase {
  const char* what;
  std::function<void()> damage;
  int kept;
};

// Three saved results of two records each (lengths 10 and 20): words 4096..4185.
void PutThreeResults() {
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t start = NV_RESULT_DATA + 30u * static_cast<std::uint32_t>(i);
    // PutRecords returns the word behind what it wrote, so the 20-word record follows the 10-word
    // one: 4096..4105 and 4106..4125 for the first entry.
    PutRecords(PutRecords(start, 1, 10), 1, 20);
    PutEntry(i, RES_SAVED, start, start + 30);
  }
}

TEST_F(ResultStore, PowerOnRepairDropsTheDamagedEntryAndEveryOneAfterIt) {
  // An entry survives only if it starts where the previous one ended, ends inside the memory, has
  // an accepted state, and its record lengths add up exactly to its end. With end 4187 one word is
  // left over; with end 4116 the record at 4106..4125 overshoots. 0xFFF0 at 4136 is the length of
  // the second entry's second record, -16 when read as signed.
  const DamageCase cases[] = {
      {"undamaged", [] {}, 3},
      {"second starts one word late", [] { PutEntry(1, RES_SAVED, 4127, 4156); }, 1},
      {"unknown state", [] { PutEntry(1, 7, 4126, 4156); }, 1},
      {"left while writing", [] { PutEntry(2, RES_WRITING, 4156, 4186); }, 2},
      {"record length 1", [] { PutRecords(4126, 1, 1); }, 1},
      {"record length 513", [] { PutRecords(4126, 1, 513); }, 1},
      {"records short of the end", [] { PutEntry(2, RES_SAVED, 4156, 4187); }, 2},
      {"records past the end", [] { PutEntry(0, RES_SAVED, 4096, 4116); }, 0},
      {"end past the memory", [] { PutEntry(2, RES_SAVED, 4156, 70000); }, 2},
      {"negative length", [] {
         const std::uint16_t minus = 0xFFF0;
         NvWrite(4136, &minus, 1);
       }, 1},
      {"first entry not at the start of the area", [] { PutEntry(0, RES_SAVED, 4095, 4126); }, 0},
      {"saved entry behind a free one", [] { PutEntry(1, RES_FREE, 4126, 4156); }, 1},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReset();
    PrepareInstrument();
    PutThreeResults();
    c.damage();
    CheckResultStore();
    EXPECT_EQ(UsedResults(), c.kept);
    // The invariants include the copy in NvMemory, so a repair made in ResultDirectory alone would
    // fail here.
    EXPECT_TRUE(DirectoryInvariantsHold());
    for (int i = c.kept; i < RESULT_ENTRY_COUNT; ++i) EXPECT_EQ(ResultDirectory[i].state, RES_FREE);
  }
}

// answer is the key pressed at the recovery question; viewed is the flags the viewer receives, or
// -1 when it is not called.
struct RecoveryCase {
  const char* what;
  std::uint32_t answer;
  int viewed;
};

int viewedFlags = -1;
int RecordViewerFlags(std::uint32_t flags) {
  viewedFlags = static_cast<int>(flags);
  return 0;
}

TEST_F(ResultStore, OnlyTheLastAutoSavedResultIsOfferedForRecovery) {
  const RecoveryCase cases[] = {
      {"recovered", KEY_F2, static_cast<int>(MS_VIEW | MS_INTERRUPTED)},
      {"declined", KEY_F5, -1},
  };
  for (const RecoveryCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReset();
    viewedFlags = -1;
    std::vector<ScreenText> question;
    KeyFeed feed;
    feed.Look(question).Keys({c.answer});
    HeadlessRunWith(
        [&] {
          PrepareInstrument();
          FillTraces(1);
          StoreResult("A", MODE_L1_CONTINUOUS, RES_AUTOSAVED);
          StoreResult("B", MODE_L1_CONTINUOUS, RES_AUTOSAVED);
          SetResultViewer(RecordViewerFlags);
          // The viewer must be set before this, since the check asks the question and calls it. A
          // simply becomes saved; the entry of B ends free whether it was viewed or declined.
          CheckResultStore();
        },
        feed);
    EXPECT_TRUE(Shows(question, "INTERRUPTED TEST"));
    EXPECT_EQ(ResultDirectory[0].state, RES_SAVED);
    EXPECT_EQ(ResultDirectory[1].state, RES_FREE);
    EXPECT_EQ(CurrentResult, 1);
    EXPECT_EQ(viewedFlags, c.viewed);
    EXPECT_TRUE(DirectoryInvariantsHold());
  }
}

TEST_F(ResultStore, ViewingMakesTheNamesReadOnlyOnlyWhileTheResultIsShown) {
  std::uint32_t accessWhileShown = 0;
  // The lambda has no captures, so it reaches the local through a static pointer, set anew on each
  // run of the test.
  static std::uint32_t* seen;
  seen = &accessWhileShown;
  SetResultViewer([](std::uint32_t) {
    *seen = GetParamAccess(PARAM_RESULT_NAME) * 10 + GetParamAccess(PARAM_OPERATOR_NAME);
    return 0;
  });
  ViewResult(0);
  EXPECT_EQ(accessWhileShown, ACC_READONLY * 10 + ACC_READONLY);
  EXPECT_EQ(GetParamAccess(PARAM_RESULT_NAME), ACC_EDIT);
  EXPECT_EQ(GetParamAccess(PARAM_OPERATOR_NAME), ACC_EDIT);
}

TEST_F(ResultStore, EmptyingAsksAndFreesEveryEntry) {
  PutSavedResults(5, 10);
  CheckResultStore();
  // Argument 1 makes DeleteAllResults ask; F5 declines and F2 confirms.
  KeyFeed no({KEY_F5}), yes({KEY_F2});
  int declined = -1, emptied = -1;
  HeadlessRunWith([&] { declined = DeleteAllResults(1); }, no);
  EXPECT_EQ(declined, 0);
  EXPECT_EQ(UsedResults(), 5);
  HeadlessRunWith([&] { emptied = DeleteAllResults(1); }, yes);
  EXPECT_EQ(emptied, 1);
  EXPECT_EQ(UsedResults(), 0);
  EXPECT_EQ(ResultFreeWords(), 61440);
}

// Any sequence of saves and deletes keeps the directory in order, and every stored result
// reads back as it was written.
TEST_F(ResultStore, RandomSavesAndDeletesKeepTheDirectoryAndEveryResult) {
  std::mt19937 random(12);
  const std::uint32_t modes[] = {MODE_L1_CONTINUOUS, MODE_L1_AND_L2, MODE_L1_LONG_TIME,
                                 MODE_ARCING};
  struct Expected {
    std::string name;
    Trace main;
  };
  std::vector<Expected> stored;
  for (int step = 0; step < 400; ++step) {
    // About two steps in three save. An empty store forces a save, which also keeps the modulo by
    // stored.size() below from dividing by zero.
    if (random() % 3 != 0 || stored.empty()) {
      const int seed = static_cast<int>(random() % 1000);
      FillTraces(seed);
      const std::string name = "R" + std::to_string(step);
      // A save that finds no room gives another value than 2 and is left out. Deleting packs later
      // entries down by one just as erase does, so stored matches the directory index for index.
      if (StoreResult(name.c_str(), modes[random() % 4]) == 2) {
        stored.push_back({name, MainTrace});
      }
    } else {
      const int victim = static_cast<int>(random() % stored.size());
      CurrentResult = victim;
      ASSERT_EQ(DeleteResult(0), 1);
      stored.erase(stored.begin() + victim);
    }
    ASSERT_TRUE(DirectoryInvariantsHold()) << "step " << step;
    ASSERT_EQ(UsedResults(), static_cast<int>(stored.size()));
  }
  EXPECT_GT(stored.size(), 10u);
  for (int i = 0; i < static_cast<int>(stored.size()); ++i) {
    CurrentResult = i;
    // The parameter set is the first record of a result and holds its name; deserializing it puts
    // the name into the live parameter, where it can be compared.
    ASSERT_GT(ReadRecord(RecordBuffer, static_cast<std::int32_t>(ResultDirectory[i].start)), 0);
    DeserializeParams(RecordBuffer, RECORD_MAX_WORDS);
    EXPECT_EQ(GetParamText(PARAM_RESULT_NAME), stored[static_cast<std::size_t>(i)].name);
    LoadResult(LOAD_CURRENT);
    EXPECT_EQ(MainTrace, stored[static_cast<std::size_t>(i)].main) << "result " << i;
  }
  // And the power-on check finds nothing to repair.
  const std::vector<std::uint16_t> before(NvWords() + NV_RESULT_DIRECTORY,
                                          NvWords() + NV_RESULT_DIRECTORY + 400);
  CheckResultStore();
  EXPECT_EQ(std::vector<std::uint16_t>(NvWords() + NV_RESULT_DIRECTORY,
                                       NvWords() + NV_RESULT_DIRECTORY + 400),
            before);
}

}  // namespace
