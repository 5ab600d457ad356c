#pragma once

// An animated GIF of the display: one frame per change of the picture, each shown for the
// time until the next change, in the display's 16 colours and without loss, scaled by a
// whole factor (nearest neighbour). Written with giflib; used by every back end that
// records the display (the desktop program's File > Record GIF..., the headless host).
// The file is written beside its name and put in place only when finished whole
// (host/files/output_file.h): an older GIF of that name stays until then.

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/files/output_file.h"

constexpr int GIF_MAXIMUM_SCALE = 4;

class GifRecorder {
 public:
  GifRecorder() = default;
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;
  ~GifRecorder();  // an unfinished recording is finished at the time of its last frame

  // Creates the file, scale 1..GIF_MAXIMUM_SCALE, with the display's 16 colours (the
  // frame buffer's Palette). Returns false with Error() set.
  bool Start(const std::string& path, int scale, const PaletteColour* palette);
  // The display as it is from timeMs on (milliseconds on any clock that does not go
  // back): 320 x 240 colour indices 0..15, or nullptr for the off page (black). A picture
  // equal to the one before adds nothing. Returns false when the file cannot be written;
  // the recording is then closed and Error() says why.
  bool AddFrame(const std::uint8_t* indices, std::uint32_t timeMs);
  // Writes the last picture, shown until timeMs, closes the file and puts it in place.
  bool Finish(std::uint32_t timeMs);
  // Drops the recording: nothing is put in place, an older file of the name stays.
  void Abandon();

  bool Recording() const { return file_ != nullptr; }
  int Scale() const { return scale_; }
  int FramesWritten() const { return framesWritten_; }
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  bool WritePending(std::uint32_t untilMs);
  bool WriteFrame(int x, int y, int width, int height, int delayCentiseconds);
  bool Fail(int errorCode);
  static int Output(void* gif, const unsigned char* bytes, int length);
  bool Flush();
  std::uint32_t Centiseconds(std::uint32_t timeMs) const;

  void* file_ = nullptr;  // GifFileType, kept out of this header
  OutputFile output_;
  std::vector<unsigned char> buffer_;  // bytes giflib gave, written in large pieces
  int writeError_ = 0;                 // errno of the write that failed
  std::string path_;
  std::string error_;
  int scale_ = 1;
  int framesWritten_ = 0;
  std::uint32_t originMs_ = 0;
  bool havePending_ = false;
  std::uint32_t pendingStartMs_ = 0;
  std::vector<std::uint8_t> pending_;  // the picture waiting to learn how long it shows
  std::vector<std::uint8_t> written_;  // what a viewer shows after the frames written so far
  std::vector<std::uint8_t> line_;
};
