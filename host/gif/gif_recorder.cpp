/*
 * Records screen pictures as an endlessly looping GIF, enlarged by a whole factor. AddFrame holds
 * each new picture back, since its delay is known only when a different one arrives; WritePending
 * then encodes the area that changed since the last written picture. giflib passes its bytes to
 * Output, which collects them until Flush writes them to the output file's descriptor. After
 * Start, Finish writes the last picture and commits the file, while a failure goes through Fail,
 * which abandons it.
 */
#include "host/gif/gif_recorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>


namespace {

constexpr int kPixels = SCREEN_WIDTH * SCREEN_HEIGHT;
constexpr int kColourBits = 4;  // 16 colours
constexpr std::uint8_t kOffPageColour = COLOUR_BLACK;
// Browsers show a frame of 0 or 1 hundredths for a tenth of a second, so a picture shown
// shorter than this is left out: the next one starts in its place.
constexpr std::uint32_t kShortestFrameCentiseconds = 2;
// The delay field of a GIF frame has 16 bits.
constexpr int kLongestDelayCentiseconds = 65535;

GifFileType* Gif(void* file) { return static_cast<GifFileType*>(file); }

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The smallest rectangle holding every pixel that differs; one pixel when none does.
Box ChangedBox(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
  // The limits start inverted so that the first differing row sets them; bottom stays -1 when no
  // row differs.
  int left = SCREEN_WIDTH, right = -1, top = SCREEN_HEIGHT, bottom = -1;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const std::uint8_t* a = before.data() + y * SCREEN_WIDTH;
    const std::uint8_t* b = after.data() + y * SCREEN_WIDTH;
    if (std::memcmp(a, b, SCREEN_WIDTH) == 0) continue;
    top = std::min(top, y);
    bottom = y;
    // memcmp has found a difference in this row, so both scans stop inside it.
    int first = 0;
    while (a[first] == b[first]) ++first;
    int last = SCREEN_WIDTH - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  // Happens when A is written, B follows too briefly to be kept and A returns: the frame must
  // still carry its delay.
  if (bottom < 0) return Box{0, 0, 1, 1};
  // Both edges are inclusive: changes in columns 5 to 20 give a width of 16.
  return Box{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

GifRecorder::~GifRecorder() {
  // A recording still running is completed, its last picture shown for one hundredth of a second.
  if (Recording()) Finish(pendingStartMs_);
}

bool GifRecorder::Start(const std::string& path, int scale, const PaletteColour* palette) {
  error_.clear();
  if (Recording()) {
    error_ = "a GIF is being recorded already";
    return false;
  }
  if (scale < 1 || scale > GIF_MAXIMUM_SCALE) {
    error_ = "the scale must be 1 to " + std::to_string(GIF_MAXIMUM_SCALE);
    return false;
  }
  path_ = path;
  // Opened here rather than by giflib, which would make the file readable by its owner
  // only: a GIF is made to be passed on. giflib hands its bytes to Output.
  std::string error;
  if (output_.Open(path, error) == 0) {
    error_ = error;
    return false;
  }
  buffer_.clear();
  // Cleared before giflib starts, because Output refuses bytes while an error is set.
  writeError_ = 0;
  int errorCode = 0;
  // giflib keeps this pointer as UserData, where Output finds the recorder, so the object must
  // stay at its address while recording.
  GifFileType* gif = EGifOpen(
      this, [](GifFileType* file, const GifByteType* bytes, int length) { return Output(file, bytes, length); },
      &errorCode);
  if (gif == nullptr) return Fail(errorCode);
  file_ = gif;
  scale_ = scale;
  framesWritten_ = 0;
  havePending_ = false;
  written_.assign(kPixels, kOffPageColour);
  line_.resize(static_cast<std::size_t>(SCREEN_WIDTH) * scale);

  // giflib accepts only a power of two here, and the index mask in AddFrame needs one too.
  ColorMapObject* colours = GifMakeMapObject(PALETTE_SIZE, nullptr);
  if (colours == nullptr) return Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    colours->Colors[i] = GifColorType{palette[i].red, palette[i].green, palette[i].blue};
  }
  // Selects GIF89a, which the loop and delay extensions need; it must be set before the screen
  // descriptor, which writes the header.
  EGifSetGifVersion(gif, true);
  const int described = EGifPutScreenDesc(gif, SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale,
                                          kColourBits, kOffPageColour, colours);
  GifFreeMapObject(colours);
  if (described == GIF_ERROR) return Fail(gif->Error);
  // Played in an endless loop, as a demonstration is.
  static const unsigned char kLoopName[] = "NETSCAPE2.0";
  // The sub-block number, then the loop count in two bytes, where 0 means endless.
  static const unsigned char kLoopForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, 11, kLoopName) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif) == GIF_ERROR) {
    return Fail(gif->Error);
  }
  return true;
}

std::uint32_t GifRecorder::Centiseconds(std::uint32_t timeMs) const {
  // Rounds the time since the first picture, not each interval, so errors do not add up: pictures
  // at 0, 33, 66 and 99 ms fall on 0, 3, 7 and 10, giving delays of 3, 4 and 3.
  return (timeMs - originMs_ + 5) / 10;
}

bool GifRecorder::AddFrame(const std::uint8_t* indices, std::uint32_t timeMs) {
  if (!Recording()) return false;
  std::vector<std::uint8_t> picture(kPixels, kOffPageColour);
  if (indices != nullptr) {
    // The mask keeps each index inside the palette; without indices the picture stays entirely in
    // the off-page colour.
    for (int i = 0; i < kPixels; ++i) picture[i] = indices[i] & (PALETTE_SIZE - 1);
  }
  if (!havePending_) {
    originMs_ = timeMs;
    pendingStartMs_ = timeMs;
    pending_ = std::move(picture);
    havePending_ = true;
    return true;
  }
  // An unchanged picture just lasts longer, as the pending start time is kept.
  if (picture == pending_) return true;
  // With the origin at 0 and a picture pending since 100 ms, a change at 110 ms replaces it and
  // takes over its start time, while one at 120 ms has it written first.
  if (Centiseconds(timeMs) - Centiseconds(pendingStartMs_) >= kShortestFrameCentiseconds) {
    if (!WritePending(timeMs)) return false;
    pendingStartMs_ = timeMs;
  }
  pending_ = std::move(picture);
  return true;
}

bool GifRecorder::Finish(std::uint32_t timeMs) {
  if (!Recording()) return false;
  bool written = true;
  // The last picture gets at least 10 ms, so its delay is never 0 even if timeMs is not later than
  // its start.
  if (havePending_) written = WritePending(std::max(timeMs, pendingStartMs_ + 10));
  if (!Recording()) return false;  // writing failed and closed the file
  int errorCode = 0;
  if (EGifCloseFile(Gif(file_), &errorCode) == GIF_ERROR) {
    // Cleared before Fail, whose Abandon would otherwise close the same handle again.
    file_ = nullptr;
    return Fail(errorCode);
  }
  file_ = nullptr;
  havePending_ = false;
  // Must follow the close, during which giflib still sends the GIF trailer through Output.
  if (!Flush()) return Fail(E_GIF_ERR_WRITE_FAILED);
  std::string error;
  if (!written || output_.Commit(true, error) == 0) {
    if (written) error_ = error;
    output_.Abandon();
    return false;
  }
  return true;
}

void GifRecorder::Abandon() {
  if (file_ != nullptr) {
    int ignored = 0;
    // Closing can still send bytes through Output, so the output file is dropped only afterwards.
    EGifCloseFile(Gif(file_), &ignored);
    file_ = nullptr;
  }
  havePending_ = false;
  output_.Abandon();
}

bool GifRecorder::WritePending(std::uint32_t untilMs) {
  int delay = static_cast<int>(Centiseconds(untilMs) - Centiseconds(pendingStartMs_));
  const Box box = framesWritten_ == 0 ? Box{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}
                                      : ChangedBox(written_, pending_);
  // Updated after the box is computed from the old picture, but before WriteFrame, which takes its
  // pixels from written_.
  written_ = pending_;
  // A picture shown longer than a GIF delay can say is held by a repeat of one pixel.
  if (!WriteFrame(box.x, box.y, box.width, box.height, std::min(delay, kLongestDelayCentiseconds))) {
    return false;
  }
  // A delay of 70000 becomes a frame of 65535 and a one-pixel frame of 4465, which repaints the
  // corner in its own colour.
  for (delay -= kLongestDelayCentiseconds; delay > 0; delay -= kLongestDelayCentiseconds) {
    if (!WriteFrame(0, 0, 1, 1, std::min(delay, kLongestDelayCentiseconds))) return false;
  }
  return true;
}

bool GifRecorder::WriteFrame(int x, int y, int width, int height, int delayCentiseconds) {
  GifFileType* gif = Gif(file_);
  GraphicsControlBlock control{};
  // Leaves the earlier picture on the canvas, which is why later frames need only the changed box.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delayCentiseconds;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
          GIF_ERROR ||
      EGifPutImageDesc(gif, x * scale_, y * scale_, width * scale_, height * scale_, false,
                       nullptr) == GIF_ERROR) {
    return Fail(gif->Error);
  }
  for (int row = y; row < y + height; ++row) {
    const std::uint8_t* source = written_.data() + row * SCREEN_WIDTH + x;
    for (int column = 0; column < width; ++column) {
      // Widens each pixel to scale_ columns; the loop below sends the row scale_ times. At scale
      // 3, a box 16 wide gives lines of 48 pixels, each sent three times.
      std::fill_n(line_.begin() + column * scale_, scale_, source[column]);
    }
    for (int copy = 0; copy < scale_; ++copy) {
      if (EGifPutLine(gif, line_.data(), width * scale_) == GIF_ERROR) return Fail(gif->Error);
    }
  }
  ++framesWritten_;
  return true;
}

bool GifRecorder::Fail(int errorCode) {
  if (writeError_ != 0) {
    // giflib says only that writing failed; the system says why (a full disk, say).
    error_ = path_ + ": " + std::strerror(writeError_);
  } else {
    const char* reason = GifErrorString(errorCode);
    error_ = path_ + ": " + (reason != nullptr ? reason : "cannot be written");
  }
  Abandon();
  return false;
}

int GifRecorder::Output(void* gif, const unsigned char* bytes, int length) {
  auto* recorder = static_cast<GifRecorder*>(static_cast<GifFileType*>(gif)->UserData);
  // giflib takes any count other than length as a failed write, so after one error nothing more is
  // accepted.
  if (recorder->writeError_ != 0 || length < 0) return 0;
  recorder->buffer_.insert(recorder->buffer_.end(), bytes, bytes + length);
  constexpr std::size_t kWriteSize = 1 << 16;
  if (recorder->buffer_.size() >= kWriteSize && !recorder->Flush()) return 0;
  return length;
}

bool GifRecorder::Flush() {
  const unsigned char* bytes = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0 && writeError_ == 0) {
    const ssize_t written = write(output_.Descriptor(), bytes, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, so a full disk is given as the reason, and the loop
      // ends instead of retrying forever.
      writeError_ = written < 0 ? errno : ENOSPC;
      break;
    }
    bytes += written;
    left -= static_cast<std::size_t>(written);
  }
  // Emptied even after a failure; writeError_ stays set, so later calls keep returning false.
  buffer_.clear();
  return writeError_ == 0;
}
