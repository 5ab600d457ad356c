#pragma once

// Movies from scripts: "record FILE" ... "record stop" writes the script's key events as a
// movie file in the instrument's format (from power-on, as the desktop program records),
// "play FILE" plays a movie file's loop once while the script goes on.

#include <string>

#include "host/headless/script.h"

int CheckRecord(const ScriptLine& line, std::string& error);
int RunRecord(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunPlay(ScriptRun& script, const ScriptLine& line, std::string& error);
