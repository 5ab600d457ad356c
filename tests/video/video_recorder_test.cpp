/*
 * Records videos with VideoRecorder, directly and through the script command, then decodes the
 * files with FFmpeg and compares pixels with the pictures that went in. Blocks makes the input,
 * Decode turns a finished file into RGB frames, and At and Near compare single points with a
 * tolerance for lossy coding. Other tests check that dropped or refused recordings leave existing
 * files alone and report an error. Each test that writes a video works in a folder named after the
 * process id, so directory entries can be counted exactly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "gfx/frame_buffer.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "host/video/video_recorder.h"

namespace {

namespace fs = std::filesystem;
using Picture = std::vector<std::uint8_t>;

// Stays at zero size with no frames when the file cannot be opened, so the size assertions of the
// callers stop the test before a frame is indexed.
struct Decoded {
  int width = 0;
  int height = 0;
  std::string codec;
  // Each frame is width * height * 3 bytes, rows packed without padding; At relies on this.
  std::vector<std::vector<std::uint8_t>> frames;  // RGB24
};

// Decodes every frame of the file to RGB24 with the same libraries a player uses.
Decoded Decode(const std::string& path) {
  Decoded decoded;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // and the empty result returned.
    ADD_FAILURE() << "cannot open " << path;
    return decoded;
  }
  avformat_find_stream_info(format, nullptr);
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  EXPECT_GE(stream, 0);
  AVCodecContext* context = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
  avcodec_open2(context, codec, nullptr);
  decoded.codec = codec->name;
  decoded.width = context->width;
  decoded.height = context->height;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  SwsContext* scaler = nullptr;
  // Takes out every frame the decoder has ready. One packet may yield no frame or several, so this
  // runs after each packet and once more at the end.
  auto receive = [&] {
    while (avcodec_receive_frame(context, frame) == 0) {
      // Reuses the scaler while size and pixel format stay the same. Source and target sizes are
      // equal, so only the colour format is converted.
      scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                    static_cast<AVPixelFormat>(frame->format), frame->width,
                                    frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
      std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frame->width) * frame->height * 3);
      std::uint8_t* out[1] = {rgb.data()};
      const int stride[1] = {frame->width * 3};
      sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, out, stride);
      decoded.frames.push_back(std::move(rgb));
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    // Packets of other streams are skipped, but still unreferenced below.
    if (packet->stream_index == stream) {
      while (avcodec_send_packet(context, packet) == AVERROR(EAGAIN)) receive();
      // EAGAIN above means the decoder accepts no more input until its output is drained, hence
      // the retry of the same packet after receive().
      receive();
    }
    av_packet_unref(packet);
  }
  // A null packet starts draining: the decoder hands out the frames it held back for reordering or
  // delay. Without it the last frames could be missing and the frame counts would fall short.
  avcodec_send_packet(context, nullptr);
  receive();
  sws_freeContext(scaler);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&context);
  avformat_close_input(&format);
  return decoded;
}

// The colour at display pixel (x, y) of a decoded frame at the given scale, from the
// middle of its block.
PaletteColour At(const Decoded& video, std::size_t frame, int x, int y, int scale) {
  // At scale 2, display pixel (20, 30) is read at video pixel (41, 61).
  const int px = x * scale + scale / 2;
  const int py = y * scale + scale / 2;
  const std::uint8_t* p = video.frames[frame].data() + (static_cast<std::size_t>(py) * video.width + px) * 3;
  return PaletteColour{p[0], p[1], p[2]};
}

// A channel may differ by up to 12, inclusive; the channels are judged separately, not as a sum.
bool Near(PaletteColour a, PaletteColour b) {
  return std::abs(a.red - b.red) <= 12 && std::abs(a.green - b.green) <= 12 && std::abs(a.blue - b.blue) <= 12;
}

// A picture in large blocks of colour, so that chroma subsampling leaves the block middles
// exact enough to compare.
Picture Blocks(int shift) {
  Picture picture(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    // Blocks are 40 x 60 pixels. With shift 5, pixel (100, 70) gets index 2 + 1 + 5 = 8. Shifts 0
    // and 5 give different indices at every pixel, so a frame showing the wrong picture can be
    // told apart.
    for (int x = 0; x < SCREEN_WIDTH; ++x) picture[y * SCREEN_WIDTH + x] = static_cast<std::uint8_t>((x / 40 + y / 60 + shift) % 16);
  }
  return picture;
}

class VideoRecorderTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder,
    // which the count of directory entries depends on.
    folder_ = fs::temp_directory_path() / ("velkaro-video-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string PathFor(const char* ending) const { return (folder_ / (std::string("demo") + ending)).string(); }

  fs::path folder_;
};

TEST_P(VideoRecorderTest, FramesAtTheRateShowThePicturesOfTheirTimesAndScale) {
  const std::string path = PathFor(GetParam());
  VideoRecorder video;
  ASSERT_TRUE(video.Start(path, 2, 20, Palette)) << video.Error();
  const Picture first = Blocks(0);
  const Picture second = Blocks(5);
  // The first picture sets time zero of the video: at 20 frames a second, frame k stands for 1000
  // + 50k ms. A picture holds until the next one, so 1500 begins frame 10 and 1800 begins frame
  // 16.
  ASSERT_TRUE(video.AddFrame(first.data(), 1000));
  ASSERT_TRUE(video.AddFrame(second.data(), 1500));  // frames 0..9 show the first picture
  ASSERT_TRUE(video.AddFrame(nullptr, 1800));         // 10..15 the second, then black
  // The end time closes the last picture: 1000 ms at 20 frames a second make 20 frames, the last
  // four black.
  ASSERT_TRUE(video.Finish(2000)) << video.Error();
  EXPECT_EQ(video.FramesWritten(), 20);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);  // no temporary left

  const Decoded decoded = Decode(path);
  EXPECT_EQ(decoded.codec, std::string(GetParam()) == ".webm" ? "vp9" : "h264");
  ASSERT_EQ(decoded.width, 640);
  ASSERT_EQ(decoded.height, 480);
  ASSERT_EQ(decoded.frames.size(), 20u);
  // The frames on both sides of the change, 9 and 10, catch a picture that comes one frame early
  // or late; 15 is the last before black.
  for (const auto& [frame, picture] : {std::pair{size_t{0}, &first}, std::pair{size_t{9}, &first},
                                       std::pair{size_t{10}, &second}, std::pair{size_t{15}, &second}}) {
    // Steps through the centres of the 40 x 60 blocks, 32 points a frame, well away from edges
    // where colours blend.
    for (int x = 20; x < SCREEN_WIDTH; x += 40) {
      for (int y = 30; y < SCREEN_HEIGHT; y += 60) {
        const PaletteColour expected = Palette[(*picture)[y * SCREEN_WIDTH + x]];
        EXPECT_TRUE(Near(At(decoded, frame, x, y, 2), expected)) << "frame " << frame << " at " << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(Near(At(decoded, 19, 160, 120, 2), PaletteColour{0, 0, 0}));
}

// The name skips the leading dot, since test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WebmAndMp4, VideoRecorderTest, ::testing::Values(".webm", ".mp4"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST(VideoRecorder, AnAbandonedOrFailedRecordingLeavesTheOlderFileAndNothingElse) {
  const fs::path folder = fs::temp_directory_path() / ("velkaro-video-old-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "demo.webm").string();
  FILE* old = std::fopen(path.c_str(), "w");
  std::fputs("older video", old);
  std::fclose(old);
  {
    // The inner scope destroys the recorder without Finish before the folder is checked.
    VideoRecorder video;
    ASSERT_TRUE(video.Start(path, 1, 20, Palette));
    const Picture picture = Blocks(1);
    ASSERT_TRUE(video.AddFrame(picture.data(), 0));
    ASSERT_TRUE(video.AddFrame(picture.data(), 500));
  }  // dropped unfinished
  // 11 is the length of "older video": the old content must survive until a recording is finished.
  EXPECT_EQ(fs::file_size(path), 11u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  fs::remove_all(folder);

  VideoRecorder video;
  EXPECT_FALSE(video.Start("/nonexistent-folder/demo.webm", 1, 20, Palette));
  EXPECT_NE(video.Error().find("cannot write /nonexistent-folder/demo.webm"), std::string::npos) << video.Error();
  // Each row has one value to be refused: the ending .gif, scale 5, rate 0 or rate 61.
  for (const auto& [file, scale, rate] : {std::tuple{"demo.gif", 1, 20}, std::tuple{"demo.webm", 5, 20},
                                          std::tuple{"demo.mp4", 1, 0}, std::tuple{"demo.mp4", 1, 61}}) {
    EXPECT_FALSE(video.Start((fs::temp_directory_path() / file).string(), scale, rate, Palette)) << file;
    EXPECT_FALSE(video.Error().empty());
  }
}

// The script's video: as many frames as its time at the rate, the frame size of its scale,
// and its last frame the screen the instrument shows at the end (within what the colour
// subsampling of every player's format blurs at the edges of characters).
TEST(VideoScript, AScriptsVideoHasItsFramesAndShowsWhatTheDisplayShows) {
  const fs::path folder = fs::temp_directory_path() / ("velkaro-video-script-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "menu.mp4").string();
  std::string error;
  // Only the two waits after "video start" count: 2000 ms at 10 frames a second give 20 frames. F1
  // changes the screen halfway, so the last frame has to follow the display.
  ASSERT_EQ(RunScriptText("press power\nwait 3000\nvideo start " + path + " 1 10\nwait 1000\npress f1\n"
                          "wait 1000\nvideo stop\n", error), 0) << error;
  const Decoded decoded = Decode(path);
  ASSERT_EQ(decoded.width, SCREEN_WIDTH);
  ASSERT_EQ(decoded.height, SCREEN_HEIGHT);
  ASSERT_EQ(decoded.frames.size(), 20u);
  const std::uint8_t* shown = HeadlessLcd();
  const std::vector<std::uint8_t>& last = decoded.frames.back();
  int close = 0;
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    const PaletteColour colour = Palette[shown[i]];
    // The same index serves both buffers because the video has scale 1 and its size was asserted
    // above.
    const std::uint8_t* p = last.data() + 3 * i;
    if (Near(colour, PaletteColour{p[0], p[1], p[2]})) ++close;
  }
  // More than 76032 of the 76800 pixels have to match.
  EXPECT_GT(close, SCREEN_WIDTH * SCREEN_HEIGHT * 99 / 100) << close;
  fs::remove_all(folder);

  EXPECT_EQ(RunScriptText("video start menu.gif\n", error), 2);
  EXPECT_NE(error.find(".webm or .mp4"), std::string::npos) << error;
}

}  // namespace
