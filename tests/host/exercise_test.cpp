// The trainer's exercise: the draw repeats for a seed, each attempt is scored against the
// true fault and lands in a CSV file a spreadsheet reads, and the script commands run a
// set of rounds on the built-in scenarios.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/cable_choice.h"
#include "host/exercise.h"
#include "host/headless/script.h"
#include "host/line_connection.h"
#include "line/scenario.h"

namespace {

// The running test's name goes into the file name, so tests that share the temporary folder do not
// touch each other's files. Call it only from inside a test: current_test_info() is null
// otherwise.
std::string TempPath(const std::string& name) {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  return (std::filesystem::path(::testing::TempDir()) / (test + "-" + name)).string();
}

// Binary mode keeps the \r\n line ends as they are in the file on every platform. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ExerciseCandidate Candidate(const std::string& name, double metres) {
  ExerciseCandidate candidate;
  candidate.name = name;
  candidate.faultMetres = metres;
  return candidate;
}

// The error is the answer minus the true distance, so an answer that is too short is negative; the
// percentage is relative to the true distance: 118.5 - 120 = -1.5 m, and -1.5 / 120 = -1.25 %.
TEST(Exercise, AnAnswerIsScoredInMetresAndPerCentAndWrittenAsACsvLine) {
  const struct {
    const char* name;
    double trueMetres, answer;
    double errorMetres, errorPercent;
    const char* line;
  } cases[] = {
      {"short-120m", 120.0, 118.5, -1.5, -1.25, "2027-01-02 09:30:00,7,1,short-120m,120.00,118.50,-1.50,-1.25\r\n"},
      {"wet-section", 800.0, 812.0, 12.0, 1.5, "2027-01-02 09:30:00,7,1,wet-section,800.00,812.00,12.00,1.50\r\n"},
      {"open", 450.0, 450.0, 0.0, 0.0, "2027-01-02 09:30:00,7,1,open,450.00,450.00,0.00,0.00\r\n"},
      {"near", 3.0, 2.996, -0.004, -0.1333, "2027-01-02 09:30:00,7,1,near,3.00,3.00,0.00,-0.13\r\n"},
      // Names from someone's scenario file: quoted, and never taken for a formula.
      {"tap, 2 km", 300.0, 0.0, -300.0, -100.0, "2027-01-02 09:30:00,7,1,\"tap, 2 km\",300.00,0.00,-300.00,-100.00\r\n"},
      {"say \"hi\"", 10.0, 11.0, 1.0, 10.0, "2027-01-02 09:30:00,7,1,\"say \"\"hi\"\"\",10.00,11.00,1.00,10.00\r\n"},
      {"=HYPERLINK(1)", 10.0, 10.0, 0.0, 0.0, "2027-01-02 09:30:00,7,1,'=HYPERLINK(1),10.00,10.00,0.00,0.00\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExerciseAttempt attempt = ScoreExerciseAnswer(Candidate(c.name, c.trueMetres), c.answer);
    EXPECT_NEAR(attempt.errorMetres, c.errorMetres, 1e-9);
    EXPECT_NEAR(attempt.errorPercent, c.errorPercent, 1e-3);
    // Scoring is given neither date, seed nor round, so they are filled in before the line is
    // formed.
    attempt.date = "2027-01-02 09:30:00";
    attempt.seed = 7;
    attempt.round = 1;
    // The attempt keeps the full values and only the line rounds to two decimals: the answer 2.996
    // is written as 3.00 and its error of -0.004 as 0.00, without a minus sign, while the
    // percentage still shows -0.13.
    EXPECT_EQ(ExerciseCsvLine(attempt), c.line);
  }
}

TEST(Exercise, AttemptsAreAppendedUnderOneHeader) {
  const std::string path = TempPath("attempts.csv");
  // Attempts are appended, so a file left by an earlier run would make the comparison of the whole
  // file fail.
  std::filesystem::remove(path);
  std::string error;
  const ExerciseAttempt first = ScoreExerciseAnswer(Candidate("a", 100.0), 99.0);
  const ExerciseAttempt second = ScoreExerciseAnswer(Candidate("b", 200.0), 210.0);
  ASSERT_EQ(AppendExerciseAttempt(path, first, error), 1) << error;
  ASSERT_EQ(AppendExerciseAttempt(path, second, error), 1) << error;
  EXPECT_EQ(ReadAll(path), ExerciseCsvHeader() + ExerciseCsvLine(first) + ExerciseCsvLine(second));
  // Spelled out here because the comparison above takes its header from the same function and
  // would not notice a changed column.
  EXPECT_EQ(ExerciseCsvHeader(), "date,seed,round,scenario,true distance m,answer m,error m,error %\r\n");

  // A missing folder is not created: the call returns 0 and the error names the path.
  EXPECT_EQ(AppendExerciseAttempt(::testing::TempDir() + "/no-such-folder/x.csv", first, error), 0);
  EXPECT_NE(error.find("no-such-folder/x.csv: cannot be opened"), std::string::npos) << error;
}

TEST(Exercise, TheDrawRepeatsForASeedAndDealsEveryCandidateBeforeAnyAgain) {
  EXPECT_EQ(DrawExerciseRounds(12, 42, 30), DrawExerciseRounds(12, 42, 30));
  std::set<std::vector<std::size_t>> sets;
  // The set keeps equal draws once, so it reaches five entries only if all five seeds give
  // different sequences.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) sets.insert(DrawExerciseRounds(12, seed, 5));
  EXPECT_EQ(sets.size(), 5u) << "another seed, another set";
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    const std::vector<std::size_t> rounds = DrawExerciseRounds(5, seed, 23);
    ASSERT_EQ(rounds.size(), 23u);
    // Checks whole deals only: 23 rounds of 5 candidates give deals starting at 0, 5, 10 and 15,
    // and the last three rounds are an unfinished deal.
    for (std::size_t deal = 0; deal + 5 <= rounds.size(); deal += 5) {
      EXPECT_EQ(std::set<std::size_t>(rounds.begin() + deal, rounds.begin() + deal + 5).size(), 5u) << seed;
    }
    // Also covers the border between two deals, where the last candidate of one could otherwise
    // come first in the next.
    for (std::size_t i = 1; i < rounds.size(); ++i) EXPECT_NE(rounds[i], rounds[i - 1]) << seed << " round " << i;
  }
  // With a single candidate a repeat cannot be avoided, so the rule about neighbours gives way;
  // with none the draw is empty, whatever number of rounds is asked for.
  EXPECT_EQ(DrawExerciseRounds(1, 9, 3), (std::vector<std::size_t>{0, 0, 0}));
  EXPECT_TRUE(DrawExerciseRounds(0, 9, 3).empty());
}

TEST(Exercise, TheBuiltInScenariosWithAFaultAreTheCandidates) {
  const std::vector<ExerciseCandidate> candidates = ExerciseCandidatesFrom(BuiltInScenarios());
  ASSERT_GE(candidates.size(), 10u);
  for (const ExerciseCandidate& candidate : candidates) {
    const Scenario* scenario = FindBuiltInScenario(candidate.name);
    ASSERT_NE(scenario, nullptr) << candidate.name;
    // The first fault of a scenario is the one to be found. at(0) throws for a scenario without
    // faults, which fails the test.
    EXPECT_EQ(candidate.faultMetres, scenario->faults.at(0).metres) << candidate.name;
    EXPECT_FALSE(candidate.cableHint.empty()) << candidate.name;
    EXPECT_FALSE(candidate.description.empty()) << candidate.name;
  }
  // A scenario for another model is not drawn on this one.
  for (const ExerciseCandidate& candidate : ExerciseCandidatesFrom(BuiltInScenarios(), '1')) {
    const std::string& model = candidate.scenario->settings.model;
    EXPECT_TRUE(model.empty() || model == "00E1A") << candidate.name << " is for " << model;
  }
  // Strictly fewer, which shows that the built-in scenarios include some the filter has to drop;
  // without such scenarios the loop above would prove nothing.
  EXPECT_LT(ExerciseCandidatesFrom(BuiltInScenarios(), '1').size(), candidates.size());
}

TEST(Exercise, AScriptRunsTheRoundsOfASeedAndLogsEachAnswer) {
  const std::string csv = TempPath("rounds.csv");
  std::filesystem::remove(csv);
  // A picture left by an earlier run would otherwise satisfy the check at the end.
  std::filesystem::remove(TempPath("round2.png"));
  std::string error;
  // The clock is set first because its time goes into the date column of each attempt.
  const std::string script = "clock 2027-01-02T09:30:00\n"
                             "exercise start 42 3 " + csv + "\n"
                             "wait 100\n"
                             "exercise answer 118.5\n"
                             "exercise answer 800 " + TempPath("round2.png") + "\n"
                             "exercise answer 0.25\n";
  ASSERT_EQ(RunScriptText(script, error), 0) << error;
  EXPECT_FALSE(LineConnected()) << "after the last round nothing is connected";

  // The draw yields indexes into the candidate list, so the list must be filtered for the same
  // model as in the script's run; a longer list would give other rounds.
  const std::vector<ExerciseCandidate> candidates = ExerciseCandidatesFrom(BuiltInScenarios(), '1');
  const std::vector<std::size_t> drawn = DrawExerciseRounds(candidates.size(), 42, 3);
  const double answers[] = {118.5, 800.0, 0.25};
  std::string expected = ExerciseCsvHeader();
  for (int round = 0; round < 3; ++round) {
    // The expected file is built with the functions tested above, so this test is about the script
    // using the right candidate, answer and round number in each line.
    ExerciseAttempt attempt = ScoreExerciseAnswer(candidates[drawn[round]], answers[round]);
    attempt.date = "2027-01-02 09:30:00";
    attempt.seed = 42;
    attempt.round = round + 1;
    expected += ExerciseCsvLine(attempt);
  }
  EXPECT_EQ(ReadAll(csv), expected);
  // Bytes 1 to 3 of a PNG file are these letters; byte 0 is not ASCII. If no picture was written,
  // the text is empty and substr throws, which fails the test.
  EXPECT_EQ(ReadAll(TempPath("round2.png")).substr(1, 3), "PNG") << "the true fault's picture";
}

// A round's cable is connected without its name: the status line cannot give the answer
// away, no menu marks it, yet a movie recorded meanwhile keeps it; the exercise's end gives
// back the cable chosen before.
TEST(Exercise, ARoundsCableIsConnectedUnnamedAndKeptByAMovie) {
  std::string error;
  ASSERT_EQ(ChooseCable("open-pair", error), 1) << error;
  const std::vector<ExerciseCandidate> candidates = ExerciseCandidatesFrom(BuiltInScenarios());
  const ExerciseCandidate& round = candidates.at(1);
  ConnectExerciseRound(round);
  EXPECT_TRUE(LineConnected());
  EXPECT_TRUE(ChosenCableHidden());
  EXPECT_EQ(ChosenCableStatus(), "Cable: hidden (exercise)");
  EXPECT_EQ(ChosenCableStatus().find(round.name), std::string::npos);
  // The plain name is withheld, while DescribeChosenCable() still returns the real one.
  EXPECT_EQ(ChosenCable(), "");
  EXPECT_EQ(DescribeChosenCable(), round.name);
  // Choosing a cable by name replaces the round's cable and ends the hiding.
  ASSERT_EQ(ChooseCable("open-pair", error), 1) << error;
  EXPECT_FALSE(ChosenCableHidden());
  EXPECT_EQ(ChosenCableStatus(), "Cable: open-pair");
  // The choice outlives the test, so the recorded cable is put back for whatever runs next in this
  // process.
  ChooseRecordedCable();
}

// Each script must be refused with 2 and the number of the offending line. The round counts 0 and
// 101 lie just outside the permitted range, and a distance with a unit, 12m, is refused rather
// than read as 12. The last case has no open round either, yet its picture name is what gets
// reported.
TEST(Exercise, ScriptLinesOfTheExerciseAreCheckedBeforeTheRun) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"exercise start x 3 a.csv\n", "line 1: exercise start needs a seed"},
      {"exercise start 1 0 a.csv\n", "line 1: exercise start needs 1 to 100 rounds"},
      {"exercise start 1 101 a.csv\n", "line 1: exercise start needs 1 to 100 rounds"},
      {"exercise start 1 3 a.txt\n", "line 1: exercise start writes its attempts to a file ending in .csv"},
      {"exercise answer -3\n", "line 1: exercise answer needs a distance"},
      {"exercise answer 12m\n", "line 1: exercise answer needs a distance"},
      {"wait 10\nexercise answer 12\n", "line 2: no exercise round to answer"},
      {"exercise answer 12 fault.jpg\n", "line 1: 'fault.jpg' is not a .png name"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(RunScriptText(c.script, error), 2) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << ": " << error;
  }
}

}  // namespace
