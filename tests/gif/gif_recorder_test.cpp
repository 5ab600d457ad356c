/*
 * Records known pictures with GifRecorder, decodes the file with giflib and compares pictures,
 * delays and colours with what was put in. A recording goes through Start, then AddFrame with a
 * picture and a clock time in milliseconds, then Finish with the end time. A frame's delay is
 * known only when the next different picture or the end arrives, so the tests check sums of delays
 * as well as single ones. Each test writes into a folder of its own, which is removed afterwards,
 * except for the one that writes to a device.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/gif/gif_recorder.h"

namespace {

using Picture = std::vector<std::uint8_t>;
constexpr int kPixels = SCREEN_WIDTH * SCREEN_HEIGHT;

struct DecodedFrame {
  Picture picture;  // the whole canvas after this frame, at 1x
  int delay;        // hundredths of a second
};

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<GifColorType> colours;
  bool loops = false;
  std::vector<DecodedFrame> frames;
};

// Decodes the file as a viewer shows it: each frame drawn over the canvas the ones before
// left, then read back at 1x, checking that every scale x scale block is one colour.
Decoded Decode(const std::string& path, int scale) {
  Decoded decoded;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  // Callers get an empty result after a failure, so they check the number of frames before they
  // index them.
  if (gif == nullptr || DGifSlurp(gif) == GIF_ERROR) {
    ADD_FAILURE() << "cannot decode " << path;
    return decoded;
  }
  decoded.width = gif->SWidth;
  decoded.height = gif->SHeight;
  if (gif->SColorMap != nullptr) {
    decoded.colours.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
  }
  // Starts in the background colour, which stays wherever no frame has drawn.
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(gif->SWidth) * gif->SHeight,
                                   static_cast<std::uint8_t>(gif->SBackGroundColor));
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      // This application block, an 11-byte name, is the usual mark that a GIF repeats.
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::string(reinterpret_cast<char*>(block.Bytes), 11) == "NETSCAPE2.0") {
        decoded.loops = true;
      }
    }
    GraphicsControlBlock control{};
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
    // Without a transparent colour every pixel of a frame replaces the one below it, so the copy
    // further down needs no test for pixels to skip.
    EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
    const GifImageDesc& desc = image.ImageDesc;
    // The pixels are compared as colour numbers, which holds only if all frames share the one
    // global table.
    EXPECT_EQ(desc.ColorMap, nullptr) << "frame " << i << " brings colours of its own";
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        // A frame may cover just a part of the canvas, so its own offset and width are used on one
        // side and the canvas width on the other.
        canvas[(desc.Top + y) * gif->SWidth + desc.Left + x] = image.RasterBits[y * desc.Width + x];
      }
    }
    Picture picture(kPixels);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        // The top left pixel stands for its block, and the rest of the block must equal it.
        const std::uint8_t colour = canvas[y * scale * gif->SWidth + x * scale];
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            if (canvas[(y * scale + dy) * gif->SWidth + x * scale + dx] != colour) {
              ADD_FAILURE() << "frame " << i << ": pixel " << x << "," << y << " is not one colour";
              DGifCloseFile(gif, &error);
              return decoded;
            }
          }
        }
        picture[y * SCREEN_WIDTH + x] = colour;
      }
    }
    decoded.frames.push_back({picture, control.DelayTime});
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

Picture Filled(std::uint8_t colour) { return Picture(kPixels, colour); }

Picture WithBox(Picture picture, int x, int y, int width, int height, std::uint8_t colour) {
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) picture[row * SCREEN_WIDTH + column] = colour;
  }
  return picture;
}

Picture Striped() {
  Picture picture(kPixels);
  // The colour steps every 3 pixels and once more every 977, so the rows do not repeat: pixel 976
  // gives 325 % 16 = 5 and pixel 977 gives (325 + 1) % 16 = 6.
  for (int i = 0; i < kPixels; ++i) picture[i] = static_cast<std::uint8_t>((i / 3 + i / 977) % 16);
  return picture;
}

class GifRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the name it chose over the X letters.
    char pattern[] = "/tmp/velkaro-gif-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

// One call of AddFrame: a picture and the clock time at which it appears.
struct Shown {
  const Picture* picture;  // nullptr: the off page
  std::uint32_t timeMs;
};

TEST_F(GifRecorderTest, EveryFrameDecodesToTheDisplayWithItsDelayAtEveryScale) {
  const Picture white = Filled(15);
  const Picture menu = WithBox(white, 0, 200, 320, 40, 9);
  const Picture cursor = WithBox(menu, 17, 31, 50, 11, 10);
  const Picture striped = Striped();
  const Picture black = Filled(0);
  // Times as a host's clock gives them, not from zero and not on 10 ms steps.
  const std::vector<Shown> shown = {
      {nullptr, 1003}, {&white, 1503}, {&menu, 1553}, {&menu, 1603},  // unchanged: no frame
      {&cursor, 2054}, {&striped, 2109}, {&cursor, 2711}, {nullptr, 3000},
  };
  // One entry fewer than the steps, as the repeated menu adds no frame. The off page decodes as
  // all black.
  const std::vector<const Picture*> expectedPictures = {&black, &white, &menu, &cursor,
                                                        &striped, &cursor, &black};
  // Each time is taken from the start at 1003 ms and rounded to the hundredth before the
  // difference is formed, so rounding errors do not add up. The striped picture comes at 1106 ms,
  // or 111, and goes at 1708 ms, or 171, which gives 60.
  const std::vector<int> expectedDelays = {50, 5, 50, 6, 60, 29, 100};
  for (int scale = 1; scale <= GIF_MAXIMUM_SCALE; ++scale) {
    SCOPED_TRACE(scale);
    // The same name serves every scale, so each Start must replace the file before it.
    const std::string path = PathOf("display.gif");
    GifRecorder recorder;
    ASSERT_TRUE(recorder.Start(path, scale, Palette)) << recorder.Error();
    for (const Shown& step : shown) {
      ASSERT_TRUE(recorder.AddFrame(step.picture ? step.picture->data() : nullptr, step.timeMs));
    }
    ASSERT_TRUE(recorder.Finish(4000));
    EXPECT_FALSE(recorder.Recording());

    const Decoded decoded = Decode(path, scale);
    EXPECT_EQ(decoded.width, 320 * scale);
    EXPECT_EQ(decoded.height, 240 * scale);
    ASSERT_EQ(decoded.colours.size(), 16u);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(decoded.colours[i].Red, Palette[i].red);
      EXPECT_EQ(decoded.colours[i].Green, Palette[i].green);
      EXPECT_EQ(decoded.colours[i].Blue, Palette[i].blue);
    }
    EXPECT_TRUE(decoded.loops);
    // Must stop the test on a mismatch, since the loop below indexes the expected lists by the
    // decoded frames.
    ASSERT_EQ(decoded.frames.size(), expectedPictures.size());
    int total = 0;
    for (std::size_t i = 0; i < decoded.frames.size(); ++i) {
      EXPECT_TRUE(decoded.frames[i].picture == *expectedPictures[i]) << "frame " << i;
      EXPECT_EQ(decoded.frames[i].delay, expectedDelays[i]) << "frame " << i;
      total += decoded.frames[i].delay;
    }
    EXPECT_EQ(total, 300);  // 1003 ms to 4000 ms, to the hundredth
  }
}

TEST_F(GifRecorderTest, APictureShownTooBrieflyForABrowserGivesWayToTheNext) {
  const Picture white = Filled(15);
  const Picture flash = WithBox(white, 10, 10, 5, 5, 10);
  const Picture settled = WithBox(white, 100, 100, 5, 5, 9);
  GifRecorder recorder;
  ASSERT_TRUE(recorder.Start(PathOf("brief.gif"), 1, Palette));
  ASSERT_TRUE(recorder.AddFrame(white.data(), 0));
  ASSERT_TRUE(recorder.AddFrame(flash.data(), 500));
  ASSERT_TRUE(recorder.AddFrame(settled.data(), 512));  // the flash showed for 12 ms
  ASSERT_TRUE(recorder.Finish(1000));
  const Decoded decoded = Decode(PathOf("brief.gif"), 1);
  ASSERT_EQ(decoded.frames.size(), 2u);
  EXPECT_TRUE(decoded.frames[1].picture == settled);
  EXPECT_EQ(decoded.frames[0].delay + decoded.frames[1].delay, 100);
  // The first picture keeps its 50 hundredths, so the settled one starts at 500 ms, where the
  // flash had started, and not at 512.
  EXPECT_EQ(decoded.frames[0].delay, 50);
}

TEST_F(GifRecorderTest, AStillPictureLongerThanOneDelayIsHeldByRepeats) {
  const Picture white = Filled(15);
  GifRecorder recorder;
  ASSERT_TRUE(recorder.Start(PathOf("long.gif"), 2, Palette));
  ASSERT_TRUE(recorder.AddFrame(white.data(), 0));
  ASSERT_TRUE(recorder.Finish(700000));  // 70,000 hundredths
  const Decoded decoded = Decode(PathOf("long.gif"), 2);
  ASSERT_EQ(decoded.frames.size(), 2u);
  // A GIF delay is a 16-bit number, so 65535 is the longest one frame can hold. The second frame
  // carries the other 4465.
  EXPECT_EQ(decoded.frames[0].delay, 65535);
  EXPECT_EQ(decoded.frames[1].delay, 70000 - 65535);
  EXPECT_TRUE(decoded.frames[1].picture == white);
}

TEST_F(GifRecorderTest, AFileThatCannotBeWrittenOrABadScaleIsRefusedWithAReason) {
  GifRecorder recorder;
  // The folder does not exist, so the file cannot be created.
  EXPECT_FALSE(recorder.Start(PathOf("no-such-folder/display.gif"), 1, Palette));
  EXPECT_NE(recorder.Error().find("no-such-folder/display.gif"), std::string::npos);
  EXPECT_FALSE(recorder.Recording());
  // One value below and one above the accepted scales.
  for (int scale : {0, 5}) {
    EXPECT_FALSE(recorder.Start(PathOf("display.gif"), scale, Palette));
    EXPECT_FALSE(recorder.Error().empty());
  }
}

TEST_F(GifRecorderTest, AFullDiskIsReportedWhenAFrameCannotBeWritten) {
  // On Linux this device can be opened, but writes to it fail as on a full disk.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const Picture striped = Striped();
  const Picture white = Filled(15);
  GifRecorder recorder;
  ASSERT_TRUE(recorder.Start("/dev/full", 4, Palette));
  bool failed = false;
  // Output may be buffered, so the failure need not come with the first frame. Striped and white
  // take turns to make almost every pixel change and so produce much data.
  for (int i = 0; i < 50 && !failed; ++i) {
    failed = !recorder.AddFrame((i % 2 ? striped : white).data(), 100 * i);
  }
  // The last chance for data still held back to meet the error.
  if (!failed) failed = !recorder.Finish(10000);
  EXPECT_TRUE(failed);
  // A failed write also ends the recording, and the reason stays readable.
  EXPECT_FALSE(recorder.Recording());
  EXPECT_FALSE(recorder.Error().empty());
}

}  // namespace
