/*
 * Turns a series of timed colour-index pictures into a WebM or MP4 file at a constant frame rate.
 * Start opens the output file, encoder and container in dependency order; AddFrame then fills the
 * time since the last picture with copies of it before painting the new one. A painted picture
 * goes from indices to RGB24, through the scaler to YUV 4:2:0, into the encoder, and out as
 * packets through the muxer to the file callbacks. The count of frames written serves as both the
 * video's clock and its timestamps. Failures drop the whole encoder state, so a recording is
 * either running or gone; Finish must run for the file to get its final name.
 */
#include "host/video/video_recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/files/output_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

bool EndsWith(const std::string& text, const char* ending) {
  const std::size_t length = std::strlen(ending);
  return text.size() > length && text.compare(text.size() - length, length, ending) == 0;
}

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The muxer writes through these into the temporary file, which is opened exclusively and
// so cannot be a link planted at its name. MP4 seeks back to write its index.
int WritePacket(void* opaque, std::uint8_t* data, int size) {
  // write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on from
  // done until the whole block is out. The muxer gets either the full size or an error, never a
  // short count.
  const int fd = *static_cast<int*>(opaque);
  int done = 0;
  while (done < size) {
    const ssize_t written = write(fd, data + done, static_cast<std::size_t>(size - done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return AVERROR(errno);
    }
    done += static_cast<int>(written);
  }
  return size;
}

std::int64_t SeekFile(void* opaque, std::int64_t offset, int whence) {
  const int fd = *static_cast<int*>(opaque);
  // AVSEEK_SIZE is a question, not a move: the file's size is returned and the write position
  // stays where it was.
  if (whence == AVSEEK_SIZE) {
    struct stat info = {};
    return fstat(fd, &info) == 0 ? info.st_size : AVERROR(errno);
  }
  // AVSEEK_FORCE is an FFmpeg flag bit that may be mixed into whence; lseek does not know it, so
  // it is masked off.
  const off_t at = lseek(fd, offset, whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : at;
}

}  // namespace


// Everything one recording owns. It lives on the heap and does not move, which lets the I/O
// context keep a pointer to fd. Members start null so that a Start that fails halfway can be torn
// down by the same destructor.
struct VideoRecorder::Encoder {
  OutputFile output;
  int fd = -1;  // the output's, for the muxer's callbacks
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  bool headerWritten = false;

  ~Encoder() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (io != nullptr) {
      // avio_context_free leaves the buffer alone, so it is freed first, through io->buffer
      // because libavformat may have replaced the one allocated in Start. The output member is
      // destroyed after this body, so the descriptor outlives the FFmpeg objects that use it.
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
    avformat_free_context(format);
  }
};

VideoRecorder::VideoRecorder() = default;
VideoRecorder::~VideoRecorder() { Abandon(); }

bool VideoRecorder::Recording() const { return encoder_ != nullptr; }

void VideoRecorder::SetOverlay(VideoOverlay overlay, void* context) {
  overlay_ = overlay;
  overlayContext_ = context;
}

void VideoRecorder::Abandon() { encoder_.reset(); }

// Composes path, reason and, for a nonzero code, FFmpeg's own text, then destroys the encoder. Any
// Encoder reference a caller holds dangles afterwards, so callers return at once with the false
// this gives them.
bool VideoRecorder::Fail(const std::string& what, int code) {
  error_ = path_ + ": " + what + (code != 0 ? ": " + AvError(code) : std::string());
  encoder_.reset();
  return false;
}

bool VideoRecorder::Start(const std::string& path, int scale, int frameRate,
                          const PaletteColour* palette, int bandRows) {
  Abandon();
  path_ = path;
  error_.clear();
  framesWritten_ = 0;
  haveOrigin_ = false;
  currentOff_ = true;
  if (!IsVideoPath(path)) return Fail("a video file ends in .webm or .mp4", 0);
  if (scale < 1 || scale > VIDEO_MAXIMUM_SCALE) return Fail("the scale is 1 to 4", 0);
  if (frameRate < VIDEO_MINIMUM_FRAME_RATE || frameRate > VIDEO_MAXIMUM_FRAME_RATE) {
    return Fail("the frame rate is 1 to 60 frames a second", 0);
  }
  scale_ = scale;
  // 4:2:0 video stores colour at half height, so the band is kept even: 45 rows become 44.
  bandRows_ = std::clamp(bandRows, 0, SCREEN_HEIGHT * VIDEO_MAXIMUM_SCALE) & ~1;
  frameRate_ = frameRate;
  // Copies all 16 colours, so the caller's table must hold that many and may change once the
  // recording has started.
  std::memcpy(palette_, palette, sizeof palette_);
  current_.assign(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  const int width = Width();
  const int height = Height();
  rgb_.assign(static_cast<std::size_t>(width) * height * 3, 0);

  const bool webm = EndsWith(path, ".webm");
  av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are not for the user
  auto encoder = std::make_unique<Encoder>();
  OutputFileOptions output;
  output.refuseSpecial = true;  // MP4 seeks back to write its index
  // The encoder is still a local here, so a failed open leaves Recording() false; the message goes
  // straight into error_ instead of through Fail.
  if (encoder->output.Open(path, error_, output) == 0) return false;
  encoder->fd = encoder->output.Descriptor();
  // Handed over before the FFmpeg objects are made, so that each later Fail releases whatever
  // exists by then.
  encoder_ = std::move(encoder);
  Encoder& e = *encoder_;

  const AVCodec* codec = avcodec_find_encoder_by_name(webm ? "libvpx-vp9" : "libx264");
  if (codec == nullptr) return Fail(webm ? "no VP9 encoder (libvpx)" : "no H.264 encoder (libx264)", 0);
  int status = avformat_alloc_output_context2(&e.format, nullptr, webm ? "webm" : "mp4", nullptr);
  if (status < 0) return Fail("cannot make the container", status);
  constexpr int kIoBufferSize = 1 << 16;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
  e.io = avio_alloc_context(buffer, kIoBufferSize, 1, &e.fd, nullptr, WritePacket, SeekFile);
  if (e.io == nullptr) {
    // Without an I/O context nothing else owns the buffer, and the destructor would not find it.
    av_free(buffer);
    return Fail("out of memory", 0);
  }
  e.format->pb = e.io;
  e.format->flags |= AVFMT_FLAG_CUSTOM_IO;

  e.codec = avcodec_alloc_context3(codec);
  e.codec->width = width;
  e.codec->height = height;
  e.codec->pix_fmt = AV_PIX_FMT_YUV420P;  // what every browser and player decodes
  e.codec->time_base = AVRational{1, frameRate};
  e.codec->framerate = AVRational{frameRate, 1};
  e.codec->gop_size = frameRate * 10;
  e.codec->thread_count = 2;
  // No B-frames: with them the MP4 muxer's edit list hides the first frame from some
  // players, and a display recording gains little from them.
  e.codec->max_b_frames = 0;
  // MP4 keeps the codec's setup data in the file header instead of in the stream. The flag must be
  // set before the encoder is opened, as that is when the data is produced.
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  if (webm) {
    // Flat areas of a few colours: realtime speed with a constant quality keeps the
    // writing fast and the text sharp.
    av_dict_set(&options, "deadline", "realtime", 0);
    av_dict_set(&options, "cpu-used", "8", 0);
    av_dict_set(&options, "crf", "16", 0);
    // A zero bit rate leaves crf alone in charge of quality; with a rate set, libvpx would also
    // hold to that rate.
    av_dict_set(&options, "b", "0", 0);
    av_dict_set(&options, "row-mt", "1", 0);
  } else {
    av_dict_set(&options, "preset", "veryfast", 0);
    av_dict_set(&options, "crf", "16", 0);
    av_dict_set(&options, "tune", "animation", 0);
  }
  status = avcodec_open2(e.codec, codec, &options);
  // avcodec_open2 leaves unrecognised entries in the dictionary, so it is freed before the status
  // is looked at.
  av_dict_free(&options);
  if (status < 0) return Fail("cannot open the encoder", status);
  e.stream = avformat_new_stream(e.format, nullptr);
  if (e.stream == nullptr) return Fail("out of memory", 0);
  // A request only: writing the header may choose another time base, which is why Drain rescales
  // each packet.
  e.stream->time_base = e.codec->time_base;
  // Follows avcodec_open2 because the parameters include the setup data made there.
  avcodec_parameters_from_context(e.stream->codecpar, e.codec);

  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  if (e.frame == nullptr || e.packet == nullptr) return Fail("out of memory", 0);
  e.frame->format = e.codec->pix_fmt;
  e.frame->width = width;
  e.frame->height = height;
  status = av_frame_get_buffer(e.frame, 0);
  if (status < 0) return Fail("out of memory", status);
  // Both sizes are equal: this converts colour only, the enlarging having been done in
  // PaintPicture.
  e.scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                            SWS_POINT, nullptr, nullptr, nullptr);
  if (e.scaler == nullptr) return Fail("cannot convert the pictures", 0);
  status = avformat_write_header(e.format, nullptr);
  if (status < 0) return Fail("cannot be written", status);
  e.headerWritten = true;
  return true;
}

// The first call just fixes the origin. Later calls must encode the elapsed frames before the new
// indices are stored, or the new picture would appear too early.
bool VideoRecorder::AddFrame(const std::uint8_t* indices, std::uint32_t timeMs) {
  if (!Recording()) return false;
  if (!haveOrigin_) {
    haveOrigin_ = true;
    originMs_ = timeMs;
  } else if (!EncodeUntil(timeMs)) {
    return false;
  }
  // For the off page the old indices stay in current_ and this flag makes PaintPicture ignore
  // them.
  currentOff_ = indices == nullptr;
  if (indices != nullptr) std::memcpy(current_.data(), indices, current_.size());
  PaintPicture(timeMs);
  return true;
}

// Every frame whose time lies before timeMs shows the current picture.
bool VideoRecorder::EncodeUntil(std::uint32_t timeMs) {
  // The subtraction is done in 32 bits before widening, so a millisecond clock that wraps past its
  // maximum still gives the right span.
  const std::uint64_t elapsed = timeMs - originMs_;
  // Compares frame times without division. At 20 frames a second and 120 ms elapsed the limit is
  // 2400, so frames 0, 1 and 2 (0, 50 and 100 ms) are written. At exactly 100 ms the limit is 2000
  // and frame 2 is left to the next picture.
  while (static_cast<std::uint64_t>(framesWritten_) * 1000 < elapsed * static_cast<std::uint64_t>(frameRate_)) {
    if (!EncodeCurrentPicture()) return false;
  }
  return true;
}

// The picture that the frames from timeMs on show: the display scaled, then the overlay.
void VideoRecorder::PaintPicture(std::uint32_t timeMs) {
  const int width = Width();
  const int height = Height();
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    std::uint8_t* row = rgb_.data() + static_cast<std::size_t>(y) * scale_ * width * 3;
    std::uint8_t* out = row;
    const std::uint8_t* in = current_.data() + y * SCREEN_WIDTH;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const PaletteColour colour = currentOff_ ? PaletteColour{0, 0, 0} : palette_[in[x] & 15];
      for (int repeat = 0; repeat < scale_; ++repeat) {
        *out++ = colour.red;
        *out++ = colour.green;
        *out++ = colour.blue;
      }
    }
    // Only the first output row of each display row is computed; the rest are copies. At scale 3,
    // display row 5 is built at row 15 and copied to 16 and 17.
    for (int repeat = 1; repeat < scale_; ++repeat) {
      std::memcpy(row + static_cast<std::size_t>(repeat) * width * 3, row, static_cast<std::size_t>(width) * 3);
    }
  }
  // The display loop does not touch the band, so what the overlay drew there for the previous
  // picture has to be cleared.
  if (bandRows_ > 0) {
    std::fill(rgb_.begin() + static_cast<std::ptrdiff_t>(SCREEN_HEIGHT * scale_) * width * 3, rgb_.end(), 0);
  }
  if (overlay_ != nullptr) overlay_(rgb_.data(), width, height, timeMs - originMs_, overlayContext_);
}

bool VideoRecorder::EncodeCurrentPicture() {
  Encoder& e = *encoder_;
  const int width = Width();
  const int height = Height();
  // The encoder may still hold the buffers of the frame sent before; writing into them would alter
  // that picture.
  int status = av_frame_make_writable(e.frame);
  if (status < 0) return Fail("out of memory", status);
  const std::uint8_t* source[1] = {rgb_.data()};
  const int sourceStride[1] = {width * 3};
  sws_scale(e.scaler, source, sourceStride, 0, height, e.frame->data, e.frame->linesize);
  // Counted in the codec's time base of one frame: at 20 frames a second, 40 means two seconds.
  e.frame->pts = framesWritten_;
  status = avcodec_send_frame(e.codec, e.frame);
  if (status < 0) return Fail("cannot encode", status);
  ++framesWritten_;
  // Emptying the encoder after each frame keeps it ready to accept the next one.
  return Drain(false);
}

bool VideoRecorder::Drain(bool flush) {
  Encoder& e = *encoder_;
  for (;;) {
    const int status = avcodec_receive_packet(e.codec, e.packet);
    // EAGAIN means that the encoder wants more input; end of stream is the normal end just when
    // flushing.
    if (status == AVERROR(EAGAIN) || (flush && status == AVERROR_EOF)) return true;
    if (status < 0) return Fail("cannot encode", status);
    // Each frame lasts one frame time; without it MP4's edit list ends the video at the
    // last frame's start and players drop that frame.
    if (e.packet->duration == 0) e.packet->duration = 1;
    av_packet_rescale_ts(e.packet, e.codec->time_base, e.stream->time_base);
    e.packet->stream_index = e.stream->index;
    // The muxer takes over the packet's data and leaves the packet blank, ready for the next
    // receive.
    const int written = av_interleaved_write_frame(e.format, e.packet);
    if (written < 0) return Fail("cannot be written", written);
  }
}

bool VideoRecorder::Finish(std::uint32_t timeMs) {
  if (!Recording()) return false;
  if (!haveOrigin_) {
    haveOrigin_ = true;
    originMs_ = timeMs;
  }
  if (!EncodeUntil(timeMs)) return false;
  // A recording that ends at its origin still gets one frame, black if AddFrame was never called,
  // since Start zeroed rgb_.
  if (framesWritten_ == 0 && !EncodeCurrentPicture()) return false;
  Encoder& e = *encoder_;
  // A null frame starts the encoder's flush; the packets it held back must be drained before the
  // trailer is written.
  int status = avcodec_send_frame(e.codec, nullptr);
  if (status < 0) return Fail("cannot encode", status);
  if (!Drain(true)) return false;
  status = av_write_trailer(e.format);
  if (status < 0) return Fail("cannot be written", status);
  // The last bytes may still sit in the I/O buffer, and a failed write is remembered in io->error.
  // Both are settled before Commit, so that an incomplete file does not replace an older video.
  avio_flush(e.io);
  if (e.io->error < 0) return Fail("cannot be written", e.io->error);
  std::string committed;
  if (e.output.Commit(true, committed) == 0) {
    encoder_.reset();
    error_ = committed;
    return false;
  }
  encoder_.reset();
  return true;
}
