#pragma once

// The trainer's exercise in scripts: `exercise start SEED ROUNDS FILE.csv` connects the
// first round's line, drawn from the built-in scenarios with its name hidden;
// `exercise answer METRES` scores the round (printed on standard output and appended to
// the CSV file) and connects the next round's line; after the last, and on
// `exercise stop`, the cable chosen before is connected again.

#include <string>

#include "host/headless/script.h"

int CheckExerciseStart(const ScriptLine& line, std::string& error);
int RunExerciseStart(ScriptRun& script, const ScriptLine& line, std::string& error);
int CheckExerciseAnswer(const ScriptLine& line, std::string& error);
int RunExerciseAnswer(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunExerciseStop(ScriptRun& script, const ScriptLine& line, std::string& error);
