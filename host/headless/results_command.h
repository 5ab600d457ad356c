#pragma once

// The headless script command `dump results FILE`: one line per result directory entry in
// use, tab-separated: index, state (SAVED, WRITING, AUTOSAVED or the number of an unknown
// state), start and end word, RESULT NAME and the English text of MODE, both read from the
// result's first parameter record ("" when it holds none). Nothing in the instrument changes.

#include <string>

#include "host/headless/script.h"

int RunDumpResults(ScriptRun& script, const ScriptLine& line, std::string& error);
// The dump as text, for tests.
std::string ResultDumpText();
