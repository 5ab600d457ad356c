#pragma once

// A cable scenario: what is connected to the instrument's socket for a demonstration or an
// exercise, with its name, a one-line description in each language, the line (one pair or
// two), where its faults are and the instrument settings that show them best.
//
// A scenario file is TOML:
//
//   name = "wet-section"                      # one word: letters, digits, '-'
//   [description]                             # all five languages
//   en = "..."   ru = "..."   de = "..."   it = "..."   fr = "..."
//   [settings]                                # each optional
//   model = "00E1A"                           # 00E1A, 00E2A, 00E3A, 00ECA
//   mode = "L1"                               # L1, L2, L1&L2, L1-L2, XTALK, ARCING
//   range = 3200                              # m: 16 .. 32000, as the RANGE list
//   pulse = 100                               # ns: 3 .. 6000, as the PULSE list
//   gain = 42                                 # dB: 0 .. 90 in steps of 6
//   velocity = 100.0                          # V/2, m/us
//   [[fault]]                                 # each fault worth finding, nearest first
//   distance = 800.0                          # m from the socket
//   echo = "down"                             # "up" or "down": its echo's sign
//   what = "wet section"                      # (optional) a few words
//   [L1]                                      # the first pair
//   end = "open"                              # open, short or a resistance in ohms
//   chain = [                                 # from the socket to the far end
//     { section = "PE04", length = 800.0 },
//     { wet = "PE04", length = 30.0, factor = 4.0 },
//     { split = "PE05", length = 40.0 },
//     { section = "ideal", impedance = 75.0, velocity_factor = 0.66, length = 10.0 },
//     { tap = "PE04", length = 150.0 },       # bridged tap, its end open
//     { splice = 0.5 },                       # a joint, ohms (0 without a value)
//     { series = 150.0 },                     # a bad joint, ohms
//     { shunt = 5000.0, breakdown = 2500.0 }, # ohms between the wires; arcs from volts
//     { coils = 0.088, spacing = 1830.0 },    # load coils from here on: H, m
//   ]
//   [L2]                                      # (optional) the second pair; else L1's twin
//
// The limits are the line file's (line/line_file.h). A file that is not TOML (by its name
// not ending in .toml) is read as a line file, and becomes a scenario named after the file
// with no settings. A bad file is refused with "FILE:LINE: reason", and nothing is read.

#include <string>
#include <vector>

#include "line/line_model.h"

// The languages of the descriptions, in the instrument's order.
constexpr int SCENARIO_LANGUAGE_COUNT = 5;
extern const char* const SCENARIO_LANGUAGES[SCENARIO_LANGUAGE_COUNT];  // "en", "ru", "de", "it", "fr"

struct ScenarioSettings {
  std::string model;          // empty: any model
  std::string mode;           // empty: none suggested
  int rangeMetres = 0;        // 0: none suggested
  int pulseNanoseconds = 0;   // 0: none suggested
  int gainDb = -1;            // -1: none suggested
  double halfVelocity = 0.0;  // V/2 in m/us; 0: none suggested
};

struct ScenarioFault {
  double metres = 0.0;  // from the socket
  int echo = 0;         // +1: the echo rises, -1: it falls
  std::string what;
};

struct Scenario {
  std::string name;
  std::string descriptions[SCENARIO_LANGUAGE_COUNT];
  LineDescription line;
  bool twoPairs = false;  // the file gives L2
  ScenarioSettings settings;
  std::vector<ScenarioFault> faults;
  std::string text;        // the file's whole text
  bool lineFile = false;   // the text is a line file's, not a scenario file's
};

// 1 and the scenario, or 0 with "FILE:LINE: reason" (or "FILE: reason") in error.
int ParseScenario(const std::string& text, const std::string& fileName, Scenario& scenario,
                  std::string& error);
// A line file's text as a scenario named name.
int ParseLineFileScenario(const std::string& text, const std::string& fileName, const std::string& name,
                          Scenario& scenario, std::string& error);

// Reads the file at path: a scenario file when its name ends in .toml, else a line file.
int ReadScenarioFile(const std::string& path, Scenario& scenario, std::string& error);

// The scenarios built into the program (data/scenarios/), in their order of the menus.
const std::vector<Scenario>& BuiltInScenarios();
// The built-in scenario of that name, or nullptr.
const Scenario* FindBuiltInScenario(const std::string& name);

// The scenario's description in the language at index (SCENARIO_LANGUAGES), English where
// it has none.
const std::string& ScenarioDescription(const Scenario& scenario, int languageIndex);

// Where each element of a pair begins, m from the socket (bridged taps and coils take no
// length of the pair), and the pair's whole length.
std::vector<double> ElementPositions(const PairChain& pair);
double PairLength(const PairChain& pair);
