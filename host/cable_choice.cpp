/*
 * Keeps the program's single record of the connected cable and changes it together with the line.
 * Every way of choosing ends in one of three setters, which fill chosen, connect or disconnect the
 * line and only then tell the observer. A file or a movie's description is parsed before any of
 * that, so a failed parse leaves the record and the line as they were. The status, the saved
 * setting and the movie text are derived from chosen whenever they are asked for.
 */
#include "host/cable_choice.h"

#include <memory>

#include "host/line_connection.h"
#include "host/movie_start_state.h"

const char* const RECORDED_CABLE_LABEL = "Recorded cable (built in)";

namespace {

// A line file's text kept in a movie's state starts with this line, which a scenario file
// (TOML) cannot begin with as a whole.
constexpr const char* LINE_FILE_MARK = "#!velkaro line file\n";

struct Chosen {
  std::shared_ptr<const Scenario> scenario;  // null: the recorded cable
  bool builtIn = false;
  std::string file;
  std::string hiddenAs;  // not empty: connected without its name (ChooseHiddenScenario)
};
Chosen chosen;
void (*cableObserver)() = nullptr;

// Comes last in each setter, so that an observer asking for ChosenCableStatus() already reads the
// new cable.
void NoteCableChanged() {
  if (cableObserver != nullptr) cableObserver();
}

}  // namespace

void SetCableObserver(void (*observer)()) { cableObserver = observer; }

std::vector<CableChoice> CableChoices(int languageIndex) {
  std::vector<CableChoice> choices{{"", RECORDED_CABLE_LABEL, nullptr}};
  for (const Scenario& s : BuiltInScenarios()) choices.push_back({s.name, ScenarioDescription(s, languageIndex), &s});
  return choices;
}

void ChooseScenario(const Scenario& scenario, const std::string& file) {
  const Scenario* builtIn = file.empty() ? FindBuiltInScenario(scenario.name) : nullptr;
  // A scenario read back from a movie may bear a built-in name with another text. It counts as
  // built in only when the texts agree too; otherwise DescribeChosenCable() would write the name
  // alone and lose the text.
  chosen.builtIn = builtIn != nullptr && builtIn->text == scenario.text;
  chosen.scenario = std::make_shared<const Scenario>(scenario);
  chosen.file = file;
  chosen.hiddenAs.clear();
  ConnectLine(scenario.line);
  NoteCableChanged();
}

void ChooseHiddenScenario(const Scenario& scenario, const std::string& label) {
  chosen = Chosen{};
  chosen.scenario = std::make_shared<const Scenario>(scenario);
  chosen.builtIn = FindBuiltInScenario(scenario.name) != nullptr;
  // The label must not be empty: this text is also the flag that ChosenCableHidden() tests.
  chosen.hiddenAs = label;
  ConnectLine(scenario.line);
  NoteCableChanged();
}

void ChooseRecordedCable() {
  chosen = Chosen{};
  DisconnectLine();
  NoteCableChanged();
}

int ChooseCable(const std::string& nameOrFile, std::string& error) {
  if (nameOrFile.empty() || nameOrFile == "none") {
    ChooseRecordedCable();
    return 1;
  }
  if (const Scenario* builtIn = FindBuiltInScenario(nameOrFile)) {
    ChooseScenario(*builtIn);
    return 1;
  }
  Scenario scenario;
  if (ReadScenarioFile(nameOrFile, scenario, error) == 0) return 0;
  ChooseScenario(scenario, nameOrFile);
  return 1;
}

const Scenario* ChosenScenario() { return chosen.scenario.get(); }

bool ChosenCableHidden() { return !chosen.hiddenAs.empty(); }

std::string ChosenCable() {
  if (chosen.scenario == nullptr || !chosen.hiddenAs.empty()) return "";
  return chosen.builtIn ? chosen.scenario->name : chosen.file;
}

std::string ChosenCableStatus() {
  if (chosen.scenario == nullptr) return RECORDED_CABLE_LABEL;
  if (!chosen.hiddenAs.empty()) return "Cable: " + chosen.hiddenAs;
  std::string status = "Cable: " + chosen.scenario->name;
  if (!chosen.builtIn && !chosen.file.empty()) status += " (" + chosen.file + ")";
  return status;
}

std::string DescribeChosenCable() {
  if (chosen.scenario == nullptr) return "";
  if (chosen.builtIn) return chosen.scenario->name;
  return chosen.scenario->lineFile ? LINE_FILE_MARK + chosen.scenario->text : chosen.scenario->text;
}

int ConnectDescribedCable(const std::string& description, std::string& error) {
  if (description.empty()) {
    ChooseRecordedCable();
    return 1;
  }
  if (const Scenario* builtIn = FindBuiltInScenario(description)) {
    ChooseScenario(*builtIn);
    return 1;
  }
  Scenario scenario;
  const std::string mark = LINE_FILE_MARK;
  // rfind from position 0 is a prefix test. Only a description that opens with the mark goes to
  // the line file reader, with the mark cut off again; the rest is read as a scenario.
  const int ok = description.rfind(mark, 0) == 0
                     ? ParseLineFileScenario(description.substr(mark.size()), "movie's cable", "movie-cable", scenario,
                                             error)
                     : ParseScenario(description, "movie's cable", scenario, error);
  if (ok == 0) return 0;
  ChooseScenario(scenario);
  return 1;
}

void RegisterCableMovieHooks() { SetMovieCableHooks(DescribeChosenCable, ConnectDescribedCable); }
