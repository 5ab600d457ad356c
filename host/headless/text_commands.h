#pragma once

// Script commands about text: the text dump of the screen, the glyph sheet and the width
// dump of the font.

#include <string>

#include "host/headless/script.h"

// "text FILE": the text runs now on the screen, one a line.
int RunTextDump(ScriptRun& script, const ScriptLine& line, std::string& error);

// "glyphs LANG FILE.png": every glyph of a language in a 16 x 16 grid, enlarged three times.
int CheckGlyphSheet(const ScriptLine& line, std::string& error);
int RunGlyphSheet(ScriptRun& script, const ScriptLine& line, std::string& error);

// "dump font LANG FILE": "code<TAB>width" for codes 0..255 in that language.
int CheckFontDump(const ScriptLine& line, std::string& error);
int RunFontDump(ScriptRun& script, const ScriptLine& line, std::string& error);
