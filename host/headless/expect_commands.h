#pragma once

// Checks in a script, so that a trainer's script or movie becomes a test: "expect text",
// "expect shot", "expect param". A failed check ends the run with status 1 and a message
// naming the line, what was expected and what is there (2 stays for a bad script).

#include <string>

#include "host/headless/script.h"

int CheckExpectText(const ScriptLine& line, std::string& error);
int RunExpectText(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunExpectShot(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunExpectParam(ScriptRun& script, const ScriptLine& line, std::string& error);
