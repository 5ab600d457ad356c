/*
 * Lets script lines record, caption and play movies, and lets an export run the program with one
 * movie as its only input. The shared state is the movie mode in host/movie.h: the functions that
 * run a line test it before they act and read it again to learn whether a start worked. A
 * recording started by a script leaves a finisher with the ScriptRun, which settles it when the
 * run ends.
 */
#include "host/headless/movie_commands.h"

#include <filesystem>
#include <system_error>

#include "host/movie.h"

namespace {

constexpr std::uint64_t kMoviePollMs = 10;  // how often the end of the loop is looked for

// Starts the movie once at time 0 and ends the run when its loop is over.
class MovieOnceInput : public HeadlessInput {
 public:
  explicit MovieOnceInput(std::string moviePath) : moviePath_(std::move(moviePath)) {}

  // There is always a next time, so the run ends only through HeadlessEndRun in RunDue.
  bool NextTime(std::uint64_t& time) override {
    time = next_;
    return true;
  }
  void RunDue() override {
    // Set before anything else, so that the first call, which starts the movie, also plans the
    // first look at the mode: started at 0, looked at from 10 ms on.
    next_ = HeadlessNow() + kMoviePollMs;
    if (!started_) {
      started_ = true;
      MoviePlayFileOnce(moviePath_);
      return;
    }
    if (MovieMode() == MOVIE_IDLE) HeadlessEndRun(0);
  }

 private:
  std::string moviePath_;
  std::uint64_t next_ = 0;
  bool started_ = false;
};

}  // namespace

int CheckMovieFile(const std::string& path, std::string& error) {
  // Taking the error code keeps the filesystem calls from throwing.
  std::error_code missing;
  if (!std::filesystem::is_regular_file(path, missing)) {
    error = "no movie file '" + path + "'";
    return 0;
  }
  if (std::filesystem::file_size(path, missing) < static_cast<std::uintmax_t>(MOVIE_RECORD_SIZE)) {
    error = "the movie holds no key";
    return 0;
  }
  return 1;
}

void RunMovieOnce(const std::string& path) {
  MovieOnceInput input(path);
  HeadlessRunProgram(input);
}

namespace {

// "caption [for SECONDS] LANG "TEXT" [LANG "TEXT" ...]" read as a caption file's block.
int CaptionOfLine(const ScriptLine& line, Caption& caption, std::string& error) {
  std::size_t at = 0;
  // The key number 1 only satisfies the caption parser; RunCaption puts the real one in. The words
  // for 3 en "Hi" become the lines: at 1 for 3, then en "Hi". The quotes are still there because
  // ParseScript keeps them for this command.
  std::string block = "at 1";
  if (!line.args.empty() && line.args[0] == "for") {
    if (line.args.size() < 2) {
      error = "caption for wants seconds";
      return 0;
    }
    block += " for " + line.args[1];
    at = 2;
  }
  block += "\n";
  for (; at < line.args.size(); at += 2) {
    if (at + 1 >= line.args.size()) {
      error = "caption wants a language and a quoted text, in pairs";
      return 0;
    }
    block += line.args[at] + " " + line.args[at + 1] + "\n";
  }
  CaptionTrack track;
  std::string reason;
  if (ParseCaptions(block, "caption", track, reason) == 0 || track.captions.size() != 1) {
    error = reason.substr(reason.find(": ") + 2);
    return 0;
  }
  caption = track.captions[0];
  return 1;
}

}  // namespace

int CheckCaption(const ScriptLine& line, std::string& error) {
  Caption caption;
  return CaptionOfLine(line, caption, error);
}

int RunCaption(ScriptRun&, const ScriptLine& line, std::string& error) {
  if (MovieMode() != MOVIE_RECORDING) {
    error = "a caption goes into a movie being recorded (record FILE first)";
    return 0;
  }
  Caption caption;
  if (CaptionOfLine(line, caption, error) == 0) return 0;
  // The caption belongs to the key that comes next: with 4 keys recorded it starts at key 5.
  caption.fromKey = MovieKeysRecorded() + 1;
  MovieAddCaption(caption);
  return 1;
}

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
  // A script may have stopped the recording itself; then only a failure is left to report.
  if (MovieMode() == MOVIE_RECORDING) MovieRecord();
  if (MovieRecordingFailure().empty()) return 1;
  error = MovieRecordingFailure();
  return 0;
}

}  // namespace

int RunRecord(ScriptRun& script, const ScriptLine& line, std::string& error) {
  const bool stop = line.args[0] == "stop";
  // Asked first, because a recording that broke off is no longer running and the next test would
  // hide the reason behind "no movie is being recorded".
  if (stop && MovieMode() != MOVIE_RECORDING && !MovieRecordingFailure().empty()) {
    error = MovieRecordingFailure();  // the recording stopped at a failed write
    return 0;
  }
  // Stop needs a running recording and a file name needs none, so the two sides must agree.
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
    // The finisher stays registered after a later "record stop" and then finds nothing left to
    // stop.
    script.AtEnd(FinishScriptRecording);
    return 1;
  }
  error = MovieRecordingFailure().empty() ? "cannot write '" + line.args[0] + "'" : MovieRecordingFailure();
  return 0;
}

int RunPlay(ScriptRun&, const ScriptLine& line, std::string& error) {
  // The file is looked at when the line runs, so it may be one that an earlier line of the same
  // script recorded.
  if (CheckMovieFile(line.args[0], error) == 0) return 0;
  if (MovieMode() != MOVIE_IDLE) {
    error = "a movie is already being recorded or played";
    return 0;
  }
  MoviePlayFileOnce(line.args[0]);
  if (MovieMode() == MOVIE_PLAYING) return 1;
  error = "the movie holds no key";
  return 0;
}
