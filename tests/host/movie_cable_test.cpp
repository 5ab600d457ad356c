// A movie made on a cable scenario replays on that scenario: a host started with another
// scenario and factory settings shows the recording's trace and screen, and has its own
// cable back when the movie ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/cable_choice.h"
#include "host/headless/cable_command.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "host/movie.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<int> Samples(const std::string& dump) {
  std::vector<int> samples;
  std::istringstream in(dump);
  for (int value = 0; in >> value;) samples.push_back(value);
  return samples;
}

class MovieCableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/velkaro-movie-cable-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    ResetMovie();
    ChooseRecordedCable();
    std::filesystem::current_path(previous_);
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  static HeadlessSettings On(const char* scenario) {
    HeadlessSettings settings;
    settings.scenario = std::make_shared<const Scenario>(*FindBuiltInScenario(scenario));
    return settings;
  }
  void Run(const std::string& script, const HeadlessSettings& settings) {
    std::string error;
    ASSERT_EQ(RunScriptText(script, error, settings), 0) << error;
  }

  std::filesystem::path previous_;
  std::string folder_;
};

const char* const MEASURING = "press enter\nwait 600\npress start\nwait 3000\npress start\nwait 2000\n";

TEST_F(MovieCableTest, AMovieOnTheWetSectionReplaysTheSamePicturesOnAHostWithAnotherCable) {
  Run(std::string("record wet.dat\nwait 1500\npress power\nwait 5000\n") + MEASURING +
          "dump trace main recorded.txt\ntext recorded-text.txt\nrecord stop\n",
      On("wet-section"));
  ASSERT_TRUE(std::filesystem::exists("wet.dat.start"));
  const std::string recorded = ReadFile("recorded.txt");
  ASSERT_NE(recorded, "");

  // The movie's keys measure; the script only waits for them.
  const std::string play = "play wet.dat\nwait 10700\ndump trace main played.txt\ntext played-text.txt\n";
  Run(play, On("short-120m"));
  EXPECT_EQ(ReadFile("played-text.txt"), ReadFile("recorded-text.txt"));
  // The trace is the recording's but for the receiver's noise (the averaging does not meet
  // the very same noise samples), and the same on every host.
  const std::vector<int> recordedTrace = Samples(recorded);
  const std::vector<int> playedTrace = Samples(ReadFile("played.txt"));
  ASSERT_EQ(playedTrace.size(), recordedTrace.size());
  for (std::size_t i = 0; i < playedTrace.size(); ++i) ASSERT_NEAR(playedTrace[i], recordedTrace[i], 1) << i;
  const std::string first = ReadFile("played.txt");
  Run(play, On("open-pair"));
  EXPECT_EQ(ReadFile("played.txt"), first);
  Run(play, HeadlessSettings{});
  EXPECT_EQ(ReadFile("played.txt"), first);

  // The same movie with its state file gone plays on the host's own cable and settings.
  std::filesystem::remove("wet.dat.start");
  Run("play wet.dat\nwait 10700\ndump trace main plain.txt\n", On("short-120m"));
  const std::vector<int> plainTrace = Samples(ReadFile("plain.txt"));
  int differing = 0;
  for (std::size_t i = 0; i < plainTrace.size(); ++i) differing += std::abs(plainTrace[i] - recordedTrace[i]) > 3;
  EXPECT_GT(differing, 100);
}

TEST_F(MovieCableTest, AScenarioFileTravelsWithTheMovieAsItsText) {
  {
    std::ofstream("own.toml") << FindBuiltInScenario("bad-joint")->text;
  }
  std::string error;
  ASSERT_EQ(ChooseCable("own.toml", error), 1) << error;
  const std::string described = DescribeChosenCable();
  EXPECT_EQ(described, FindBuiltInScenario("bad-joint")->text);
  std::filesystem::remove("own.toml");
  ChooseRecordedCable();
  ASSERT_EQ(ConnectDescribedCable(described, error), 1) << error;
  ASSERT_NE(ChosenScenario(), nullptr);
  EXPECT_EQ(ChosenScenario()->name, "bad-joint");
  // A built-in scenario goes by its name; the recorded cable is an empty text.
  ASSERT_EQ(ChooseCable("two-pairs", error), 1);
  EXPECT_EQ(DescribeChosenCable(), "two-pairs");
  ASSERT_EQ(ConnectDescribedCable("", error), 1);
  EXPECT_EQ(ChosenScenario(), nullptr);
  EXPECT_EQ(ConnectDescribedCable("name = 3", error), 0);
  EXPECT_NE(error.find("movie's cable"), std::string::npos) << error;
}

TEST_F(MovieCableTest, ABrokenScenarioFileLeavesThePreviousCableConnectedAndNamesTheFault) {
  std::string error;
  ASSERT_EQ(ChooseCable("wet-section", error), 1);
  {
    std::ofstream("broken.toml") << "name = \"broken\"\n[description]\nen = \"x\"\n";
  }
  EXPECT_EQ(ChooseCable("broken.toml", error), 0);
  EXPECT_EQ(error, "broken.toml:2: missing description ru");
  ASSERT_NE(ChosenScenario(), nullptr);
  EXPECT_EQ(ChosenScenario()->name, "wet-section");
  EXPECT_EQ(ChosenCableStatus(), "Cable: wet-section");
  EXPECT_EQ(ChooseCable("missing.toml", error), 0);
  EXPECT_EQ(error, "missing.toml: no such file");
  EXPECT_EQ(ChosenCable(), "wet-section");
}

}  // namespace

namespace {

// The headless tool's list and script commands: every built-in scenario a line, a name
// or a file connected by the cable command, and its settings given by cable settings.
TEST(CableCommands, ListConnectAndGiveTheSettingsOfAScenario) {
  const std::string list = BuiltInScenarioList();
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), static_cast<long>(BuiltInScenarios().size()));
  EXPECT_EQ(list.rfind("open-pair\tA good 0.5 mm pair, 450 m, open at the far end\n", 0), 0u);
  std::string error;
  ASSERT_EQ(RunScriptText("cable wet-section\npress power\nwait 5000\ncable settings\n"
                          "expect param RANGE \"3200 m\"\nexpect param PULSE \"300 ns\"\n"
                          "expect param GAIN \"48 dB\"\n",
                          error),
            0)
      << error;
  EXPECT_EQ(RunScriptText("cable no-such-cable.toml\n", error), 2);
  EXPECT_NE(error.find("no-such-cable.toml: no such file"), std::string::npos) << error;
  EXPECT_EQ(RunScriptText("press power\nwait 5000\ncable settings\n", error), 2);
  EXPECT_NE(error.find("no scenario is connected"), std::string::npos) << error;
}

}  // namespace
