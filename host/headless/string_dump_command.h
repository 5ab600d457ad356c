#pragma once

// "dump strings LANG FILE": every text of the string table in one language, one a line,
// `id<TAB>"text"`, in UTF-8 with the escapes of the text files in data/strings (\n \t \v
// \b \r \f \xNN \\ \").

#include <string>

#include "host/headless/script.h"

// The dump of a language index (0 ENGLISH .. 4 FRENCH).
std::string StringTableDump(int languageIndex);

int CheckStringDump(const ScriptLine& line, std::string& error);
int RunStringDump(ScriptRun& script, const ScriptLine& line, std::string& error);
