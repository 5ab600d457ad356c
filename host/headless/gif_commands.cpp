/*
 * Records the headless display as a GIF, either between two script commands or for one whole play
 * of a movie file. DisplayGif hooks the host's present observer, so each present hands the LCD
 * view and the host's time to the recorder, which drops repeated pictures. A script's recording
 * lives in scriptGif until gif stop or the end handler closes it. WriteMovieGif uses a local one
 * and drives the host with an input that ends the run when the movie is over.
 */
#include "host/headless/gif_commands.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "gfx/frame_buffer.h"
#include "host/gif/gif_recorder.h"
#include "host/headless/display_picture.h"
#include "host/movie.h"

namespace {

constexpr std::uint64_t kMoviePollMs = 10;  // the GIF's time step

// One GIF being recorded: every present that changes the LCD view is a frame.
class DisplayGif {
 public:
  int Start(const std::string& path, int scale, std::string& error) {
    if (!recorder_.Start(path, scale, Palette)) {
      error = recorder_.Error();
      return 0;
    }
    // The observer sees only later presents, so the picture already on the display is added by
    // hand as the first frame.
    recorder_.AddFrame(HeadlessLcd(), Now());
    // The observer keeps this object's address, so the object must stay where it is while
    // recording; Stop and Abandon remove the observer before they close the recorder.
    SetHeadlessPresentObserver([this] { recorder_.AddFrame(HeadlessLcd(), Now()); });
    return 1;
  }

  void Abandon() {
    SetHeadlessPresentObserver(nullptr);
    recorder_.Abandon();
  }

  int Stop(std::string& error) {
    SetHeadlessPresentObserver(nullptr);
    if (recorder_.Finish(Now())) return 1;
    error = recorder_.Error();
    return 0;
  }

 private:
  static std::uint32_t Now() { return static_cast<std::uint32_t>(HeadlessNow()); }

  GifRecorder recorder_;
};

std::unique_ptr<DisplayGif> scriptGif;

// Starts the movie once at time 0 and ends the run when its loop is over.
class MovieOnceInput : public HeadlessInput {
 public:
  explicit MovieOnceInput(std::string moviePath) : moviePath_(std::move(moviePath)) {}

  bool NextTime(std::uint64_t& time) override {
    time = next_;
    return true;
  }
  void RunDue() override {
    // Set before the early return below, so the first look at the movie's mode comes 10 ms after
    // its start and then every 10 ms.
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

int CheckGifStart(const ScriptLine& line, std::string& error) {
  int scale = 1;
  // ParseDisplayScale accepts up to 8, more than a GIF may have: 5 passes it and is refused by the
  // second test.
  if (line.args.size() < 2 || (ParseDisplayScale(line.args[1], scale) == 1 && scale <= GIF_MAXIMUM_SCALE)) return 1;
  error = "bad scale '" + line.args[1] + "' (1 to " + std::to_string(GIF_MAXIMUM_SCALE) + " for a GIF)";
  return 0;
}

int RunGifStart(ScriptRun& script, const ScriptLine& line, std::string& error) {
  if (scriptGif != nullptr) {
    error = "a GIF is already being recorded (gif stop ends it)";
    return 0;
  }
  int scale = 1;
  if (line.args.size() >= 2) ParseDisplayScale(line.args[1], scale);
  auto gif = std::make_unique<DisplayGif>();
  if (gif->Start(line.args[0], scale, error) == 0) return 0;
  // Kept only after a successful start, so a failed one does not block the next gif start.
  scriptGif = std::move(gif);
  script.AtEnd(FinishScriptGif);
  return 1;
}

int RunGifStop(ScriptRun&, const ScriptLine&, std::string& error) {
  if (scriptGif == nullptr) {
    error = "no GIF is being recorded (gif start begins one)";
    return 0;
  }
  const int stopped = scriptGif->Stop(error);
  // Dropped even when Stop failed, so the end handler finds nothing left to finish.
  scriptGif.reset();
  return stopped;
}

int FinishScriptGif(bool keep, std::string& error) {
  // Normal after a gif stop, as the handler stays registered.
  if (scriptGif == nullptr) return 1;
  if (!keep) {
    scriptGif->Abandon();  // an older file of the name stays as it was
    scriptGif.reset();
    return 1;
  }
  const int stopped = scriptGif->Stop(error);
  scriptGif.reset();
  return stopped;
}

int WriteMovieGif(const std::string& moviePath, const std::string& gifPath, int scale,
                  const HeadlessSettings& settings, std::string& error) {
  std::error_code missing;
  if (!std::filesystem::is_regular_file(moviePath, missing)) {
    error = "no movie file '" + moviePath + "'";
    return 0;
  }
  if (std::filesystem::file_size(moviePath, missing) < static_cast<std::uintmax_t>(MOVIE_RECORD_SIZE)) {
    error = "the movie holds no key";
    return 0;
  }
  scriptGif.reset();
  // Comes before gif.Start, whose first frame is taken at once and must show the reset host.
  HeadlessReset(settings);
  DisplayGif gif;
  if (gif.Start(gifPath, scale, error) == 0) return 0;
  MovieOnceInput input(moviePath);
  HeadlessRunProgram(input);
  return gif.Stop(error);
}
