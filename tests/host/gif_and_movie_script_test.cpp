/*
 * Runs whole scripts that record the display as a GIF or the keys as a movie, and checks the
 * results against PNG shots. Demonstration builds the script for a fixed row of timed keys and
 * slips other commands in at their own times, so that a GIF run and a shot run see the same
 * instrument at the same moments. DecodeGif rebuilds the pictures as RGB, the form ReadPngRgb
 * gives for the shots. The comparisons rest on the script's time being repeatable.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/headless/display_picture.h"
#include "host/headless/gif_commands.h"
#include "host/headless/script.h"

namespace {

std::string Temp(const std::string& name) { return ::testing::TempDir() + name; }

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct GifFrame {
  std::vector<std::uint8_t> rgb;  // the whole picture as shown
  int startMs = 0;
  int delayHundredths = 0;
};

// Decodes with giflib and composes each frame over the ones before, as a viewer shows them.
std::vector<GifFrame> DecodeGif(const std::string& path, int& width, int& height) {
  int status = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &status);
  EXPECT_NE(gif, nullptr) << path;
  // ASSERT_NE cannot be used in a function that returns a value, so the null case needs its own
  // return.
  if (gif == nullptr) return {};
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  width = gif->SWidth;
  height = gif->SHeight;
  const ColorMapObject* map = gif->SColorMap;
  EXPECT_EQ(map->ColorCount, 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(map->Colors[i].Red, Palette[i].red) << i;
    EXPECT_EQ(map->Colors[i].Blue, Palette[i].blue) << i;
  }
  // Three bytes for each pixel, black until a frame draws there.
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(width) * height * 3, 0);
  std::vector<GifFrame> frames;
  int time = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& desc = image.ImageDesc;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const GifColorType& colour = map->Colors[image.RasterBits[y * desc.Width + x]];
        std::uint8_t* pixel = &canvas[3 * (static_cast<std::size_t>(desc.Top + y) * width + desc.Left + x)];
        pixel[0] = colour.Red;
        pixel[1] = colour.Green;
        pixel[2] = colour.Blue;
      }
    }
    GraphicsControlBlock control;
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
    // Stores a copy of the canvas as it stands, because the next frame draws on over the same one.
    frames.push_back({canvas, time, control.DelayTime});
    // A frame starts where the delays before it end; one hundredth is 10 ms.
    time += control.DelayTime * 10;
  }
  DGifCloseFile(gif, &status);
  return frames;
}

// The keys of a short demonstration, at their times after the start of the recording.
struct TimedKey {
  int ms;
  const char* key;
};
// Times must not fall after kDemonstrationEndMs, where the callers stop their recording.
constexpr TimedKey kDemonstration[] = {{0, "f5"}, {700, "down"}, {1400, "enter"}, {2600, "esc"}};
constexpr int kDemonstrationEndMs = 3300;
const std::string kToMainMenu = "press power\nwait 5000\n";

// The script that presses the keys at their times and puts each extra line at its time.
std::string Demonstration(std::vector<std::pair<int, std::string>> extra) {
  // The keys go in after the caller's lines, which matters for equal times in the sort below.
  for (const TimedKey& key : kDemonstration) extra.push_back({key.ms, std::string("press ") + key.key + "\n"});
  // Only times are compared and the sort is stable, so at 0 ms a "gif start" stays ahead of the
  // first key and the recording includes what F5 does.
  std::stable_sort(extra.begin(), extra.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string script = kToMainMenu;
  int now = 0;
  for (const auto& [ms, line] : extra) {
    // Turns times into gaps. With the keys at 0, 700, 1400 and 2600 and a stop at 3300 the waits
    // are 700, 700, 1200 and 700; lines at the same time get no wait between them.
    if (ms > now) script += "wait " + std::to_string(ms - now) + "\n";
    now = std::max(now, ms);
    script += line;
  }
  return script;
}

TEST(GifScript, EveryFrameAndDelayMatchTheShotsOfTheSameMoments) {
  const std::string gifPath = Temp("demonstration.gif");
  std::string error;
  ASSERT_EQ(RunScriptText(Demonstration({{0, "gif start " + gifPath + " 2\n"}, {kDemonstrationEndMs, "gif stop\n"}}), error), 0) << error;
  int width = 0, height = 0;
  const std::vector<GifFrame> frames = DecodeGif(gifPath, width, height);
  ASSERT_EQ(width, 2 * SCREEN_WIDTH);
  ASSERT_EQ(height, 2 * SCREEN_HEIGHT);
  ASSERT_GE(frames.size(), 4u);  // a change for every key (the first is at the start)
  // The delays must add up to the full time, including the rest after the last key.
  EXPECT_EQ(frames.back().startMs + frames.back().delayHundredths * 10, kDemonstrationEndMs);

  // The same keys again, with a shot in the middle of every frame's time.
  std::vector<std::pair<int, std::string>> shots;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Half the delay in milliseconds is hundredths x 10 / 2. A frame from 700 ms with a delay of
    // 70 is shot at 1050 ms, away from its edges, where rounding could pick the neighbour.
    const int middle = frames[i].startMs + frames[i].delayHundredths * 5;
    // Scale 2, as in the GIF, so that the pixels can be compared directly.
    shots.push_back({middle, "shot " + Temp("frame" + std::to_string(i) + ".png") + " 2\n"});
  }
  ASSERT_EQ(RunScriptText(Demonstration(shots), error), 0) << error;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    std::vector<std::uint8_t> shot;
    int shotWidth = 0, shotHeight = 0;
    ASSERT_EQ(ReadPngRgb(Temp("frame" + std::to_string(i) + ".png"), shot, shotWidth, shotHeight, error), 1) << error;
    // Compared with == inside EXPECT_TRUE, so a failure does not print whole pictures.
    EXPECT_TRUE(shot == frames[i].rgb) << "frame " << i << " from " << frames[i].startMs << " ms";
  }
}

TEST(GifScript, SameScriptGivesTheSameBytesAndAnUnstoppedGifEndsWithTheScript) {
  std::string error;
  ASSERT_EQ(RunScriptText(Demonstration({{0, "gif start " + Temp("again1.gif") + "\n"}, {kDemonstrationEndMs, "gif stop\n"}}), error), 0) << error;
  // The "wait 0" does nothing itself, but its time makes the script wait until 3300 ms. Without it
  // the script and its GIF would end with the key at 2600 ms.
  ASSERT_EQ(RunScriptText(Demonstration({{0, "gif start " + Temp("again2.gif") + "\n"}, {kDemonstrationEndMs, "wait 0\n"}}), error), 0) << error;
  EXPECT_EQ(ReadBytes(Temp("again1.gif")), ReadBytes(Temp("again2.gif")));
}

TEST(MovieScript, RecordedScriptPlayedBackShowsTheSameScreens) {
  const std::string movie = Temp("from_script.dat");
  std::remove(movie.c_str());
  std::string error;
  // Recording starts before the power key, so the movie holds that key too and can be played from
  // the off state.
  const std::string recording = "record " + movie + "\n" + kToMainMenu + "shot " + Temp("rec1.png") +
                                "\npress f5\nwait 1000\nshot " + Temp("rec2.png") +
                                "\npress enter\nwait 1000\nshot " + Temp("rec3.png") + "\nrecord stop\n";
  ASSERT_EQ(RunScriptText(recording, error), 0) << error;
  EXPECT_EQ(ReadBytes(movie).size(), 3u * 5u);  // power, F5, ENTER: 5-byte records

  // Presses no keys: they come from the movie. The waits repeat those of the recording, so each
  // shot falls at the same moment as its partner.
  const std::string playing = "play " + movie + "\nwait 5000\nshot " + Temp("play1.png") + "\nwait 1000\nshot " +
                              Temp("play2.png") + "\nwait 1000\nshot " + Temp("play3.png") + "\n";
  ASSERT_EQ(RunScriptText(playing, error), 0) << error;
  for (const char* n : {"1", "2", "3"}) {
    EXPECT_EQ(ReadBytes(Temp(std::string("rec") + n + ".png")), ReadBytes(Temp(std::string("play") + n + ".png"))) << n;
  }

  // The desktop program's movie player, through the GIF export: its last frame is the end.
  const std::string gifPath = Temp("from_script.gif");
  // Returns 1 when the GIF was written; the case with no movie, in the next test, gives 0.
  ASSERT_EQ(WriteMovieGif(movie, gifPath, 1, HeadlessSettings{}, error), 1) << error;
  int width = 0, height = 0;
  const std::vector<GifFrame> frames = DecodeGif(gifPath, width, height);
  ASSERT_FALSE(frames.empty());
  std::vector<std::uint8_t> last;
  ASSERT_EQ(ReadPngRgb(Temp("rec3.png"), last, width, height, error), 1) << error;
  // The recording ended after the third shot, so the last frame must show that same screen.
  EXPECT_TRUE(frames.back().rgb == last);
}

TEST(MovieScript, MisusedCommandsAreFailedLines) {
  struct Case {
    std::string script;
    const char* message;
  };
  const Case cases[] = {
      {"gif stop\n", "line 1: no GIF is being recorded"},
      {"gif start " + Temp("x.gif") + "\ngif start " + Temp("y.gif") + "\n", "line 2: a GIF is already"},
      {"gif start " + Temp("x.gif") + " 9\n", "line 1: bad scale"},
      {"record stop\n", "line 1: no movie is being recorded"},
      {"record /nonexistent-dir/m.dat\n", "line 1: cannot write"},
      {"play /nonexistent-dir/m.dat\n", "line 1: no movie file"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(RunScriptText(c.script, error), 2) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " gave: " << error;
  }
  std::string error;
  // Called directly there is no script line to name, so only the reason is checked.
  EXPECT_EQ(WriteMovieGif("/nonexistent-dir/m.dat", Temp("z.gif"), 1, HeadlessSettings{}, error), 0);
  EXPECT_NE(error.find("no movie file"), std::string::npos) << error;
}

}  // namespace
