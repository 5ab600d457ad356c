#pragma once

// The display recorded as an animated GIF: the script commands "gif start FILE.gif [SCALE]"
// and "gif stop", and the export of a whole movie (--movie FILE --gif OUT.gif).

#include <string>

#include "host/headless/headless_host.h"
#include "host/headless/script.h"

int CheckGifStart(const ScriptLine& line, std::string& error);
int RunGifStart(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunGifStop(ScriptRun& script, const ScriptLine& line, std::string& error);

// A GIF the script left running ends with the script: kept when the script ran to its
// end, else dropped. Returns 1, or 0 with a message.
int FinishScriptGif(bool keep, std::string& error);

// Plays the movie file's loop once from power-off on the virtual clock and writes it as
// a GIF. Returns 1, or 0 with a message in error.
int WriteMovieGif(const std::string& moviePath, const std::string& gifPath, int scale,
                  const HeadlessSettings& settings, std::string& error);
