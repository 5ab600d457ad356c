#pragma once

// The cable the user has chosen to connect, the same in every host: the recorded waveform
// (no line connected), a built-in scenario (line/scenario.h) or a scenario file. The menus
// of the hosts list CableChoices(); choosing a broken file keeps the cable connected before
// and says what is wrong with the file.

#include <string>
#include <vector>

#include "line/scenario.h"

// What a menu lists: "Recorded cable (built in)" first (an empty name), then the built-in
// scenarios in their order.
struct CableChoice {
  std::string name;         // the scenario's name; empty for the recorded cable
  std::string label;        // as a menu shows it
  const Scenario* scenario;  // nullptr for the recorded cable
};
std::vector<CableChoice> CableChoices(int languageIndex = 0);
extern const char* const RECORDED_CABLE_LABEL;  // "Recorded cable (built in)"

// Connects: "" or "none" the recorded cable, a built-in scenario's name, or else the
// scenario (.toml) or line file at that path. 1, or 0 with "FILE:LINE: reason" in error and
// the cable before still connected.
int ChooseCable(const std::string& nameOrFile, std::string& error);
void ChooseScenario(const Scenario& scenario, const std::string& file = "");
void ChooseRecordedCable();
// Connects a built-in scenario without naming it (an exercise's round): the status says
// "Cable: " and the label, no menu marks it, and a movie recorded meanwhile keeps it.
void ChooseHiddenScenario(const Scenario& scenario, const std::string& label);
bool ChosenCableHidden();

// The scenario connected, or nullptr for the recorded cable.
const Scenario* ChosenScenario();
// What ChooseCable takes again to choose it once more (for the settings kept between runs):
// "" for the recorded cable and a hidden one, the built-in name, or the file's path.
std::string ChosenCable();
// For a status line: "Recorded cable (built in)", "Cable: NAME" or "Cable: NAME (FILE)".
std::string ChosenCableStatus();
// Called after every change of the chosen cable, whoever made it (a menu, the command line,
// a movie connecting the cable it was recorded on and giving the user's back): the desktop
// window's status line. One observer; nullptr removes it.
void SetCableObserver(void (*observer)());

// The movie start state's cable hooks (host/movie_start_state.h): a built-in scenario is
// kept by its name, a file by its whole text, so that the movie needs no file elsewhere.
void RegisterCableMovieHooks();
std::string DescribeChosenCable();
int ConnectDescribedCable(const std::string& description, std::string& error);
