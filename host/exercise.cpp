/*
 * Runs a fault-finding exercise: scenarios with a known fault distance become candidates, a seed
 * fixes the order of the rounds, and each answer is scored against the true distance. Exercise
 * holds the candidates, the drawn order and the attempts so far; ConnectExerciseRound puts a
 * candidate's cable on the line. A scored attempt can then be appended to a CSV file or put into
 * words, both with the same number formatting.
 */
#include "host/exercise.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "host/cable_choice.h"
#include "host/line_connection.h"
#include "line/cable_types.h"
#include "line/scenario.h"

namespace {

// splitmix64: the same numbers from a seed on every machine.
class DrawSource {
 public:
  explicit DrawSource(std::uint64_t seed) : state_(seed) {}
  // Unsigned arithmetic wraps at 64 bits by definition, which the mixing relies on; a signed type
  // would not do here.
  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0..n-1; the bias of the remainder is far below anything a trainer could see.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_;
};

// Names the first cable length on pair 1 only; later lengths of another kind are not mentioned,
// and a line without any gives an empty hint.
std::string CableHint(const LineDescription& line) {
  for (const LineElement& element : line.pair1.elements) {
    if (IsCableLength(element)) {
      if (element.cable.kind != CableKind::Ideal) return CableKindName(element.cable.kind);
      return "ideal cable";
    }
  }
  return "";
}

// Fixed-point text with '.' as the decimal mark in every locale.
std::string Fixed(double value, int decimals) {
  // Keeps "nan" and "inf" out of the CSV file and the result text.
  if (!std::isfinite(value)) value = 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s(text);
  // printf's decimal mark is the locale's (a desktop program runs in the user's).
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  // True when only zeros, a point and a minus sign are left: -0.004 with two decimals prints as
  // "-0.00" and becomes "0.00".
  if (s.find_first_not_of("-0.") == std::string::npos) s = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
  return s;
}

// A text field as RFC 4180 writes it; one that begins like a formula is given a leading
// apostrophe, so that a spreadsheet shows it as text.
std::string CsvText(const std::string& text) {
  std::string field = text;
  if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@' ||
                         field[0] == '\t' || field[0] == '\r')) {
    // Goes in before the quoting, so that the apostrophe ends up inside the quotes.
    field.insert(0, 1, '\'');
  }
  // Quotes only where needed, doubling inner quotes: 5" pipe, old becomes "5"" pipe, old".
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::vector<ExerciseCandidate> ExerciseCandidatesFrom(const std::vector<Scenario>& scenarios, char model) {
  std::vector<ExerciseCandidate> candidates;
  for (const Scenario& scenario : scenarios) {
    // Only the first fault counts. The negated comparison also turns away a distance that is not a
    // number, which "<= 0.0" would let through.
    if (scenario.faults.empty() || !(scenario.faults[0].metres > 0.0)) continue;
    const std::string& wanted = scenario.settings.model;
    // Filters on the fourth character of the wanted model: with "00E1A" that is '1'. Model 0 takes
    // every scenario, and a model text of three characters or fewer fits any model.
    if (model != 0 && wanted.size() > 3 && wanted[3] != model) continue;
    ExerciseCandidate candidate;
    candidate.name = scenario.name;
    candidate.description = ScenarioDescription(scenario, 0);
    candidate.line = scenario.line;
    candidate.faultMetres = scenario.faults[0].metres;
    candidate.faultEcho = scenario.faults[0].echo;
    candidate.faultWhat = scenario.faults[0].what;
    candidate.cableHint = CableHint(scenario.line);
    // Points into the caller's vector, which must outlive the candidates and must not be resized
    // meanwhile.
    candidate.scenario = &scenario;
    candidates.push_back(candidate);
  }
  return candidates;
}

// Deals from shuffled decks, so no candidate returns before all the others have had their turn in
// that deck. With 3 candidates and 7 rounds, two whole decks are dealt and one card of a third.
std::vector<std::size_t> DrawExerciseRounds(std::size_t candidates, std::uint64_t seed, int rounds) {
  std::vector<std::size_t> order;
  if (candidates == 0 || rounds <= 0) return order;
  DrawSource source(seed);
  std::vector<std::size_t> deck;
  while (static_cast<int>(order.size()) < rounds) {
    deck.resize(candidates);
    for (std::size_t i = 0; i < candidates; ++i) deck[i] = i;
    // Fisher-Yates.
    for (std::size_t i = candidates - 1; i > 0; --i) std::swap(deck[i], deck[source.Below(i + 1)]);
    // Where two decks meet, the same candidate could come twice in a row; swapping the first two
    // cards prevents it. A single candidate has to repeat.
    if (!order.empty() && candidates > 1 && deck[0] == order.back()) std::swap(deck[0], deck[1]);
    for (std::size_t i = 0; i < candidates && static_cast<int>(order.size()) < rounds; ++i) order.push_back(deck[i]);
  }
  return order;
}

ExerciseAttempt ScoreExerciseAnswer(const ExerciseCandidate& candidate, double answerMetres) {
  ExerciseAttempt attempt;
  attempt.scenario = candidate.name;
  attempt.trueMetres = candidate.faultMetres;
  attempt.answerMetres = answerMetres;
  // Positive means beyond the fault: a fault at 450 m answered with 459 m gives 9 m and 2 %.
  attempt.errorMetres = answerMetres - candidate.faultMetres;
  attempt.errorPercent = candidate.faultMetres > 0.0 ? 100.0 * attempt.errorMetres / candidate.faultMetres : 0.0;
  return attempt;
}

std::string ExerciseCsvHeader() {
  return "date,seed,round,scenario,true distance m,answer m,error m,error %\r\n";
}

std::string ExerciseCsvLine(const ExerciseAttempt& attempt) {
  return CsvText(attempt.date) + "," + std::to_string(attempt.seed) + "," + std::to_string(attempt.round) + "," +
         CsvText(attempt.scenario) + "," + Fixed(attempt.trueMetres, 2) + "," + Fixed(attempt.answerMetres, 2) +
         "," + Fixed(attempt.errorMetres, 2) + "," + Fixed(attempt.errorPercent, 2) + "\r\n";
}

int AppendExerciseAttempt(const std::string& path, const ExerciseAttempt& attempt, std::string& error) {
  bool empty = true;
  {
    // Opened at its end, the file's position is its size. A missing file counts as empty too, so
    // both get the header line first.
    std::ifstream existing(path, std::ios::binary | std::ios::ate);
    if (existing && existing.tellg() > 0) empty = false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) {
    error = path + ": cannot be opened for writing";
    return 0;
  }
  if (empty) out << ExerciseCsvHeader();
  out << ExerciseCsvLine(attempt);
  // Buffered text may fail only when it is really written, so the flush must come before the
  // check.
  out.flush();
  if (!out) {
    error = path + ": cannot be written";
    return 0;
  }
  return 1;
}

std::string ExerciseResultText(const ExerciseAttempt& attempt) {
  std::string where;
  // Half of the last printed digit: a smaller error would read as "0.00 m beyond the fault".
  if (std::abs(attempt.errorMetres) < 0.005) {
    where = "on the fault";
  } else if (attempt.errorMetres > 0.0) {
    where = Fixed(attempt.errorMetres, 2) + " m beyond the fault";
  } else {
    where = Fixed(-attempt.errorMetres, 2) + " m short of the fault";
  }
  return "round " + std::to_string(attempt.round) + ": " + attempt.scenario + ", fault at " +
         Fixed(attempt.trueMetres, 2) + " m, answer " + Fixed(attempt.answerMetres, 2) + " m: " + where + " (" +
         Fixed(attempt.errorPercent, 2) + " %)";
}

// The order is drawn from the size of the member candidates_, so the class must declare
// candidates_ before order_; members are initialised in declaration order.
Exercise::Exercise(std::vector<ExerciseCandidate> candidates, std::uint64_t seed, int rounds)
    : candidates_(std::move(candidates)), seed_(seed), order_(DrawExerciseRounds(candidates_.size(), seed, rounds)) {}

ExerciseAttempt Exercise::Answer(double answerMetres, const std::string& date) {
  ExerciseAttempt attempt = ScoreExerciseAnswer(Current(), answerMetres);
  attempt.date = date;
  attempt.seed = seed_;
  attempt.round = Round();
  attempts_.push_back(attempt);
  // Moves on only after the attempt has taken its candidate and round number.
  ++next_;
  return attempt;
}

void ConnectExerciseRound(const ExerciseCandidate& candidate) {
  if (candidate.scenario != nullptr) {
    ChooseHiddenScenario(*candidate.scenario, "hidden (exercise)");
  } else {
    // A candidate without a scenario has no name to hide, so its line is connected directly,
    // without going through the cable choice.
    ConnectLine(candidate.line);
  }
}
