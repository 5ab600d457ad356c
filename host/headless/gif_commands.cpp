#include "host/headless/gif_commands.h"

#include <memory>

#include "gfx/frame_buffer.h"
#include "host/gif/gif_recorder.h"
#include "host/headless/display_picture.h"
#include "host/headless/movie_commands.h"

namespace {

// One GIF being recorded: every present that changes the LCD view is a frame.
class DisplayGif {
 public:
  int Start(const std::string& path, int scale, std::string& error) {
    if (!recorder_.Start(path, scale, Palette)) {
      error = recorder_.Error();
      return 0;
    }
    recorder_.AddFrame(HeadlessLcd(), Now());
    observer_ = AddHeadlessPresentObserver([this] { recorder_.AddFrame(HeadlessLcd(), Now()); });
    return 1;
  }

  ~DisplayGif() { RemoveHeadlessPresentObserver(observer_); }

  void Abandon() {
    RemoveHeadlessPresentObserver(observer_);
    recorder_.Abandon();
  }

  int Stop(std::string& error) {
    RemoveHeadlessPresentObserver(observer_);
    if (recorder_.Finish(Now())) return 1;
    error = recorder_.Error();
    return 0;
  }

 private:
  static std::uint32_t Now() { return static_cast<std::uint32_t>(HeadlessNow()); }

  GifRecorder recorder_;
  int observer_ = 0;
};

std::unique_ptr<DisplayGif> scriptGif;

}  // namespace

int CheckGifStart(const ScriptLine& line, std::string& error) {
  int scale = 1;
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
  scriptGif.reset();
  return stopped;
}

int FinishScriptGif(bool keep, std::string& error) {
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
  if (CheckMovieFile(moviePath, error) == 0) return 0;
  scriptGif.reset();
  HeadlessReset(settings);
  DisplayGif gif;
  if (gif.Start(gifPath, scale, error) == 0) return 0;
  RunMovieOnce(moviePath);
  return gif.Stop(error);
}
