#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "host/movie.h"
#include "host/movie_start_state.h"
#include "platform/device.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class MovieStartStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/velkaro-movie-start-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    ResetMovie();
    std::filesystem::current_path(previous_);
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  void Run(const std::string& script, const HeadlessSettings& settings = HeadlessSettings{}) {
    std::string error;
    ASSERT_EQ(RunScriptText(script, error, settings), 0) << error;
  }

  std::filesystem::path previous_;
  std::string folder_;
};

MovieStartState SomeState() {
  MovieStartState state;
  state.memory.assign(65536, 0);
  for (int i = 0; i < 40; ++i) state.memory[512 + i] = static_cast<std::uint16_t>(i * 977 + 1);
  state.memory[600] = 0xFFFF;  // a run after a gap of zeros
  state.memory[65535] = 7;     // the last word
  state.cable = "open 350 m on 0.4 mm";
  return state;
}

TEST(MovieStartStateFile, RoundTripsAndRefusesWhatIsDamaged) {
  const MovieStartState state = SomeState();
  const std::vector<std::uint8_t> bytes = EncodeMovieStartState(state);
  EXPECT_LT(bytes.size(), 400u);  // mostly zeros: runs, not the whole memory
  MovieStartState decoded;
  std::string error;
  ASSERT_EQ(DecodeMovieStartState(bytes.data(), bytes.size(), decoded, error), 1) << error;
  EXPECT_EQ(decoded.memory, state.memory);
  EXPECT_EQ(decoded.cable, state.cable);

  struct Damage {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  std::vector<Damage> damages;
  damages.push_back({"empty", {}, "not a movie's start state"});
  damages.push_back({"cut short", {bytes.begin(), bytes.end() - 9}, "check sum"});
  auto flipped = bytes;
  flipped[flipped.size() / 2] ^= 0x10;
  damages.push_back({"a bit changed", flipped, "check sum"});
  auto other = bytes;
  other[0] = 'X';
  damages.push_back({"another file", other, "not a movie's start state"});
  for (const Damage& damage : damages) {
    MovieStartState untouched = state;
    EXPECT_EQ(DecodeMovieStartState(damage.bytes.data(), damage.bytes.size(), untouched, error), 0) << damage.what;
    EXPECT_NE(error.find(damage.reason), std::string::npos) << damage.what << ": " << error;
    EXPECT_EQ(untouched.cable, state.cable) << damage.what;
  }
}

// The recording instrument speaks German and has its RANGE changed; the one that plays the
// movie starts English with factory settings, yet shows what the recording showed.
TEST_F(MovieStartStateTest, AMovieReplaysFromTheRecordingInstrumentsStateOnAnotherHost) {
  HeadlessSettings german;
  german.language = 247;
  Run("press power\nwait 4000\npress power\nwait 1000\n"
      "record demo.dat\nwait 2000\npress power\nwait 4000\ntext recorded.txt\n"
      "press f1\nwait 500\ntext recorded-f1.txt\nrecord stop\n",
      german);
  ASSERT_TRUE(std::filesystem::exists("demo.dat.start"));
  const std::string recorded = ReadFile("recorded.txt");
  ASSERT_NE(recorded, "");
  // The black before the first key is no part of the movie: it starts with the power key.
  EXPECT_EQ(ReadFile("demo.dat").substr(0, 5), std::string("\0\0\0\0\0", 5));

  Run("play demo.dat\nwait 4100\ntext played.txt\nwait 500\ntext played-f1.txt\n");
  EXPECT_EQ(ReadFile("played.txt"), recorded);
  EXPECT_EQ(ReadFile("played-f1.txt"), ReadFile("recorded-f1.txt"));

  // Without its state file the same movie plays on the instrument's own memory.
  std::filesystem::remove("demo.dat.start");
  Run("play demo.dat\nwait 4100\ntext plain.txt\n");
  EXPECT_NE(ReadFile("plain.txt"), recorded);
}

// A damaged state file is said and set aside: the movie still plays, as an older movie.
TEST_F(MovieStartStateTest, ADamagedStateFileIsSaidAndTheMoviePlaysWithoutIt) {
  Run("record demo.dat\nwait 100\npress power\nwait 4000\ntext recorded.txt\nrecord stop\n");
  std::ofstream("demo.dat.start", std::ios::binary) << "VELKARO movie start\nnonsense";
  static std::string said;
  said.clear();
  SetMovieMessageHandler([](MovieMessage message, const char*, const char* text) {
    if (message == MOVIE_MESSAGE_BESIDE_FILE_IGNORED) said += text;
    return 0;
  });
  Run("play demo.dat\nwait 4100\ntext played.txt\n");
  SetMovieMessageHandler(nullptr);
  EXPECT_NE(said.find("starting state is not used"), std::string::npos) << said;
  EXPECT_NE(said.find("demo.dat.start"), std::string::npos) << said;
  EXPECT_EQ(ReadFile("played.txt"), ReadFile("recorded.txt"));
}

}  // namespace
