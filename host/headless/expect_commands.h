#pragma once

// Checks in a script, so that a trainer's script or movie becomes a test: "expect text",
// "expect shot", "expect param", "expect readout". A failed check ends the run with status 1 and a message
// naming the line, what was expected and what is there (2 stays for a bad script).

#include <string>

#include "host/headless/script.h"

int CheckExpectText(const ScriptLine& line, std::string& error);
int RunExpectText(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunExpectShot(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunExpectParam(ScriptRun& script, const ScriptLine& line, std::string& error);
// "expect readout cursor|marker|cur-mar METRES": the distance the read-out shows, without
// its unit (so one check holds in every language).
int CheckExpectReadout(const ScriptLine& line, std::string& error);
int RunExpectReadout(ScriptRun& script, const ScriptLine& line, std::string& error);
