/*
 * Records the headless display into a video file, either between two script commands or for a
 * whole movie. Each present hands the LCD and the current headless time to the recorder; for a
 * movie with captions a timer also adds a frame whenever the caption changes. A script's recording
 * lives in one static pointer from start to stop, while the movie export uses a local object and
 * first drops any script recording.
 */
#include "host/headless/video_commands.h"

#include <memory>

#include "gfx/frame_buffer.h"
#include "host/headless/display_picture.h"
#include "host/headless/movie_commands.h"
#include "host/movie.h"
#include "host/movie_captions.h"
#include "host/video/caption_band.h"
#include "host/video/video_recorder.h"
#include "params/param_ids.h"
#include "params/param_table.h"

namespace {

// A playing movie's caption, in the instrument's language, burnt into each frame.
void DrawMovieCaption(std::uint8_t* rgb, int width, int height, std::uint32_t, void* context) {
  // context is the address of bandTop_, so the DisplayVideo must outlive the recorder's use of the
  // overlay.
  const int top = *static_cast<const int*>(context);
  const std::string* caption = MovieCaption(static_cast<int>(GetParam(PARAM_LANGUAGE)));
  if (caption != nullptr) DrawCaptionBand(rgb, width, height, top, *caption);
}

// One video being recorded: every present that changes the LCD view changes the picture
// that the following frames show.
class DisplayVideo {
 public:
  // The observer and the timer both call into this object, so they go before its members do, also
  // when Stop was never reached.
  ~DisplayVideo() {
    RemoveHeadlessPresentObserver(observer_);
    HeadlessStopTimer(kCaptionTimer);
  }

  // captions: a band under the display for a movie's captions.
  int Start(const std::string& path, int scale, int frameRate, bool captions, std::string& error) {
    const int band = captions ? CaptionBandRows(SCREEN_HEIGHT * scale) : 0;
    if (!recorder_.Start(path, scale, frameRate, Palette, band)) {
      error = recorder_.Error();
      return 0;
    }
    bandTop_ = SCREEN_HEIGHT * scale;
    if (captions) {
      // Set before the first frame is added, so that no frame is recorded without its overlay.
      recorder_.SetOverlay(DrawMovieCaption, &bandTop_);
      WatchCaption();
    }
    // The observer reports later presents only; the picture already standing has to be added by
    // hand.
    recorder_.AddFrame(HeadlessLcd(), Now());
    observer_ = AddHeadlessPresentObserver([this] { recorder_.AddFrame(HeadlessLcd(), Now()); });
    return 1;
  }

  int Stop(std::string& error) {
    // Both sources of frames are silenced first, so none can arrive once the recorder is
    // finishing.
    RemoveHeadlessPresentObserver(observer_);
    HeadlessStopTimer(kCaptionTimer);
    if (recorder_.Finish(Now())) return 1;
    error = recorder_.Error();
    return 0;
  }

 private:
  static std::uint32_t Now() { return static_cast<std::uint32_t>(HeadlessNow()); }

  // A caption that comes or goes changes the picture though the display stays: looked at
  // on every tick of the movie.
  void WatchCaption() {
    const std::string* caption = MovieCaption(static_cast<int>(GetParam(PARAM_LANGUAGE)));
    const std::string shown = caption != nullptr ? *caption : std::string();
    // No caption counts as an empty one. The LCD handed over is the same as before; the overlay is
    // what differs.
    if (shown != caption_) {
      caption_ = shown;
      recorder_.AddFrame(HeadlessLcd(), Now());
    }
    // Each look arms the next, until Stop or the destructor stops the timer.
    HeadlessStartTimer(kCaptionTimer, kCaptionWatchMs, [this] { WatchCaption(); });
  }

  static constexpr int kCaptionTimer = 1000;  // apart from the panel's button timers
  // The same as TICK_TIMER_MS, the step in which a movie's captions are timed.
  static constexpr std::uint32_t kCaptionWatchMs = 50;

  std::string caption_;
  VideoRecorder recorder_;
  int observer_ = 0;
  int bandTop_ = 0;
};

// Null when no script video is being recorded.
std::unique_ptr<DisplayVideo> scriptVideo;

// Runs at the script's end. After a "video stop" the pointer is null and there is nothing to do;
// without keep, the recorder is destroyed unfinished.
int FinishScriptVideo(bool keep, std::string& error) {
  if (scriptVideo == nullptr) return 1;
  const int stopped = keep ? scriptVideo->Stop(error) : 1;
  scriptVideo.reset();  // an unfinished video is abandoned and leaves nothing
  return stopped;
}

// The frame rate word: 1 to VIDEO_MAXIMUM_FRAME_RATE.
int ParseFrameRate(const std::string& word, int& frameRate) {
  std::uint64_t value = 0;
  // The lower bound refuses 0. On failure frameRate keeps the caller's default.
  if (ParseUnsigned(word, VIDEO_MAXIMUM_FRAME_RATE, value) == 0 || value < VIDEO_MINIMUM_FRAME_RATE) return 0;
  frameRate = static_cast<int>(value);
  return 1;
}

}  // namespace

// Only checks the words and starts nothing. The line must hold at least the file name, since
// args[0] is read without a test.
int CheckVideoStart(const ScriptLine& line, std::string& error) {
  if (!IsVideoPath(line.args[0])) {
    error = "a video file ends in .webm or .mp4";
    return 0;
  }
  int scale = 1;
  if (line.args.size() >= 2 && (ParseDisplayScale(line.args[1], scale) == 0 || scale > VIDEO_MAXIMUM_SCALE)) {
    error = "bad scale '" + line.args[1] + "' (1 to " + std::to_string(VIDEO_MAXIMUM_SCALE) + " for a video)";
    return 0;
  }
  int frameRate = VIDEO_DEFAULT_FRAME_RATE;
  if (line.args.size() >= 3 && ParseFrameRate(line.args[2], frameRate) == 0) {
    error = "bad frame rate '" + line.args[2] + "' (1 to " + std::to_string(VIDEO_MAXIMUM_FRAME_RATE) + ")";
    return 0;
  }
  return 1;
}

int RunVideoStart(ScriptRun& script, const ScriptLine& line, std::string& error) {
  if (scriptVideo != nullptr) {
    error = "a video is already being recorded (video stop ends it)";
    return 0;
  }
  int scale = 1;
  int frameRate = VIDEO_DEFAULT_FRAME_RATE;
  // The results are not looked at: the line must already have passed CheckVideoStart, which parses
  // the same words.
  if (line.args.size() >= 2) ParseDisplayScale(line.args[1], scale);
  if (line.args.size() >= 3) ParseFrameRate(line.args[2], frameRate);
  auto video = std::make_unique<DisplayVideo>();
  // Held locally until it has started, so a failed start leaves no recording behind and another
  // may follow.
  if (video->Start(line.args[0], scale, frameRate, false, error) == 0) return 0;
  scriptVideo = std::move(video);
  script.AtEnd(FinishScriptVideo);
  return 1;
}

int RunVideoStop(ScriptRun&, const ScriptLine&, std::string& error) {
  if (scriptVideo == nullptr) {
    error = "no video is being recorded (video start begins one)";
    return 0;
  }
  const int stopped = scriptVideo->Stop(error);
  // Dropped even when Stop failed, so a new video can be started.
  scriptVideo.reset();
  return stopped;
}

int WriteMovieVideo(const std::string& moviePath, const std::string& videoPath, int scale,
                    int frameRate, const HeadlessSettings& settings, std::string& error) {
  if (CheckMovieFile(moviePath, error) == 0) return 0;
  // Its observer and timer must not reach over the reset into the new run.
  scriptVideo.reset();
  HeadlessReset(settings);
  // A movie with captions gets a band for them under the display.
  CaptionTrack captions;
  std::string captionsError;
  // Captions that cannot be read cost only the band; the export goes on without them.
  const bool captioned = ReadMovieCaptions(moviePath, captions, captionsError) == 1;
  DisplayVideo video;
  if (video.Start(videoPath, scale, frameRate, captioned, error) == 0) return 0;
  RunMovieOnce(moviePath);
  return video.Stop(error);
}
