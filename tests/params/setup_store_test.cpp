/*
 * Checks the store of named setups in non-volatile memory: the layout of an image, loading with
 * and without filters, deleting, the backup slot and the SAVE SETUP dialogue. An image holds the
 * parameter values in table order, and slot n starts at word 1024 + n * 95. Slots 0 to 19 hold
 * setups and slot 20 holds the backup. Tests of the store call its functions directly after
 * Prepare; tests of the dialogue run SaveSetup under HeadlessRunWith, while a KeyFeed presses the
 * keys and records the screen.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/setup_store.h"
#include "platform/device.h"
#include "tests/params/key_steps.h"

namespace {

class SetupStore : public ::testing::Test {
 protected:
  // Only resets the platform. The instrument is prepared by each test, since the dialogue tests
  // have to do that inside the headless run.
  void SetUp() override { HeadlessReset(); }

  static void Prepare() {
    PrepareInstrument();
    InitSetupStore();
    DeleteAllSetups(0);
  }
  static void SetName(ParamId id, const char* name) {
    // Clears all 16 bytes first, so that nothing of a longer name stays behind the terminator. A
    // name may have 15 characters at most.
    std::memset(GetParamText(id), 0, 16);
    std::strcpy(GetParamText(id), name);
  }
  // Stores the current settings under name as the next setup, as SaveSetup would.
  static void Store(const char* name, std::uint32_t range) {
    SetName(PARAM_SETUP_NAME, name);
    SetParam(PARAM_RANGE, range);
    // Saving a slot does not touch the count, so it is raised and written afterwards. Name and
    // range stay in the table as the current settings, which callers reset where it matters.
    SaveSetupSlot(SetupCount);
    ++SetupCount;
    WriteSetupCount();
  }
  static std::string NameOfSlot(int slot) {
    // Loading a slot overwrites the current settings, so they are backed up and brought back
    // around it. The name is copied into a string before the restore, which replaces the text it
    // points to.
    BackupParams();
    LoadSetupSlot(slot, nullptr, nullptr);
    std::string name = GetParamText(PARAM_SETUP_NAME);
    RestoreParams();
    return name;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < SetupCount; ++i) names.push_back(NameOfSlot(i));
    return names;
  }

  // Runs SaveSetup with the keys of the name entry and the questions.
  // The screen is looked at before the last key.
  void RunSave(std::vector<std::uint32_t> keys, const std::function<void()>& before) {
    // The last key is held back so that the screen can be kept before it is pressed. The list must
    // therefore have at least one key.
    const std::uint32_t last = keys.back();
    keys.pop_back();
    KeyFeed feed;
    feed.Keys(keys).Look(screen).Keys({last});
    HeadlessRunWith(
        [&] {
          Prepare();
          before();
          SaveSetup();
          names = Names();
        },
        feed);
  }

  std::vector<ScreenText> screen;
  std::vector<std::string> names;
};

TEST_F(SetupStore, ImageOfTheBuiltInTableTakes95WordsInTableOrder) {
  PrepareInstrument();
  InitSetupStore();
  EXPECT_EQ(SetupImageSize, 95);
  SetName(PARAM_RESULT_NAME, "AB");
  SetParam(PARAM_START_TIME, 0x00030005);
  SetParam(PARAM_MODE, 59);
  SetParam(PARAM_ARCING_MODE, 128);
  SaveSetupSlot(2);
  // Slot 2 starts at 1024 + 190 = 1214. Unlike the tagged records, an image packs two characters
  // into a word and puts the low word of a time first.
  const std::uint16_t* image = NvWords() + 1024 + 2 * 95;
  EXPECT_EQ(image[0], 0x4241);  // "AB", the first byte in the low half
  EXPECT_EQ(image[28], 5);      // START TIME, low word first
  EXPECT_EQ(image[29], 3);
  EXPECT_EQ(image[64], 59);     // MODE
  EXPECT_EQ(image[94], 128);    // ARCING MODE
}

// 21 is more than the store can hold, so the count is taken as invalid and set to 0 in memory and
// in the store. The second start shows that 20, a full store, is accepted.
TEST_F(SetupStore, CountAboveTwentyEmptiesTheStoreAtStart) {
  const std::uint16_t count = 21;
  NvWrite(NV_SETUP_COUNT, &count, 1);
  PrepareInstrument();
  EXPECT_EQ(InitSetupStore(), 1);
  EXPECT_EQ(SetupCount, 0);
  EXPECT_EQ(NvReadWord(NV_SETUP_COUNT), 0);
  EXPECT_TRUE(BackupValid);
  const std::uint16_t twenty = 20;
  NvWrite(NV_SETUP_COUNT, &twenty, 1);
  EXPECT_EQ(InitSetupStore(), 0);
  EXPECT_EQ(SetupCount, 20);
}

TEST_F(SetupStore, LoadingKeepsTheDeviceSettingsOfKeepOnLoadIds) {
  Prepare();
  SetName(PARAM_OPERATOR_NAME, "OLD");
  SetName(PARAM_RESULT_NAME, "R1");
  SetParam(PARAM_LANGUAGE, 246);
  SetParam(PARAM_KEY_BEEP, 0);
  SetParam(PARAM_PV_UNIT, PV_UNIT_VOP);
  Store("S", RANGE_640_M);
  SetName(PARAM_OPERATOR_NAME, "NEW");
  SetName(PARAM_RESULT_NAME, "R2");
  SetParam(PARAM_LANGUAGE, 245);
  SetParam(PARAM_KEY_BEEP, 1);
  SetParam(PARAM_PV_UNIT, PV_UNIT_V_HALF);
  SetParam(PARAM_RANGE, RANGE_16_M);
  // The last argument lists ids to leave alone, and the one before it the only ids to load; a null
  // pointer sets no limit. Range comes from the slot, the five others keep their current values.
  LoadSetupSlot(0, nullptr, KeepOnLoadIds);
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
  EXPECT_STREQ(GetParamText(PARAM_OPERATOR_NAME), "NEW");
  EXPECT_STREQ(GetParamText(PARAM_RESULT_NAME), "R2");
  EXPECT_EQ(GetParam(PARAM_LANGUAGE), 245u);
  EXPECT_EQ(GetParam(PARAM_KEY_BEEP), 1u);
  EXPECT_EQ(GetParam(PARAM_PV_UNIT), PV_UNIT_V_HALF);
  // Only the listed parameters.
  SetParam(PARAM_RANGE, RANGE_16_M);
  const std::uint32_t only[] = {PARAM_LANGUAGE, 0};
  LoadSetupSlot(0, only, nullptr);
  // LANGUAGE is loaded this time although it was kept above, because no list of ids to keep is
  // passed.
  EXPECT_EQ(GetParam(PARAM_LANGUAGE), 246u);
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_16_M);
}

TEST_F(SetupStore, OneWordImagesReplaceOnlyTheLowHalfOfTheValue) {
  Prepare();
  SetParam(PARAM_SERVICE_FUNCTION, 0xFFFF);
  Store("S", RANGE_16_M);
  SetParam(PARAM_SERVICE_FUNCTION, 0x12340000);  // the rebuild clamps it afterwards
  const std::uint32_t only[] = {PARAM_SERVICE_FUNCTION, 0};
  ParamTable[FindParam(PARAM_SERVICE_FUNCTION)].hi = 0xFFFFFFFF;
  LoadSetupSlot(0, only, nullptr);
  EXPECT_EQ(GetParam(PARAM_SERVICE_FUNCTION), 65535u);
}

// Slot 20 is the backup, so 21 is the first number outside. The slot number comes back unchanged,
// and 12345, which is in no range list, would not survive a rebuild.
TEST_F(SetupStore, SlotOutsideTheStoreChangesNothing) {
  Prepare();
  SetParam(PARAM_RANGE, 12345);
  EXPECT_EQ(LoadSetupSlot(21, nullptr, nullptr), 21);
  EXPECT_EQ(LoadSetupSlot(-1, nullptr, nullptr), -1);
  EXPECT_EQ(GetParam(PARAM_RANGE), 12345u);
}

TEST_F(SetupStore, DeletingMovesTheLaterSetupsDownAndTheLastMovesNothing) {
  Prepare();
  Store("A", RANGE_16_M);
  Store("B", RANGE_32_M);
  Store("C", RANGE_64_M);
  // Copied before the delete, since NvWords shows the live memory.
  std::vector<std::uint16_t> slot1(NvWords() + 1024 + 95, NvWords() + 1024 + 2 * 95);
  // With three setups the slots are 0 to 2, so 3 names none and the result is 0.
  EXPECT_EQ(DeleteSetup(3, 0), 0);
  EXPECT_EQ(DeleteSetup(0, 0), 1);
  EXPECT_EQ(SetupCount, 2);
  EXPECT_EQ(NvReadWord(NV_SETUP_COUNT), 2);
  EXPECT_EQ(std::vector<std::uint16_t>(NvWords() + 1024, NvWords() + 1024 + 95), slot1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C"}));
  // Deleting the last setup only lowers the count: the words of all three slots stay as they are,
  // and the old image is no longer reached.
  std::vector<std::uint16_t> before(NvWords() + 1024, NvWords() + 1024 + 3 * 95);
  EXPECT_EQ(DeleteSetup(1, 0), 1);
  EXPECT_EQ(std::vector<std::uint16_t>(NvWords() + 1024, NvWords() + 1024 + 3 * 95), before);
  EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
}

TEST_F(SetupStore, BackupIsRestoredOnceAndTakenOnlyWhenNoneIsPending) {
  Prepare();
  SetParam(PARAM_RANGE, RANGE_640_M);
  BackupParams();
  SetParam(PARAM_RANGE, RANGE_16_M);
  BackupParamsIfNone();  // a backup is pending: kept
  RestoreParams();
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
  EXPECT_FALSE(BackupValid);
  SetParam(PARAM_RANGE, RANGE_32_M);
  RestoreParams();  // nothing pending
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_32_M);
  BackupParamsIfNone();
  SetParam(PARAM_RANGE, RANGE_16_M);
  // The restore clears the pending flag but not the slot, which can still be loaded; it now holds
  // the newer backup with 32 m.
  LoadSetupSlot(BACKUP_SLOT, nullptr, nullptr);
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_32_M);
}

// A backup taken while another is pending (SAVE SETUP opened from a result that the list of
// stored results shows) comes back first; slot 20, which the next power-on restores, keeps
// the first one.
TEST_F(SetupStore, NestedBackupsComeBackInTurnAndSlot20KeepsTheOutermost) {
  Prepare();
  RestoreParams();  // the start-up's restore
  SetParam(PARAM_RANGE, RANGE_640_M);
  // 640 m goes to slot 20. The second backup, with 16 m, has to be kept elsewhere, since the last
  // check still finds 640 m in the slot.
  BackupParams();
  SetParam(PARAM_RANGE, RANGE_16_M);
  BackupParams();
  SetParam(PARAM_RANGE, RANGE_32_M);
  RestoreParams();
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_16_M);
  EXPECT_TRUE(BackupValid);
  RestoreParams();
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
  EXPECT_FALSE(BackupValid);
  SetParam(PARAM_RANGE, RANGE_32_M);
  LoadSetupSlot(BACKUP_SLOT, nullptr, nullptr);
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
}

TEST_F(SetupStore, SavingAsksForTheNameAndAppendsTheCurrentSettings) {
  // Store leaves X as the current name, so it is emptied before the entry; KEY_2 then gives the
  // name A.
  RunSave({KEY_2, KEY_ENTER}, [] {
    Store("X", RANGE_16_M);
    SetName(PARAM_SETUP_NAME, "");
    SetParam(PARAM_RANGE, RANGE_640_M);
    SetClock(1000);
  });
  EXPECT_TRUE(ShowsAt(screen, "SETUP NAME", 10, 30));
  EXPECT_EQ(names, (std::vector<std::string>{"X", "A"}));
  EXPECT_STREQ(GetParamText(PARAM_SETUP_NAME), "A");
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
  LoadSetupSlot(1, nullptr, nullptr);
  EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
  // The image carries the time of saving. The clock starts at 1000 and goes on during the key
  // entry, so only a lower bound is certain.
  EXPECT_GE(GetParam(PARAM_TIME), 1000u);
}

struct ReplaceCase {
  const char* what;
  std::uint32_t answer;
  std::vector<std::string> names;
};

TEST_F(SetupStore, SavingAnExistingNameAsksToReplaceIt) {
  const ReplaceCase cases[] = {
      {"yes: the old one goes, the new one is the last", KEY_F2, {"B", "A"}},
      {"no: nothing changes", KEY_F5, {"A", "B"}},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, so the second answer needs its own reset.
    HeadlessReset();
    std::vector<ScreenText> question;
    KeyFeed feed({KEY_2, KEY_ENTER});
    feed.Look(question).Keys({c.answer});
    HeadlessRunWith(
        [&] {
          Prepare();
          Store("A", RANGE_16_M);
          Store("B", RANGE_32_M);
          SetName(PARAM_SETUP_NAME, "");
          SetParam(PARAM_RANGE, RANGE_640_M);
          SaveSetup();
          names = Names();
        },
        feed);
    EXPECT_TRUE(Shows(question, "SAVE SETUP"));
    // For yes, the old A leaves slot 0, B moves down into it and the new A is added behind. The
    // current settings stay the same with either answer.
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(GetParam(PARAM_RANGE), RANGE_640_M);
    EXPECT_STREQ(GetParamText(PARAM_SETUP_NAME), "A");
  }
}

TEST_F(SetupStore, EscInTheNameEntrySavesNothing) {
  RunSave({KEY_2, KEY_ESC}, [] { Store("X", RANGE_16_M); });
  EXPECT_EQ(names, (std::vector<std::string>{"X"}));
  // The letter typed before ESC is dropped and the name from before the entry stays.
  EXPECT_STREQ(GetParamText(PARAM_SETUP_NAME), "X");
}

TEST_F(SetupStore, FullStoreSaysSoWithoutAskingForAName) {
  // ESC is the only key, so the screen is kept before any key is pressed and must already show the
  // message.
  RunSave({KEY_ESC}, [] {
    for (int i = 0; i < 20; ++i) Store("F", RANGE_16_M);
  });
  EXPECT_TRUE(Shows(screen, "SETUP MEMORY FULL"));
  EXPECT_EQ(names.size(), 20u);
}

}  // namespace
