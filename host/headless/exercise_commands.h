#pragma once

// The trainer's exercise in scripts: `exercise start SEED ROUNDS FILE.csv` connects the
// first round's line, drawn from the built-in scenarios with its name hidden;
// `exercise answer METRES` scores the round (printed on standard output and appended to
// the CSV file) and connects the next round's line, or none after the last;
// `exercise stop` ends the exercise early and disconnects the line.

#include <string>

#include "host/headless/script.h"

int CheckExerciseStart(const ScriptLine& line, std::string& error);
int RunExerciseStart(ScriptRun& script, const ScriptLine& line, std::string& error);
int CheckExerciseAnswer(const ScriptLine& line, std::string& error);
int RunExerciseAnswer(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunExerciseStop(ScriptRun& script, const ScriptLine& line, std::string& error);
