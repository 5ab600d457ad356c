#pragma once

// The headless script command `page ID LANG FILE.png`: one help or warning page drawn into
// the frame buffer as the help screens show it, in the given language, and written as a
// picture. The drawn texts stay in the text record, so a `text FILE` after it lists them.

#include <string>

#include "host/headless/script.h"

int CheckPage(const ScriptLine& line, std::string& error);
int RunPage(ScriptRun& script, const ScriptLine& line, std::string& error);
