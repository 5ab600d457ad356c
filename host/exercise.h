#pragma once

// The trainer's exercise: rounds of lines drawn at random from a list (seeded, so that a
// trainer can give the same set again), each connected with its name hidden; the trainee
// measures and answers with the distance found, and the attempt is scored against the
// true fault and appended to a CSV file a spreadsheet opens.

#include <cstdint>
#include <string>
#include <vector>

#include "line/line_model.h"

struct Scenario;

// One line an exercise may connect.
struct ExerciseCandidate {
  std::string name;         // hidden until the round is answered
  std::string description;  // English, shown with the answer
  LineDescription line;
  double faultMetres = 0.0;  // the true distance of the fault to find
  int faultEcho = 0;         // +1 its echo rises, -1 it falls
  std::string faultWhat;     // what the fault is, a few words
  std::string cableHint;     // the cable at the socket, which a trainee would know
  const Scenario* scenario = nullptr;  // where it came from, for its picture
};

// The scenarios that have a fault to find, in their order: those for any model and those
// for this model (the model letter of a device type code, '1' in "00E1A"; 0 takes all).
std::vector<ExerciseCandidate> ExerciseCandidatesFrom(const std::vector<Scenario>& scenarios, char model = 0);

// The candidates' indices for rounds 1..rounds: every candidate once before any comes
// again, never the same twice in a row (with two or more), the same for a seed on every
// machine.
std::vector<std::size_t> DrawExerciseRounds(std::size_t candidates, std::uint64_t seed, int rounds);

struct ExerciseAttempt {
  std::string date;  // local date and time, YYYY-MM-DD hh:mm:ss
  std::uint64_t seed = 0;
  int round = 0;     // 1-based
  std::string scenario;
  double trueMetres = 0.0;
  double answerMetres = 0.0;
  double errorMetres = 0.0;   // answer - true: positive when the answer lies beyond the fault
  double errorPercent = 0.0;  // of the true distance
};

// The attempt of an answer to a candidate.
ExerciseAttempt ScoreExerciseAnswer(const ExerciseCandidate& candidate, double answerMetres);

// The CSV header and one attempt's line (RFC 4180, comma-separated, '.' decimals whatever
// the locale, CR LF at the end). A text field that a spreadsheet would take for a formula
// is written as text.
std::string ExerciseCsvHeader();
std::string ExerciseCsvLine(const ExerciseAttempt& attempt);

// Appends the attempt to the file, with the header first when the file is new or empty: 1,
// or 0 with the reason in error.
int AppendExerciseAttempt(const std::string& path, const ExerciseAttempt& attempt, std::string& error);

// "2.00 m beyond", "1.50 m short of" the fault: the error in words, and the whole result
// of a round as a line of text.
std::string ExerciseResultText(const ExerciseAttempt& attempt);

// A running exercise.
class Exercise {
 public:
  Exercise(std::vector<ExerciseCandidate> candidates, std::uint64_t seed, int rounds);

  bool Finished() const { return next_ >= order_.size(); }
  int Round() const { return static_cast<int>(next_) + 1; }  // the round to answer, 1-based
  int Rounds() const { return static_cast<int>(order_.size()); }
  std::uint64_t Seed() const { return seed_; }
  // The line of the round to answer (not when Finished).
  const ExerciseCandidate& Current() const { return candidates_[order_[next_]]; }
  // Scores the round to answer with date and moves on to the next.
  ExerciseAttempt Answer(double answerMetres, const std::string& date);
  const std::vector<ExerciseAttempt>& Attempts() const { return attempts_; }

 private:
  std::vector<ExerciseCandidate> candidates_;
  std::uint64_t seed_;
  std::vector<std::size_t> order_;
  std::size_t next_ = 0;
  std::vector<ExerciseAttempt> attempts_;
};

// Limits of an exercise.
constexpr int MAX_EXERCISE_ROUNDS = 100;

// Connects the round's line without naming it: the status line says "Cable: hidden
// (exercise)", and a movie recorded meanwhile keeps the line.
void ConnectExerciseRound(const ExerciseCandidate& candidate);
