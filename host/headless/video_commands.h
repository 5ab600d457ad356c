#pragma once

// The display recorded as a video (WebM with VP9, or MP4 with H.264, by the file's ending):
// the script commands "video start FILE [SCALE [FPS]]" and "video stop", and the export of
// a whole movie (--movie FILE --video OUT.webm|OUT.mp4 [--scale N] [--fps N]).

#include <string>

#include "host/headless/headless_host.h"
#include "host/headless/script.h"

int CheckVideoStart(const ScriptLine& line, std::string& error);
int RunVideoStart(ScriptRun& script, const ScriptLine& line, std::string& error);
int RunVideoStop(ScriptRun& script, const ScriptLine& line, std::string& error);

// Plays the movie file's loop once from power-off on the virtual clock and writes it as a
// video. Returns 1, or 0 with a message in error.
int WriteMovieVideo(const std::string& moviePath, const std::string& videoPath, int scale,
                    int frameRate, const HeadlessSettings& settings, std::string& error);
