#include "host/headless/video_commands.h"

#include <memory>

#include "gfx/frame_buffer.h"
#include "host/headless/display_picture.h"
#include "host/headless/movie_commands.h"
#include "host/video/video_recorder.h"

namespace {

// One video being recorded: every present that changes the LCD view changes the picture
// that the following frames show.
class DisplayVideo {
 public:
  ~DisplayVideo() { RemoveHeadlessPresentObserver(observer_); }

  int Start(const std::string& path, int scale, int frameRate, std::string& error) {
    if (!recorder_.Start(path, scale, frameRate, Palette)) {
      error = recorder_.Error();
      return 0;
    }
    recorder_.AddFrame(HeadlessLcd(), Now());
    observer_ = AddHeadlessPresentObserver([this] { recorder_.AddFrame(HeadlessLcd(), Now()); });
    return 1;
  }

  int Stop(std::string& error) {
    RemoveHeadlessPresentObserver(observer_);
    if (recorder_.Finish(Now())) return 1;
    error = recorder_.Error();
    return 0;
  }

 private:
  static std::uint32_t Now() { return static_cast<std::uint32_t>(HeadlessNow()); }

  VideoRecorder recorder_;
  int observer_ = 0;
};

std::unique_ptr<DisplayVideo> scriptVideo;

int FinishScriptVideo(bool keep, std::string& error) {
  if (scriptVideo == nullptr) return 1;
  const int stopped = keep ? scriptVideo->Stop(error) : 1;
  scriptVideo.reset();  // an unfinished video is abandoned and leaves nothing
  return stopped;
}

// The frame rate word: 1 to VIDEO_MAXIMUM_FRAME_RATE.
int ParseFrameRate(const std::string& word, int& frameRate) {
  std::uint64_t value = 0;
  if (ParseUnsigned(word, VIDEO_MAXIMUM_FRAME_RATE, value) == 0 || value < VIDEO_MINIMUM_FRAME_RATE) return 0;
  frameRate = static_cast<int>(value);
  return 1;
}

}  // namespace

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
  if (line.args.size() >= 2) ParseDisplayScale(line.args[1], scale);
  if (line.args.size() >= 3) ParseFrameRate(line.args[2], frameRate);
  auto video = std::make_unique<DisplayVideo>();
  if (video->Start(line.args[0], scale, frameRate, error) == 0) return 0;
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
  scriptVideo.reset();
  return stopped;
}

int WriteMovieVideo(const std::string& moviePath, const std::string& videoPath, int scale,
                    int frameRate, const HeadlessSettings& settings, std::string& error) {
  if (CheckMovieFile(moviePath, error) == 0) return 0;
  scriptVideo.reset();
  HeadlessReset(settings);
  DisplayVideo video;
  if (video.Start(videoPath, scale, frameRate, error) == 0) return 0;
  RunMovieOnce(moviePath);
  return video.Stop(error);
}
