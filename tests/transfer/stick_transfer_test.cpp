/*
 * Tests the way of results and setups from the instrument's store to the stick and back, through
 * the same screens and keys the operator uses. A test typically stores something, puts it onto a
 * temporary folder that acts as the stick, empties the store and gets it back, then compares
 * stored words, file names and messages. The failure tests disturb one step of that path: they
 * damage the file, change the model, or make the folder linked, full, read-only or missing. They
 * then check both the message shown and that nothing partial is left in the store or on the stick.
 * The last test drives the whole path from a key script.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "measure_model/measuring_modes.h"
#include "params/param_ids.h"
#include "params/setup_store.h"
#include "platform/nv_layout.h"
#include "host/headless/script.h"
#include "tests/transfer/stick_steps.h"
#include "transfer/stick_file.h"

namespace {

class StickTransfer : public StickTest {};

// One kind of measurement and the number of records its stored result takes. The counts come to
// four for each trace kept: 4 for one line, 8 for two, 12 for a line with two envelopes.
struct TraceKindCase {
  const char* what;
  std::uint32_t mode;
  int traceRecords;
};

TEST_F(StickTransfer, EachTraceKindComesBackFromItsResFileBitForBit) {
  const TraceKindCase cases[] = {
      {"one line", MODE_L1_CONTINUOUS, 4},
      {"two lines", MODE_L1_AND_L2, 8},
      {"long time with its envelopes", MODE_L1_LONG_TIME, 12},
      {"arcing with its second measurement", MODE_ARCING, 8},
  };
  for (const TraceKindCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty store and an empty stick, as the checks below expect exactly one
    // file and one result. TearDown comes first because SetUp replaces stick_ and the old folder
    // could no longer be found for removal.
    TearDown();
    SetUp();
    FillTraces(static_cast<int>(c.mode));
    Cursor = 321;
    Marker = 123;
    ASSERT_EQ(StoreResult("KIND", c.mode), 2);
    ASSERT_EQ(RecordsOf(0), c.traceRecords);
    // Kept before the store is emptied; the result read back must match it word for word.
    const std::vector<std::uint16_t> stored = WordsOf(0);
    SwitchFormats(1, 0, 0, 0);
    std::vector<ScreenText> afterPut;
    RunWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC}, &afterPut);
    EXPECT_EQ(FilesOnStick(), (std::vector<std::string>{"VELKARO/RESULT/01_KIND.RES"}));
    // Without this the result brought in would become the second entry, and entry 0 would be
    // compared with itself.
    ASSERT_EQ(DeleteAllResults(0), 1);
    std::vector<ScreenText> list;
    RunWithKeys(GetResultsFromStick, {KEY_F1, KEY_ESC}, &list);
    ASSERT_EQ(UsedResults(), 1);
    EXPECT_EQ(WordsOf(0), stored);
    EXPECT_TRUE(DirectoryInvariantsHold());
  }
}

TEST_F(StickTransfer, AllPutsEveryResultInEveryFormatSwitchedOnAndOnePutsTheChosenOne) {
  FillTraces(1);
  ASSERT_EQ(StoreResult("FIRST", MODE_L1_CONTINUOUS), 2);
  ASSERT_EQ(StoreResult("SECOND", MODE_L1_AND_L2), 2);
  SwitchFormats(1, 0, 1, 1);
  // DOWN moves the selection to the second result and F2 puts only that one, so no file of FIRST
  // may appear.
  RunWithKeys(PutResultsToStick, {KEY_DOWN, KEY_F2, KEY_ESC});
  EXPECT_EQ(FilesOnStick(), (std::vector<std::string>{"VELKARO/RESULT/02_SECOND.CSV", "VELKARO/RESULT/02_SECOND.HTML",
                                                      "VELKARO/RESULT/02_SECOND.RES"}));
  SwitchFormats(1, 1, 0, 0);
  // Files of the earlier put stay. The three of SECOND are joined by a PDF and a RES for each
  // result, and as 02_SECOND.RES is written over, the list comes to 3 + 4 - 1 = 6.
  RunWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  EXPECT_EQ(FilesOnStick(), (std::vector<std::string>{
                                "VELKARO/RESULT/01_FIRST.PDF", "VELKARO/RESULT/01_FIRST.RES",
                                "VELKARO/RESULT/02_SECOND.CSV", "VELKARO/RESULT/02_SECOND.HTML",
                                "VELKARO/RESULT/02_SECOND.PDF", "VELKARO/RESULT/02_SECOND.RES"}));
}

TEST_F(StickTransfer, ResultsBroughtInGoBehindTheStoredOnesAndAFullStoreSaysSo) {
  FillTraces(2);
  ASSERT_EQ(StoreResult("OUT", MODE_L1_CONTINUOUS), 2);
  SwitchFormats(1, 0, 0, 0);
  RunWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  RunWithKeys(GetResultsFromStick, {KEY_F2, KEY_ESC});
  ASSERT_EQ(UsedResults(), 2);
  // The original was not deleted, so the same result now stands twice, the copy behind it with
  // equal words.
  EXPECT_EQ(WordsOf(1), WordsOf(0));
  EXPECT_TRUE(DirectoryInvariantsHold());
  // Fill the directory: the 80th entry used leaves no room.
  while (UsedResults() < RESULT_ENTRY_COUNT && StoreResult("FILL", MODE_L1_CONTINUOUS) == 2) {
  }
  // Copies everything from the directory to the end of the result data, so that even a partial
  // write by the refused transfer would show. The loop above ends when the directory is full or
  // when StoreResult no longer succeeds.
  const std::vector<std::uint16_t> before(NvWords() + NV_RESULT_DIRECTORY, NvWords() + NV_RESULT_DATA_END);
  const auto screens = ScreensWithKeys(GetResultsFromStick, {KEY_F2, KEY_ESC});
  EXPECT_TRUE(AnyShows(screens, "RESULT MEMORY FULL"));
  EXPECT_EQ(std::vector<std::uint16_t>(NvWords() + NV_RESULT_DIRECTORY, NvWords() + NV_RESULT_DATA_END), before);
}

// A good result file, changed in one way each.
struct DamageCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*damage)(std::vector<std::uint8_t>& file);
};

// Writes the CRC of everything before the last four bytes into those four, lowest byte first:
// 0x12345678 is stored as 78 56 34 12. The file must have at least four bytes, or the subtraction
// wraps round.
void FixChecksum(std::vector<std::uint8_t>& file) {
  const std::uint32_t crc = Crc32(file.data(), file.size() - 4);
  for (int i = 0; i < 4; ++i) file[file.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
}

TEST_F(StickTransfer, DamagedTruncatedAndForeignFilesAreRefusedAndNothingIsStored) {
  // The first five cases leave the old checksum in place. The next four recompute it, so that the
  // model, the file kind, the record length or the record structure has to be what gets the file
  // refused. Bytes 32 and 33 set to FF 7F give a record length of 0x7FFF, or 32767 words.
  const DamageCase cases[] = {
      {"one byte short", [](std::vector<std::uint8_t>& f) { f.pop_back(); }},
      {"one byte longer", [](std::vector<std::uint8_t>& f) { f.push_back(0); }},
      {"half of it", [](std::vector<std::uint8_t>& f) { f.resize(f.size() / 2); }},
      {"empty", [](std::vector<std::uint8_t>& f) { f.clear(); }},
      {"a sample changed", [](std::vector<std::uint8_t>& f) { f[f.size() / 2] ^= 0x40; }},
      {"another model", [](std::vector<std::uint8_t>& f) { f[16] = 'X'; FixChecksum(f); }},
      {"a setup file", [](std::vector<std::uint8_t>& f) { f[10] = STICK_FILE_SETUP; FixChecksum(f); }},
      {"a record length out of range, checksum made to fit",
       [](std::vector<std::uint8_t>& f) { f[32] = 0xFF; f[33] = 0x7F; FixChecksum(f); }},
      {"a trace record cut short, count and checksum made to fit",
       [](std::vector<std::uint8_t>& f) {
         // Takes out the last data word, the two bytes just before the checksum.
         f.erase(f.end() - 4 - 2, f.end() - 4);
         // 36 bytes are not data: 32 of header and 4 of checksum. A file of 1036 bytes therefore
         // holds 500 words. The count goes into bytes 28 to 31, lowest byte first.
         const std::uint32_t words = static_cast<std::uint32_t>((f.size() - 36) / 2);
         for (int i = 0; i < 4; ++i) f[28 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(words >> (8 * i));
         FixChecksum(f);
       }},
      {"not a file of the instrument", [](std::vector<std::uint8_t>& f) { f.assign(f.size(), 'x'); }},
  };
  FillTraces(3);
  ASSERT_EQ(StoreResult("GOOD", MODE_L1_CONTINUOUS), 2);
  SwitchFormats(1, 0, 0, 0);
  RunWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  const std::string path = Path("VELKARO/RESULT/01_GOOD.RES");
  // Each case damages its own copy of these bytes, so the damages do not add up.
  const std::vector<std::uint8_t> good = ReadBytes(path);
  ASSERT_EQ(DeleteAllResults(0), 1);
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> file = good;
    c.damage(file);
    WriteBytes(path, file);
    const auto screens = ScreensWithKeys(GetResultsFromStick, {KEY_F2, KEY_ESC});
    EXPECT_TRUE(AnyShows(screens, "Selected file is not compatible."));
    EXPECT_EQ(UsedResults(), 0);
  }
}

TEST_F(StickTransfer, AResultOfAnotherModelIsRefused) {
  FillTraces(8);
  ASSERT_EQ(StoreResult("PAIRS", MODE_L1_CONTINUOUS), 2);
  SwitchFormats(1, 0, 0, 0);
  RunWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  // Sets the instrument up again as another model while the stick folder keeps its file. The steps
  // follow SetUp, except that no new folder is made; the old one is inserted again after the
  // reset.
  HeadlessReset();
  PrepareInstrument("00ECA");
  InitSetupStore();
  SetStickFolder(stick_);
  const auto screens = ScreensWithKeys(GetResultsFromStick, {KEY_F2, KEY_ESC});
  EXPECT_TRUE(AnyShows(screens, "Selected file is not compatible."));
  EXPECT_EQ(UsedResults(), 0);
}

TEST_F(StickTransfer, StickProblemsAreSaidAsTheStickTextsSay) {
  FillTraces(4);
  ASSERT_EQ(StoreResult("R", MODE_L1_CONTINUOUS), 2);
  SwitchFormats(1, 0, 0, 0);
  // No folder on the stick yet.
  auto screens = ScreensWithKeys(GetResultsFromStick, {KEY_ESC});
  // The text has single backslashes once compiled; AnyShows folds the doubled ones of the text
  // dump to match.
  EXPECT_TRUE(AnyShows(screens, "USB:\\VELKARO\\RESULT  directory not found"));
  screens = ScreensWithKeys(GetSetupsFromStick, {KEY_ESC});
  EXPECT_TRUE(AnyShows(screens, "USB:\\VELKARO\\SETUP  directory not found"));
  // A file that cannot take the new one's place.
  std::filesystem::create_directories(Path("VELKARO/RESULT/01_R.RES"));
  // The put has to fail because a folder already bears the name of the file to be written.
  screens = ScreensWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  EXPECT_TRUE(AnyShows(screens, "USB Stick write error"));
  // Folders are not listed, so the blocking folder does not count, but a temporary file left
  // behind would.
  EXPECT_EQ(FilesOnStick(), std::vector<std::string>{});
  std::filesystem::remove(Path("VELKARO/RESULT/01_R.RES"));
  // A file gone between the list and the reading.
  RunWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  KeyFeed feed;
  std::vector<ScreenText> message;
  // The steps of the feed run later, inside HeadlessRunWith. The file is thus still there when the
  // list is built and gone when F2 asks for it, and the store can be emptied in between.
  feed.Then([&] { std::filesystem::remove(Path("VELKARO/RESULT/01_R.RES")); }).Keys({KEY_F2}).Look(message).Keys({KEY_ESC});
  ASSERT_EQ(DeleteAllResults(0), 1);
  HeadlessRunWith(GetResultsFromStick, feed);
  EXPECT_TRUE(Shows(message, "USB Stick read error"));
  EXPECT_EQ(UsedResults(), 0);
  // No stick at all, in every direction.
  SetStickFolder("");
  for (auto transfer : {PutResultsToStick, GetResultsFromStick, PutSetupsToStick, GetSetupsFromStick}) {
    screens = ScreensWithKeys(transfer, {KEY_ESC});
    EXPECT_TRUE(AnyShows(screens, "No device"));
  }
}

TEST_F(StickTransfer, LinksOnTheStickLeadNoWriteAndNoReadOutsideIt) {
  FillTraces(9);
  ASSERT_EQ(StoreResult("L", MODE_L1_CONTINUOUS), 2);
  SwitchFormats(1, 0, 0, 0);
  // Lies beside the stick folder, not in it. Its RESULT folder exists beforehand, so a put that
  // followed the link would find a place to write and be caught by the check for emptiness.
  const std::string outside = stick_ + "-outside";
  std::filesystem::create_directories(outside + "/RESULT");
  std::filesystem::create_directory_symlink(outside, Path("VELKARO"));
  auto screens = ScreensWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  EXPECT_TRUE(AnyShows(screens, "USB Stick write error"));
  EXPECT_TRUE(std::filesystem::is_empty(outside + "/RESULT"));
  // A result file that is a link to a file elsewhere is not offered.
  std::filesystem::remove(Path("VELKARO"));
  // Only the link was removed, so this put creates a real folder and a real file, which is then
  // moved outside and replaced by a link.
  RunWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  std::filesystem::rename(Path("VELKARO/RESULT/01_L.RES"), outside + "/01_L.RES");
  std::filesystem::create_symlink(outside + "/01_L.RES", Path("VELKARO/RESULT/01_L.RES"));
  ASSERT_EQ(DeleteAllResults(0), 1);
  // Tries both F1 for all and F2 for the selected one; neither may bring in the linked file.
  RunWithKeys(GetResultsFromStick, {KEY_F1, KEY_F2, KEY_ENTER, KEY_ESC});
  EXPECT_EQ(UsedResults(), 0);
  // TearDown removes only the stick's own folder, so this one has to go here.
  std::filesystem::remove_all(outside);
}

TEST_F(StickTransfer, AStickRemovedDuringAPutKeepsTheFilesWrittenWholeAndSaysSo) {
  FillTraces(5);
  ASSERT_EQ(StoreResult("ONE", MODE_L1_CONTINUOUS), 2);
  ASSERT_EQ(StoreResult("TWO", MODE_L1_CONTINUOUS), 2);
  SwitchFormats(1, 0, 1, 1);
  const std::string away = stick_ + "-away";
  int written = 0;
  SetStickWriteObserver([&](const std::string&) {
    // Renaming the folder makes the stick vanish at the second file. Files are written in the
    // order RES, HTML, CSV, so the RES and HTML of ONE stay whole, while its CSV and everything of
    // TWO are missing.
    if (++written == 2) std::filesystem::rename(stick_, away);
  });
  const auto screens = ScreensWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  EXPECT_TRUE(AnyShows(screens, "USB Stick removed"));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(away + "/VELKARO/RESULT")) {
    left.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"01_ONE.HTML", "01_ONE.RES"}));
  std::filesystem::remove_all(away);
}

TEST_F(StickTransfer, AFullStickLeavesNoPartOfAFileAndSaysSo) {
  FillTraces(6);
  ASSERT_EQ(StoreResult("BIG", MODE_L1_LONG_TIME), 2);
  SwitchFormats(1, 0, 1, 0);
  // In a child whose files may not grow past 16 KiB: the RES file fits, the HTML page not.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The limit holds for the child alone, so the parent can still write and inspect the folder. The
  // child reports through its exit status, and _exit keeps it from running the exit handlers and
  // flushing the buffers it inherited from the test program.
  if (child == 0) {
    const rlimit limit{16384, 16384};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto screens = ScreensWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
    _exit(AnyShows(screens, "USB Stick full") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Writing past the limit raises SIGXFSZ, which ends a process by default. This check fails if
  // the child died of it instead of getting a write error it could show.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the message was not \"USB Stick full\"";
  EXPECT_EQ(FilesOnStick(), (std::vector<std::string>{"VELKARO/RESULT/01_BIG.RES"}));
  std::vector<std::string> everything;
  for (const auto& entry : std::filesystem::directory_iterator(Path("VELKARO/RESULT"))) {
    everything.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(everything, (std::vector<std::string>{"01_BIG.RES"})) << "a part of a file was left";
}

TEST_F(StickTransfer, AReadOnlyStickIsAWriteErrorAndGetsNoFile) {
  // Permission bits do not hold root back, so the put would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  FillTraces(7);
  ASSERT_EQ(StoreResult("RO", MODE_L1_CONTINUOUS), 2);
  SwitchFormats(1, 1, 1, 1);
  std::filesystem::create_directories(Path("VELKARO/RESULT"));
  // Read and execute still let the folder be entered and listed; only creating files in it is
  // denied.
  std::filesystem::permissions(Path("VELKARO/RESULT"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto screens = ScreensWithKeys(PutResultsToStick, {KEY_F1, KEY_ESC});
  EXPECT_TRUE(AnyShows(screens, "USB Stick write error"));
  // Given back here because TearDown restores the rights of the stick's top folder only.
  std::filesystem::permissions(Path("VELKARO/RESULT"), std::filesystem::perms::owner_all);
  EXPECT_EQ(FilesOnStick(), std::vector<std::string>{});
}

// Stores the current settings as a setup named name, as SAVE SETUP does.
void StoreSetup(const char* name, std::uint32_t range) {
  SetText(PARAM_SETUP_NAME, name);
  SetParam(PARAM_RANGE, range);
  RebuildParamTable(0);
  // The count is also the index of the first free slot: with one setup stored, slot 1 is written
  // and the count becomes 2. Nothing here checks for a full store, so callers must keep SetupCount
  // below SETUP_SLOTS.
  SaveSetupSlot(SetupCount);
  ++SetupCount;
  WriteSetupCount();
}

std::vector<std::uint16_t> SetupImage(int index) {
  // ReadSetupImage gets only a pointer, so the buffer must already have the full image size.
  std::vector<std::uint16_t> image(static_cast<std::size_t>(SetupImageSize));
  ReadSetupImage(index, image.data());
  return image;
}

TEST_F(StickTransfer, SetupsGoToTheStickAndComeBackWithTheStoresOwnQuestions) {
  StoreSetup("ALPHA", STR_RANGE_160_M);
  StoreSetup("BETA", STR_RANGE_1600_M);
  const std::vector<std::uint16_t> alpha = SetupImage(0);
  const std::vector<std::uint16_t> beta = SetupImage(1);
  RunWithKeys(PutSetupsToStick, {KEY_F1, KEY_ESC});
  EXPECT_EQ(FilesOnStick(), (std::vector<std::string>{"VELKARO/SETUP/01_ALPHA.SET", "VELKARO/SETUP/02_BETA.SET"}));
  ASSERT_EQ(DeleteAllSetups(0), 1);
  RunWithKeys(GetSetupsFromStick, {KEY_F1, KEY_ESC});
  ASSERT_EQ(SetupCount, 2);
  EXPECT_EQ(SetupImage(0), alpha);
  EXPECT_EQ(SetupImage(1), beta);
  // The same name again: the store asks whether to replace it; NO keeps the store.
  auto screens = ScreensWithKeys(GetSetupsFromStick, {KEY_F2, KEY_F5, KEY_ESC});
  // The first F2 picks ALPHA from the list and F5 answers NO.
  EXPECT_TRUE(AnyShows(screens, "SAVE SETUP"));
  EXPECT_EQ(SetupCount, 2);
  EXPECT_EQ(SetupImage(0), alpha);
  // YES replaces it: the setup brought in is now the last one.
  RunWithKeys(GetSetupsFromStick, {KEY_F2, KEY_F2, KEY_ESC});
  // The count stays at 2 because the old ALPHA is taken out and the new one added at the end,
  // which moves BETA up to slot 0.
  ASSERT_EQ(SetupCount, 2);
  EXPECT_EQ(SetupImage(0), beta);
  EXPECT_EQ(SetupImage(1), alpha);
  // A full store says so and takes nothing.
  while (SetupCount < SETUP_SLOTS) StoreSetup(("S" + std::to_string(SetupCount)).c_str(), STR_RANGE_160_M);
  // The loop above names each setup after its slot, S2, S3 and so on, so no two of them share a
  // name.
  screens = ScreensWithKeys(GetSetupsFromStick, {KEY_F2, KEY_ESC, KEY_ESC});
  EXPECT_TRUE(AnyShows(screens, "SETUP MEMORY FULL"));
  EXPECT_EQ(SetupCount, SETUP_SLOTS);
}

TEST_F(StickTransfer, ASetupOfAnotherParameterTableIsRefused) {
  StoreSetup("OLD", STR_RANGE_160_M);
  RunWithKeys(PutSetupsToStick, {KEY_F1, KEY_ESC});
  const std::string path = Path("VELKARO/SETUP/01_OLD.SET");
  std::vector<std::uint8_t> file = ReadBytes(path);
  // The checksum is made to fit afterwards, so the file counts as undamaged and the changed stamp
  // alone must get it refused.
  file[32] ^= 1;  // the build stamp
  FixChecksum(file);
  WriteBytes(path, file);
  DeleteAllSetups(0);
  const auto screens = ScreensWithKeys(GetSetupsFromStick, {KEY_F2, KEY_ESC});
  EXPECT_TRUE(AnyShows(screens, "Selected file is not compatible."));
  EXPECT_EQ(SetupCount, 0);
}

}  // namespace

namespace {

class StickScript : public StickTest {};

// A trainer's run of the headless host: a result measured and saved, put onto the stick
// given with `stick DIR`, then the stick taken out with `stick none`.
TEST_F(StickScript, StickCommandsInsertAndRemoveTheStick) {
  std::string script = "stick " + stick_ + "\n" +
                       "press power\nwait 3000\npress enter\nwait 1000\npress start\nwait 1000\n"
                       "press start\nwait 500\npress f1\nwait 500\npress f1\nwait 500\npress 2\nwait 1500\n"
                       "press enter\nwait 500\npress esc\nwait 300\npress esc\nwait 300\n";
  // Eleven steps down lead to the menu entry that the ENTER after them opens.
  for (int i = 0; i < 11; ++i) script += "press down\nwait 100\n";
  script += "press enter\nwait 500\npress f2\nwait 200\npress f5\nwait 200\npress enter\nwait 500\n"
            "press f1\nwait 1000\npress esc\nwait 300\nstick none\npress down\nwait 300\npress enter\nwait 500\n";
  std::string error;
  ASSERT_EQ(RunScriptText(script, error), 0) << error;
  // The script has taken the stick out by now, but the folder itself remains on disk and can still
  // be listed.
  EXPECT_EQ(FilesOnStick(), (std::vector<std::string>{"VELKARO/RESULT/01_A.CSV", "VELKARO/RESULT/01_A.RES"}));
  // The final screen is wrapped in a list because AnyShows expects several screens.
  EXPECT_TRUE(AnyShows({TextsOnScreen()}, "No device"));
}

}  // namespace
