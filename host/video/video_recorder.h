#pragma once

// A video of the display: the pictures it shows, sampled at a constant frame rate, scaled by
// a whole factor (nearest neighbour) and encoded with FFmpeg's libraries, as WebM (VP9) or
// MP4 (H.264) by the file's ending. The file is written beside its final name and renamed
// over it only when complete, so an abandoned or failed recording leaves nothing behind
// and an older video of that name survives. Used like the GIF recorder by every back end
// that records the display.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"

constexpr int VIDEO_MAXIMUM_SCALE = 4;
constexpr int VIDEO_MINIMUM_FRAME_RATE = 1;
constexpr int VIDEO_MAXIMUM_FRAME_RATE = 60;
constexpr int VIDEO_DEFAULT_FRAME_RATE = 20;  // the instrument's 50 ms tick

// True for a path that ends in ".webm" or ".mp4".
inline bool IsVideoPath(const std::string& path) {
  return path.ends_with(".webm") || path.ends_with(".mp4");
}

// A picture laid over the display's (the captions of a demonstration), drawn whenever the
// picture changes (AddFrame): given its RGB24 pixels (width x height x 3) and the time since
// the video began, it may draw into them. A change of the overlay alone is an AddFrame of
// the same display picture.
using VideoOverlay = void (*)(std::uint8_t* rgb, int width, int height, std::uint32_t timeMs,
                              void* context);

// Its work is virtual so that the desktop program, which loads the recorder with its media
// module, calls it without linking it.
class VideoRecorder {
 public:
  VideoRecorder();
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;
  virtual ~VideoRecorder();  // an unfinished recording is abandoned: nothing is left behind

  // Opens the recording for path (".webm" or ".mp4"), scale 1..VIDEO_MAXIMUM_SCALE,
  // frameRate VIDEO_MINIMUM_FRAME_RATE..VIDEO_MAXIMUM_FRAME_RATE, with the display's 16
  // colours; bandRows black rows under the display for the overlay (a caption band), made
  // even. Returns false with Error() set.
  virtual bool Start(const std::string& path, int scale, int frameRate, const PaletteColour* palette,
             int bandRows = 0);
  // The display as it is from timeMs on (milliseconds on any clock that does not go
  // back, the first call's time being the video's start): 320 x 240 colour indices 0..15,
  // or nullptr for the off page (black), with the overlay drawn over it now. Returns false
  // when encoding or writing fails; the recording is then abandoned and Error() says why.
  virtual bool AddFrame(const std::uint8_t* indices, std::uint32_t timeMs);
  // Encodes the last picture until timeMs (at least one frame), completes the file and
  // renames it to its final name.
  virtual bool Finish(std::uint32_t timeMs);
  // Drops the recording and its temporary file.
  virtual void Abandon();

  virtual void SetOverlay(VideoOverlay overlay, void* context);

  virtual bool Recording() const;
  int Scale() const { return scale_; }
  int Width() const { return SCREEN_WIDTH * scale_; }
  int Height() const { return SCREEN_HEIGHT * scale_ + bandRows_; }
  int FrameRate() const { return frameRate_; }
  int FramesWritten() const { return framesWritten_; }
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  struct Encoder;

  bool EncodeUntil(std::uint32_t timeMs);
  void PaintPicture(std::uint32_t timeMs);
  bool EncodeCurrentPicture();
  bool Drain(bool flush);
  bool Fail(const std::string& what, int code);

  std::unique_ptr<Encoder> encoder_;
  std::string path_;
  std::string error_;
  int scale_ = 1;
  int bandRows_ = 0;
  int frameRate_ = VIDEO_DEFAULT_FRAME_RATE;
  int framesWritten_ = 0;
  bool haveOrigin_ = false;
  std::uint32_t originMs_ = 0;
  PaletteColour palette_[16] = {};
  std::vector<std::uint8_t> current_;  // the picture shown now, colour indices
  bool currentOff_ = true;
  std::vector<std::uint8_t> rgb_;      // the current picture scaled, RGB24
  VideoOverlay overlay_ = nullptr;
  void* overlayContext_ = nullptr;
};
