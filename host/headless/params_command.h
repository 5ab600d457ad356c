#pragma once

// The headless script command `dump params FILE`: one line per parameter table record,
// tab-separated: index, id, English name, type code, access code, value (decimal; signed
// for fixed-point numbers) and the value with its unit as a page draws it (UTF-8).

#include <string>

#include "host/headless/script.h"

int RunDumpParams(ScriptRun& script, const ScriptLine& line, std::string& error);
// The dump as text, for tests.
std::string ParamDumpText();
