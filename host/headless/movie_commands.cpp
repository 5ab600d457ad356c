/*
 * Starts and stops movie recording and starts playback for script lines, using the movie module's
 * mode to decide whether a command is allowed and whether it worked.
 */
#include "host/headless/movie_commands.h"

#include <filesystem>
#include <system_error>

#include "host/movie.h"

int CheckRecord(const ScriptLine& line, std::string& error) {
  if (!line.args[0].empty()) return 1;
  error = "record wants a movie file, or stop";
  return 0;
}

int RunRecord(ScriptRun&, const ScriptLine& line, std::string& error) {
  // The word stop is reserved: a file of that name has to be written as "./stop".
  const bool stop = line.args[0] == "stop";
  if (stop != (MovieMode() == MOVIE_RECORDING)) {
    error = stop ? "no movie is being recorded" : "a movie is already being recorded or played";
    return 0;
  }
  if (stop) {
    MovieRecord();
    return 1;
  }
  MovieRecordFile(line.args[0]);
  // The mode is the only sign of success read here: if recording did not begin, the file counts as
  // unwritable.
  if (MovieMode() == MOVIE_RECORDING) return 1;
  error = "cannot write '" + line.args[0] + "'";
  return 0;
}

int RunPlay(ScriptRun&, const ScriptLine& line, std::string& error) {
  std::error_code missing;
  // With the error_code argument a failed lookup gives false instead of throwing.
  if (!std::filesystem::is_regular_file(line.args[0], missing)) {
    error = "no movie file '" + line.args[0] + "'";
    return 0;
  }
  if (MovieMode() != MOVIE_IDLE) {
    error = "a movie is already being recorded or played";
    return 0;
  }
  MoviePlayFileOnce(line.args[0]);
  return 1;
}
