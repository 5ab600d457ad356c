/*
 * Runs a fault-finding exercise from script commands, holding its state in one file-wide object
 * between them. A start draws candidates from the built-in scenarios and connects the first round;
 * each answer is scored, printed and appended to the CSV file before ConnectRound moves on. The
 * cable chosen beforehand is noted at the start and comes back after the last round, on a stop or
 * at the script's end. The check functions must have passed a line before its run function sees
 * it, as the run functions ignore the parse results.
 */
#include "host/headless/exercise_commands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/cable_choice.h"
#include "host/exercise.h"
#include "host/line_connection.h"
#include "host/scenario_picture/scenario_picture.h"
#include "line/scenario.h"
#include "platform/device.h"

namespace {

// The exercise is null until a start and after EndExercise; after the last round it stays here,
// finished, so a further answer is refused.
struct RunningExercise {
  std::unique_ptr<Exercise> exercise;
  std::string csvPath;
  std::string cableBefore;  // chosen again when the exercise ends
};
RunningExercise running;

bool EndsWith(const std::string& text, const std::string& end) {
  // Strictly longer: a bare ".csv" has no name before the ending and is refused.
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int ParseMetres(const std::string& word, double& metres) {
  // The character test keeps out signs, exponents, "inf" and "nan", which strtod would take.
  // "1.2.3" passes it, but strtod stops at the second dot, so the test of end refuses it.
  if (word.empty() || word.find_first_not_of("0123456789.") != std::string::npos) return 0;
  char* end = nullptr;
  metres = std::strtod(word.c_str(), &end);
  return end != nullptr && *end == '\0' && metres >= 0.0 && metres <= 100000.0 ? 1 : 0;
}

// The instrument's clock as YYYY-MM-DD hh:mm:ss: the script's clock command sets it, so a
// run writes the same file every time.
std::string ClockDate() {
  using namespace std::chrono;
  // The clock counts seconds from the start of 2000: 90061 is one day and 3661 seconds, giving
  // 2000-01-02 01:01:01.
  const std::uint32_t seconds = GetClock();
  const sys_days day = sys_days{year{2000} / January / 1} + days{seconds / 86400};
  const year_month_day date{day};
  const std::uint32_t time = seconds % 86400;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time / 3600, time / 60 % 60,
                time % 60);
  return text;
}

// The model the host starts the instrument as (before power-on it has not decoded it).
char ModelLetter() {
  const std::string& type = HeadlessCurrentSettings().deviceType;
  const std::string code = type.empty() ? "00E1A" : type;
  // The fourth character is the model: "00E1A" gives '1'. A shorter code gives 0.
  return code.size() > 3 ? code[3] : 0;
}

// Called after a start and after each answer that was stored; once the rounds are used up it
// restores the cable instead of connecting a line.
void ConnectRound() {
  if (running.exercise->Finished()) {
    std::string error;
    ChooseCable(running.cableBefore, error);
    std::printf("exercise: done after %d rounds\n", running.exercise->Rounds());
    return;
  }
  const ExerciseCandidate& candidate = running.exercise->Current();
  ConnectExerciseRound(candidate);
  std::printf("exercise: round %d of %d, cable %s\n", running.exercise->Round(), running.exercise->Rounds(),
              candidate.cableHint.c_str());
}

void EndExercise() {
  // A finished exercise has already given the cable back in ConnectRound; doing so again would
  // undo a choice the script made since. A second call finds no exercise and changes no cable.
  if (running.exercise != nullptr && !running.exercise->Finished()) {
    std::string error;
    ChooseCable(running.cableBefore, error);
  }
  running = RunningExercise{};
}

}  // namespace

int CheckExerciseStart(const ScriptLine& line, std::string& error) {
  std::uint64_t seed = 0;
  std::uint64_t rounds = 0;
  if (!ParseUnsigned(line.args[0], UINT64_MAX, seed)) {
    error = "exercise start needs a seed of 0 or more";
    return 0;
  }
  if (!ParseUnsigned(line.args[1], MAX_EXERCISE_ROUNDS, rounds) || rounds == 0) {
    error = "exercise start needs 1 to " + std::to_string(MAX_EXERCISE_ROUNDS) + " rounds";
    return 0;
  }
  if (!EndsWith(line.args[2], ".csv")) {
    error = "exercise start writes its attempts to a file ending in .csv";
    return 0;
  }
  return 1;
}

int RunExerciseStart(ScriptRun& script, const ScriptLine& line, std::string& error) {
  std::uint64_t seed = 0;
  std::uint64_t rounds = 0;
  ParseUnsigned(line.args[0], UINT64_MAX, seed);
  ParseUnsigned(line.args[1], MAX_EXERCISE_ROUNDS, rounds);
  std::vector<ExerciseCandidate> candidates = ExerciseCandidatesFrom(BuiltInScenarios(), ModelLetter());
  // Tested before the running state is touched, so a failed start leaves an earlier exercise as it
  // was.
  if (candidates.empty()) {
    error = "no scenario has a fault to find";
    return 0;
  }
  const bool first = running.exercise == nullptr;
  // When an exercise is already held, the cable chosen now may be one of its lines, so the one
  // noted first is kept.
  if (first) running.cableBefore = ChosenCable();
  running.exercise = std::make_unique<Exercise>(std::move(candidates), seed, static_cast<int>(rounds));
  running.csvPath = line.args[2];
  if (first) {
    // The end handler ignores its flag: the cable goes back whether the run went well or not.
    script.AtEnd([](bool, std::string&) {
      EndExercise();
      return 1;
    });
  }
  ConnectRound();
  return 1;
}

int CheckExerciseAnswer(const ScriptLine& line, std::string& error) {
  double metres = 0.0;
  if (ParseMetres(line.args[0], metres)) return 1;
  error = "exercise answer needs a distance in metres, 0 to 100000";
  return 0;
}

int RunExerciseAnswer(ScriptRun&, const ScriptLine& line, std::string& error) {
  if (running.exercise == nullptr || running.exercise->Finished()) {
    error = "no exercise round to answer (exercise start SEED ROUNDS FILE.csv first)";
    return 0;
  }
  double metres = 0.0;
  ParseMetres(line.args[0], metres);
  // Copied before Answer, so that the picture below belongs to the round just scored even if
  // Answer moves Current() on.
  const ExerciseCandidate candidate = running.exercise->Current();
  const ExerciseAttempt attempt = running.exercise->Answer(metres, ClockDate());
  std::printf("exercise: %s\n", ExerciseResultText(attempt).c_str());
  // A failed write leaves before ConnectRound, so the next round's line is not connected.
  if (!AppendExerciseAttempt(running.csvPath, attempt, error)) return 0;
  if (line.args.size() > 1 && candidate.scenario != nullptr &&
      !WriteScenarioPicture(*candidate.scenario, line.args[1], 2, error)) {
    return 0;
  }
  ConnectRound();
  return 1;
}

int RunExerciseStop(ScriptRun&, const ScriptLine&, std::string&) {
  EndExercise();
  return 1;
}
