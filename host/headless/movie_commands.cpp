#include "host/headless/movie_commands.h"

#include <filesystem>
#include <system_error>

#include "host/movie.h"

int CheckRecord(const ScriptLine& line, std::string& error) {
  if (!line.args[0].empty()) return 1;
  error = "record wants a movie file, or stop";
  return 0;
}

namespace {

// A recording the script leaves running is put in place when the script ran to its end,
// else dropped.
int FinishScriptRecording(bool keep, std::string& error) {
  if (!keep) {
    MovieAbandonRecording();
    return 1;
  }
  if (MovieMode() == MOVIE_RECORDING) MovieRecord();
  if (MovieRecordingFailure().empty()) return 1;
  error = MovieRecordingFailure();
  return 0;
}

}  // namespace

int RunRecord(ScriptRun& script, const ScriptLine& line, std::string& error) {
  const bool stop = line.args[0] == "stop";
  if (stop && MovieMode() != MOVIE_RECORDING && !MovieRecordingFailure().empty()) {
    error = MovieRecordingFailure();  // the recording stopped at a failed write
    return 0;
  }
  if (stop != (MovieMode() == MOVIE_RECORDING)) {
    error = stop ? "no movie is being recorded" : "a movie is already being recorded or played";
    return 0;
  }
  if (stop) {
    MovieRecord();
    error = MovieRecordingFailure();
    return error.empty() ? 1 : 0;
  }
  MovieRecordFile(line.args[0]);
  if (MovieMode() == MOVIE_RECORDING) {
    script.AtEnd(FinishScriptRecording);
    return 1;
  }
  error = MovieRecordingFailure().empty() ? "cannot write '" + line.args[0] + "'" : MovieRecordingFailure();
  return 0;
}

int RunPlay(ScriptRun&, const ScriptLine& line, std::string& error) {
  std::error_code missing;
  if (!std::filesystem::is_regular_file(line.args[0], missing)) {
    error = "no movie file '" + line.args[0] + "'";
    return 0;
  }
  if (MovieMode() != MOVIE_IDLE) {
    error = "a movie is already being recorded or played";
    return 0;
  }
  MoviePlayFileOnce(line.args[0]);
  if (MovieMode() == MOVIE_PLAYING) return 1;
  error = "the movie holds no key";
  return 0;
}
