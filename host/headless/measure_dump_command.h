#pragma once

// The headless script commands of the measurement:
//   dump trace NAME FILE   main, second, min, max or raw: the 1596 samples, one a line
//   dump measure FILE      the measurement state, one name<TAB>value a line

#include <string>

#include "host/headless/script.h"

int CheckDumpTrace(const ScriptLine& line, std::string& error);
int RunDumpTrace(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunDumpMeasure(ScriptRun& script, const ScriptLine& line, std::string& error);

// The dumps as text, for tests; an unknown trace name gives an empty text.
std::string TraceDumpText(const std::string& name);
std::string MeasureDumpText();
