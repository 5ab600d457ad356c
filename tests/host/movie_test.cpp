/*
 * Tests the recording and playing of movies, files of key events with the number of the 50 ms
 * frame each came on. Most tests write such a file byte by byte, start it with MoviePlay and step
 * it with PlayTicks, which stands in for the host loop and logs each key and power change with its
 * tick. The recording tests go the other way and compare the file's bytes. MoviePlay and
 * MovieRecord both work as toggles, so a second call stops what the first began. Firmware state,
 * key queue and message handler are global, and the fixture sets them up and clears them around
 * each test.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/front_panel.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "host/movie.h"
#include "platform/device.h"

namespace {

struct Record {
  int event;
  std::uint32_t frame;
};

// Writes five bytes a record: the event, then the frame with its lowest byte first. For example
// {23, 72} becomes 17 48 00 00 00 in hex.
std::string MovieBytes(const std::vector<Record>& records) {
  std::string bytes;
  for (const Record& record : records) {
    bytes.push_back(static_cast<char>(record.event));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(record.frame >> (8 * i)));
  }
  return bytes;
}

// A missing file reads as an empty string, so tests that need a file to be gone ask Exists
// instead.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces the whole file, and the unnamed stream closes it before the function returns, so the
// movie code sees complete bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// What a playing movie did, tick by tick, as the instrument saw it.
struct Put {
  // Counted from 1 in each call of PlayTicks, not from the start of the movie.
  int tick;
  int event;  // a key event, or kPowerOn / kPowerOff
  bool operator==(const Put&) const = default;
};
// A movie keeps its event in one byte, so no played key can reach these two values.
constexpr int kPowerOn = 1000;
constexpr int kPowerOff = 1001;

// Lets a failed comparison print ticks and events in a readable form.
std::ostream& operator<<(std::ostream& out, const Put& put) {
  return out << "{tick " << put.tick << ", event " << put.event << "}";
}

// The messages the movie showed, answering its question as told.
struct MessageLog {
  // 1 is yes and 0 is no.
  int answer = 0;
  std::vector<std::string> texts;
};
// The handler is a plain function without a context argument, so it finds the running test's log
// through this pointer. It is valid only between SetUp and TearDown.
MessageLog* messageLog = nullptr;

int LogMessage(MovieMessage message, const char*, const char* text) {
  messageLog->texts.push_back(text);
  // Only the delete question gets the prepared answer. Every message is logged, the question
  // included.
  return message == MOVIE_MESSAGE_ASK_DELETE ? messageLog->answer : 0;
}

// Each test runs in a folder of its own, as the movie file lives in the current directory.
class MovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/velkaro-movie-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    // The firmware state is a global and would otherwise carry over from the test before.
    HeadlessReset();
    messageLog = &messages_;
    SetMovieMessageHandler(LogMessage);
  }

  void TearDown() override {
    // The handler goes first: LogMessage uses the pointer without checking it, so no message may
    // arrive once it is null.
    SetMovieMessageHandler(nullptr);
    messageLog = nullptr;
    ResetMovie();
    std::filesystem::current_path(previous_);
    // With an error code these calls do not throw, so a failed clean-up does not end the test with
    // an exception.
    std::error_code error;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(folder_, error);
  }

  // Steps the 50 ms tick as the host does and plays the host loop's part: a power event
  // switches the instrument on or off, other events are taken as the firmware would.
  std::vector<Put> PlayTicks(int ticks) {
    std::vector<Put> puts;
    for (int tick = 1; tick <= ticks; ++tick) {
      // Power on and power off both show up as FW_STOPPING after the step. Only the state before
      // it tells which of the two it was.
      const std::int32_t before = FirmwareState;
      MovieStep();
      if (FirmwareState == FW_STOPPING) {
        puts.push_back({tick, before == FW_RUNNING ? kPowerOff : kPowerOn});
        while (KeyQueueCount() > 0) KeyGetEvent();
        // Completes the switch, which the movie only asks for. Without this the state would stay
        // at FW_STOPPING and every later tick would be logged as another power event.
        FirmwareState = before == FW_RUNNING ? FW_OFF : FW_RUNNING;
        continue;
      }
      while (KeyQueueCount() > 0) puts.push_back({tick, KeyGetEvent()});
    }
    return puts;
  }

  std::filesystem::path previous_;
  std::string folder_;
  MessageLog messages_;
};

TEST_F(MovieTest, RecordingPowerF1AndEnterWritesTheirFramesInFifteenBytes) {
  std::string error;
  // The first "menu record" starts the recording and the second ends it. The keys come at 100,
  // 3100 and 3600 ms, which at 50 ms a frame gives frames 2, 62 and 72.
  const int status = RunScriptText(
      "menu record\n"
      "wait 100\npress power\n"
      "wait 3000\npress f1\n"
      "wait 500\npress enter\n"
      "wait 200\nmenu record\n"
      "wait 500\npress esc\n",  // after the recording: not in the file
      error);
  ASSERT_EQ(status, 0) << error;
  // The timers run before the input of the same moment: a press at 100 ms sees frame 2.
  EXPECT_EQ(ReadFile(MOVIE_FILE_NAME), MovieBytes({{0, 2}, {1, 62}, {23, 72}}));
  EXPECT_EQ(MovieMode(), MOVIE_IDLE);
}

TEST_F(MovieTest, PlayingPowersOnPressesTheKeysOnTheirTicksPowersOffAndStartsAgain) {
  // The same bytes the recording test expects, so the two together cover the way from keys to file
  // and back.
  WriteFile(MOVIE_FILE_NAME, MovieBytes({{0, 2}, {1, 62}, {23, 72}}));
  MoviePlay();
  ASSERT_EQ(MovieMode(), MOVIE_PLAYING);
  // The power-off follows the last key one tick later, so that the key is taken first.
  const std::vector<Put> expected = {
      {2, kPowerOn},   {62, 1},  {72, 23},  {73, kPowerOff},
      {75, kPowerOn},  {135, 1}, {145, 23}, {146, kPowerOff},
  };
  // The second round counts its frames from the power-off at tick 73: 73 + 2 = 75, 73 + 62 = 135
  // and 73 + 72 = 145.
  EXPECT_EQ(PlayTicks(146), expected);
}

TEST_F(MovieTest, EventsRecordedInOneTickReplayOnConsecutiveTicks) {
  // Three keys share frame 5, but a tick puts only one event. The later ones slip to ticks 6 and
  // 7, and the power-off moves to 8.
  WriteFile(MOVIE_FILE_NAME, MovieBytes({{0, 2}, {1, 5}, {2, 5}, {3, 5}}));
  MoviePlay();
  const std::vector<Put> expected = {{2, kPowerOn}, {5, 1}, {6, 2}, {7, 3}, {8, kPowerOff}};
  EXPECT_EQ(PlayTicks(8), expected);
}

TEST_F(MovieTest, StartingAndStoppingPlaybackPowersARunningInstrumentOff) {
  WriteFile(MOVIE_FILE_NAME, MovieBytes({{0, 2}}));
  FirmwareState = FW_RUNNING;
  MoviePlay();
  EXPECT_EQ(FirmwareState, FW_STOPPING);
  EXPECT_EQ(MovieMode(), MOVIE_PLAYING);
  // No host loop runs here, so the test itself puts the state back to running before the second
  // call, which stops the movie.
  FirmwareState = FW_RUNNING;
  MoviePlay();
  EXPECT_EQ(FirmwareState, FW_STOPPING);
  EXPECT_EQ(MovieMode(), MOVIE_IDLE);
}

TEST_F(MovieTest, KeysOfTheUserAreIgnoredWhilePlaying) {
  // The only event lies far off at frame 100 and no tick is stepped, so any key in the queue would
  // have to be the user's.
  WriteFile(MOVIE_FILE_NAME, MovieBytes({{0, 100}}));
  MoviePlay();
  KeyPress(1, 1);
  PanelKeyDown(VK_RETURN, 1);
  PanelCharacter('s', 1);
  PanelButtonDown(25);
  EXPECT_EQ(KeyQueueCount(), 0);
  EXPECT_EQ(PanelButtonState(25), 1);  // the button still moves
}

TEST_F(MovieTest, PlayWithoutAMovieSaysSoAndWhereItLookedAndStaysIdle) {
  MoviePlay();
  EXPECT_EQ(MovieMode(), MOVIE_IDLE);
  ASSERT_EQ(messages_.texts.size(), 1u);
  // The message must begin with this sentence and also name the file and the folder searched.
  EXPECT_EQ(messages_.texts[0].rfind("Movie not found.", 0), 0u) << messages_.texts[0];
  EXPECT_NE(messages_.texts[0].find(std::string(MOVIE_FILE_NAME) + " in " +
                                    std::filesystem::current_path().string()),
            std::string::npos)
      << messages_.texts[0];
}

TEST_F(MovieTest, TheLastScreenStaysForTheEndPauseBeforeThePowerOff) {
  WriteFile(MOVIE_FILE_NAME, MovieBytes({{0, 2}, {1, 4}}));
  SetMovieEndPause(3000);
  // The pause must survive a reset, which is also why the test has to set it back to 0 itself at
  // the end: TearDown would leave it in place for the tests after it.
  ResetMovie();  // a setting of the host: kept
  EXPECT_EQ(MovieEndPause(), 3000);
  MoviePlay();
  // The last key at tick 4; 60 ticks (3 s) later the power-off, then the movie again.
  const std::vector<Put> expected = {{2, kPowerOn}, {4, 1}, {65, kPowerOff}, {67, kPowerOn}, {69, 1}};
  // The power-off comes at 4 + 60 + 1 = 65, and the next round counts from there: 65 + 2 = 67 and
  // 65 + 4 = 69.
  EXPECT_EQ(PlayTicks(70), expected);
  SetMovieEndPause(0);
}

TEST_F(MovieTest, AMovieOpenedByNamePlaysWithoutTouchingTheMovieFileAndCanBeSavedAs) {
  const std::string own = MovieBytes({{0, 2}, {5, 3}});
  WriteFile(MOVIE_FILE_NAME, own);
  WriteFile("other.dat", MovieBytes({{0, 2}, {9, 3}}));
  std::vector<KeyEvent> played;
  // The observer captures nothing and reaches the local list through this static pointer. It must
  // be removed before the list goes out of scope.
  static std::vector<KeyEvent>* playedLog;
  playedLog = &played;
  SetPanelKeyObserver([](KeyEvent event, PanelKeySource source) {
    if (source == PANEL_KEY_PLAYED) playedLog->push_back(event);
  });
  MoviePlayFile("other.dat");
  EXPECT_EQ(MovieMode(), MOVIE_PLAYING);
  EXPECT_EQ(MoviePlayingPath(), "other.dat");
  EXPECT_EQ(PlayTicks(3), (std::vector<Put>{{2, kPowerOn}, {3, 9}}));
  // The observer gets the power key as its event number 0, where PlayTicks logs the change of
  // state as kPowerOn.
  EXPECT_EQ(played, (std::vector<KeyEvent>{0, 9}));  // shown on the panel as they come
  MoviePlay();  // stops, and Play is the movie file's again
  EXPECT_TRUE(MoviePlayingPath().empty());
  EXPECT_EQ(ReadFile(MOVIE_FILE_NAME), own);
  SetPanelKeyObserver(nullptr);

  std::string message;
  // Saving copies the movie file, not the movie opened by name before it.
  ASSERT_EQ(MovieSaveAs("kept.dat", &message), 1) << message;
  EXPECT_EQ(ReadFile("kept.dat"), own);
  EXPECT_EQ(MovieSaveAs("no-such-folder/kept.dat", &message), 0);
  EXPECT_NE(message.find("no-such-folder/kept.dat"), std::string::npos) << message;
  // With its source gone, saving must fail even though the target can be written.
  std::filesystem::remove(MOVIE_FILE_NAME);
  EXPECT_EQ(MovieSaveAs("kept.dat", &message), 0);
  EXPECT_EQ(message.rfind("Movie not found.", 0), 0u);

  MoviePlayFile("missing.dat");
  EXPECT_EQ(MovieMode(), MOVIE_IDLE);
  ASSERT_FALSE(messages_.texts.empty());
  EXPECT_NE(messages_.texts.back().find("missing.dat in " + std::filesystem::current_path().string()),
            std::string::npos);
}

TEST_F(MovieTest, ARecordingThatCannotBeWrittenSaysSoAtOnce) {
  // No place takes the file: the movie file's name is a folder, the data folder a file.
  std::filesystem::create_directories(std::string(MOVIE_FILE_NAME) + "/taken");
  WriteFile("not-a-folder", "");
  const char* previousXdg = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv gave. The pointer's null test is still
  // used below to tell an unset variable from an empty one.
  const std::string savedXdg = previousXdg != nullptr ? previousXdg : "";
  setenv("XDG_DATA_HOME", (folder_ + "/not-a-folder").c_str(), 1);
  MovieRecord();
  EXPECT_EQ(MovieMode(), MOVIE_IDLE);
  ASSERT_EQ(messages_.texts.size(), 1u);
  EXPECT_NE(messages_.texts[0].find("cannot be recorded"), std::string::npos);
  EXPECT_NE(messages_.texts[0].find(folder_), std::string::npos) << messages_.texts[0];
  if (previousXdg != nullptr) {
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  std::filesystem::remove_all(MOVIE_FILE_NAME);

  // A full disk while recording (a file-size limit, as the writer sees it): the recording
  // stops and the next tick says why; no half movie is left.
  messages_.texts.clear();
  MovieRecord();
  ASSERT_EQ(MovieMode(), MOVIE_RECORDING);
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write fails with EFBIG instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // Room for one whole record and two bytes of the next, so the first key fits and the second is
  // cut in the middle.
  limited.rlim_cur = MOVIE_RECORD_SIZE + 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  KeyPut(3);
  KeyPut(4);
  // Lifted before the checks, since the limit holds for every file the process writes. Only the
  // soft limit was lowered, so it may be raised again.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(MovieMode(), MOVIE_IDLE);
  // The failure happens while a key is being put, and the message is held back until the next
  // tick.
  EXPECT_TRUE(messages_.texts.empty());
  MovieStep();
  ASSERT_EQ(messages_.texts.size(), 1u);
  EXPECT_NE(messages_.texts[0].find("The recording has stopped"), std::string::npos);
  EXPECT_NE(messages_.texts[0].find(std::strerror(EFBIG)), std::string::npos) << messages_.texts[0];
  EXPECT_FALSE(Exists(MOVIE_FILE_NAME));
}

TEST_F(MovieTest, RecordOverAnExistingMovieAnsweredNoLeavesItUntouched) {
  const std::string movie = MovieBytes({{0, 7}, {1, 9}});
  WriteFile(MOVIE_FILE_NAME, movie);
  FirmwareState = FW_RUNNING;
  messages_.answer = 0;
  // After a no, nothing may have happened yet: the file, the mode and the running instrument all
  // stay as they were.
  MovieRecord();
  EXPECT_EQ(MovieMode(), MOVIE_IDLE);
  EXPECT_EQ(ReadFile(MOVIE_FILE_NAME), movie);
  EXPECT_EQ(FirmwareState, FW_RUNNING);
  EXPECT_EQ(messages_.texts, std::vector<std::string>{"Delete existing movie?"});
}

TEST_F(MovieTest, RecordOverAnExistingMovieAnsweredYesStartsAfreshWithoutThePowerOff) {
  WriteFile(MOVIE_FILE_NAME, MovieBytes({{0, 7}, {1, 9}}));
  FirmwareState = FW_RUNNING;
  messages_.answer = 1;
  MovieRecord();
  EXPECT_EQ(MovieMode(), MOVIE_RECORDING);
  EXPECT_EQ(FirmwareState, FW_STOPPING);  // the running instrument was powered off ...
  EXPECT_EQ(ReadFile(MOVIE_FILE_NAME), "");  // ... before the recording began afresh
  // One step before the key makes it frame 1. The file then holds this key alone, without the
  // power-off that came before the recording.
  MovieStep();
  KeyPut(9);
  MovieRecord();
  EXPECT_EQ(MovieMode(), MOVIE_IDLE);
  EXPECT_EQ(ReadFile(MOVIE_FILE_NAME), MovieBytes({{9, 1}}));
}

TEST_F(MovieTest, DeleteActsOnlyWhileIdleAndOnlyOnYes) {
  const std::string movie = MovieBytes({{0, 3}});
  WriteFile(MOVIE_FILE_NAME, movie);

  MoviePlay();
  MovieDelete();
  EXPECT_EQ(ReadFile(MOVIE_FILE_NAME), movie) << "deleted while playing";
  // The second call stops the movie, so that the recording below starts from idle.
  MoviePlay();

  messages_.answer = 1;
  MovieRecord();  // deletes the old movie, then records
  KeyPut(4);
  // The answer stands at yes here, so only the recording in progress keeps the file from being
  // deleted.
  MovieDelete();
  MovieRecord();
  // No tick was stepped between start and key, hence frame 0.
  EXPECT_EQ(ReadFile(MOVIE_FILE_NAME), MovieBytes({{4, 0}})) << "deleted while recording";

  messages_.texts.clear();
  messages_.answer = 0;
  MovieDelete();
  EXPECT_TRUE(Exists(MOVIE_FILE_NAME));
  messages_.answer = 1;
  MovieDelete();
  EXPECT_FALSE(Exists(MOVIE_FILE_NAME));
  // One question for the no and one for the yes.
  EXPECT_EQ(messages_.texts.size(), 2u);
  MovieDelete();  // nothing left: nothing to ask
  EXPECT_EQ(messages_.texts.size(), 2u);
}

TEST_F(MovieTest, DamagedMoviesPlayTheirWholeRecordsAndSkipBadEvents) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Put> expected;
  };
  // Events up to 120 are keys, so 121 is skipped, and the skipped ones cost no ticks: 120 still
  // comes on its own frame 6. A frame number too large ends the movie there, so the good record
  // after it is not played. In the first and last case the power-off at tick 5 makes the next
  // round start at 5 + 2 = 7.
  const Case cases[] = {
      {"a cut-off last record ends the movie",
       MovieBytes({{0, 2}, {1, 4}}) + std::string("\x17\x09\x00", 3),
       {{2, kPowerOn}, {4, 1}, {5, kPowerOff}, {7, kPowerOn}, {9, 1}}},
      {"events that are no key are skipped",
       MovieBytes({{0, 2}, {99, 3}, {255, 3}, {121, 4}, {120, 6}}),
       {{2, kPowerOn}, {6, 120}, {7, kPowerOff}, {9, kPowerOn}}},
      {"a frame number of 2^31 or more ends the movie like a cut-off record",
       MovieBytes({{0, 2}, {1, 4}, {23, 0x80000000u}, {23, 6}}),
       {{2, kPowerOn}, {4, 1}, {5, kPowerOff}, {7, kPowerOn}, {9, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessReset();
    WriteFile(MOVIE_FILE_NAME, c.bytes);
    MoviePlay();
    EXPECT_EQ(MovieMode(), MOVIE_PLAYING);
    EXPECT_EQ(PlayTicks(9), c.expected);
    // Stops the movie, as otherwise the next case's MoviePlay would stop this one instead of
    // starting its own.
    MoviePlay();
  }
}

TEST_F(MovieTest, AMovieWithoutAWholeRecordIsNotPlayedAndSaysSo) {
  // The length is given because the second string starts with a zero byte and would otherwise come
  // out empty.
  for (const std::string& bytes : {std::string(), std::string("\x00\x01", 2)}) {
    HeadlessReset();
    messages_.texts.clear();
    WriteFile(MOVIE_FILE_NAME, bytes);
    MoviePlay();
    EXPECT_EQ(MovieMode(), MOVIE_IDLE);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], MOVIE_HOLDS_NO_KEY);
  }
}

TEST_F(MovieTest, AMovieFileThatDisappearsWhilePlayingIsWaitedFor) {
  WriteFile(MOVIE_FILE_NAME, MovieBytes({{0, 2}, {1, 3}}));
  MoviePlay();
  // The first tick is enough to read the first record but too early to put it, so the file can
  // vanish between the two.
  EXPECT_EQ(PlayTicks(1), std::vector<Put>{});
  std::filesystem::remove(MOVIE_FILE_NAME);
  // The event already read still comes, once; then the movie waits for its file.
  EXPECT_EQ(PlayTicks(5), (std::vector<Put>{{1, kPowerOn}}));
  WriteFile(MOVIE_FILE_NAME, MovieBytes({{0, 2}, {1, 3}}));
  // Ticks are counted afresh in each call, so this is the eighth of the movie. The key of frame 3
  // is overdue by then and comes on the second tick after the file returns.
  EXPECT_EQ(PlayTicks(2), (std::vector<Put>{{2, 1}}));
}

TEST_F(MovieTest, AReadOnlyFolderRecordsIntoTheDataFolderAndSaysWhereOnce) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string dataHome = folder_ + "/data";
  std::filesystem::create_directory("work");
  std::filesystem::current_path("work");
  // The folder can be entered and listed, but no file can be created in it, which forces the
  // recording to the data folder.
  std::filesystem::permissions(".", std::filesystem::perms::owner_read |
                                        std::filesystem::perms::owner_exec);
  const char* previousXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = previousXdg != nullptr ? previousXdg : "";
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);

  const std::string expectedPath = dataHome + "/velkaro-demo/" + MOVIE_FILE_NAME;
  EXPECT_EQ(MovieWritePath(), expectedPath);
  for (int take = 0; take < 2; ++take) {
    // Yes lets the second take replace the first, so the file ends up with one record and not two.
    messages_.answer = 1;
    MovieRecord();
    KeyPut(5);
    MovieRecord();
  }
  EXPECT_EQ(ReadFile(expectedPath), MovieBytes({{5, 0}}));
  EXPECT_EQ(MovieReadPath(), expectedPath);
  ASSERT_GE(messages_.texts.size(), 1u);
  EXPECT_NE(messages_.texts[0].find(expectedPath), std::string::npos);
  int notices = 0;
  for (const std::string& text : messages_.texts) notices += text.find(expectedPath) != std::string::npos;
  // Both takes go to the same place, but only the first may say so.
  EXPECT_EQ(notices, 1);

  // Without write permission the folder's content could not be removed in TearDown. The test also
  // steps out of it first.
  std::filesystem::permissions(".", std::filesystem::perms::owner_all);
  std::filesystem::current_path(folder_);
  if (previousXdg != nullptr) {
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

TEST_F(MovieTest, ScriptAnswersTheQuestionOfItsMenuCommand) {
  WriteFile(MOVIE_FILE_NAME, MovieBytes({{0, 2}}));
  std::string error;
  ASSERT_EQ(RunScriptText("menu delete no\nwait 100\n", error), 0) << error;
  EXPECT_TRUE(Exists(MOVIE_FILE_NAME));
  // A delete command without an answer counts as no, so the file stays until the script says yes.
  ASSERT_EQ(RunScriptText("menu delete\nwait 100\n", error), 0) << error;
  EXPECT_TRUE(Exists(MOVIE_FILE_NAME));
  ASSERT_EQ(RunScriptText("menu delete yes\nwait 100\n", error), 0) << error;
  EXPECT_FALSE(Exists(MOVIE_FILE_NAME));
  EXPECT_EQ(RunScriptText("menu delete maybe\n", error), 2);
  EXPECT_NE(error.find("line 1: bad answer"), std::string::npos) << error;
}

}  // namespace
