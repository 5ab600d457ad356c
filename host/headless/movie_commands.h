#pragma once

// Movies from scripts: "record FILE" ... "record stop" writes the script's key events as a
// movie file in the instrument's format (from power-on, as the desktop program records),
// "play FILE" plays a movie file's loop once while the script goes on.

#include <string>

#include "host/headless/script.h"

int CheckRecord(const ScriptLine& line, std::string& error);
int RunRecord(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunPlay(ScriptRun& script, const ScriptLine& line, std::string& error);
// "caption [for SECONDS] LANG "TEXT" ...": while recording, a caption shown from the next
// key on, until the next caption (or for SECONDS), kept beside the movie.
int CheckCaption(const ScriptLine& line, std::string& error);
int RunCaption(ScriptRun& script, const ScriptLine& line, std::string& error);

// For the exports of a whole movie (--movie FILE --gif or --video): whether path is a movie
// file (1, or 0 with a message), and the program run from where it stands with the movie's
// loop played once from power-off as its only input, until the loop is over.
int CheckMovieFile(const std::string& path, std::string& error);
void RunMovieOnce(const std::string& path);
