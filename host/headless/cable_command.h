#pragma once

// The script command that connects the line under test: `cable FILE` plugs in the line
// the file describes (see line/line_file.h), `cable none` unplugs it.

#include <string>

#include "host/headless/script.h"

int CheckCable(const ScriptLine& line, std::string& error);
int RunCable(ScriptRun& script, const ScriptLine& line, std::string& error);
