#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "platform/device.h"

namespace {

class FrameBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    std::memset(FrameBuffer, COLOUR_WHITE, sizeof FrameBuffer);
  }

  static int CountColour(std::uint32_t colour) {
    int count = 0;
    for (std::uint8_t cell : FrameBuffer) count += cell == colour;
    return count;
  }
};

struct DrawCase {
  const char* what;
  void (*draw)();
  int expectedPixels;  // cells painted red
};

class Clipping : public FrameBufferTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(Clipping, PaintsOnlyWhatTheRulesAllow) {
  GetParam().draw();
  EXPECT_EQ(CountColour(COLOUR_RED), GetParam().expectedPixels) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, Clipping,
    ::testing::Values(
        DrawCase{"FillRect leaving the right edge draws nothing", [] { FillRect(310, 0, 20, 10, COLOUR_RED); }, 0},
        DrawCase{"FillRect inside draws width x height", [] { FillRect(310, 0, 10, 10, COLOUR_RED); }, 100},
        DrawCase{"FillRect with colour 16 draws nothing", [] { FillRect(0, 0, 10, 10, 16); }, 0},
        DrawCase{"FillRect of zero width draws nothing", [] { FillRect(0, 0, 0, 10, COLOUR_RED); }, 0},
        DrawCase{"FillRect whose width wraps around draws nothing", [] { FillRect(10, 0, 0xFFFFFFFFu, 1, COLOUR_RED); }, 0},
        DrawCase{"HLine is cut at the right edge", [] { HLine(310, 0, 20, COLOUR_RED); }, 10},
        DrawCase{"HLine of length 0 draws nothing", [] { HLine(5, 5, 0, COLOUR_RED); }, 0},
        DrawCase{"VLine leaving the bottom draws nothing", [] { VLine(5, 230, 20, COLOUR_RED); }, 0},
        DrawCase{"VLine at x 320 draws nothing", [] { VLine(320, 0, 5, COLOUR_RED); }, 0},
        DrawCase{"VLine inside draws its length", [] { VLine(5, 229, 11, COLOUR_RED); }, 11},
        DrawCase{"PutPixel with colour 16 draws nothing", [] { PutPixel(3, 3, 16); }, 0},
        DrawCase{"PutPixel at x 320 draws nothing", [] { PutPixel(320, 0, COLOUR_RED); }, 0},
        DrawCase{"FrameRect draws the outline only", [] { FrameRect(10, 10, 5, 4, COLOUR_RED); }, 14}));

TEST_F(FrameBufferTest, GetPixelOutsideTheScreenIsZero) {
  PutPixel(319, 239, COLOUR_RED);
  EXPECT_EQ(GetPixel(319, 239), COLOUR_RED);
  EXPECT_EQ(GetPixel(320, 0), 0u);
  EXPECT_EQ(GetPixel(0, 240), 0u);
}

TEST_F(FrameBufferTest, InvertTurnsBlackOnWhiteIntoWhiteOnBlackAndBack) {
  FillRect(12, 12, 3, 3, COLOUR_BLACK);
  InvertRect(10, 10, 8, 8);
  EXPECT_EQ(GetPixel(10, 10), COLOUR_BLACK);
  EXPECT_EQ(GetPixel(13, 13), COLOUR_WHITE);
  EXPECT_EQ(CountColour(COLOUR_BLACK), 64 - 9);
  InvertRect(10, 10, 8, 8);
  EXPECT_EQ(CountColour(COLOUR_BLACK), 9);
  EXPECT_EQ(GetPixel(13, 13), COLOUR_BLACK);
}

TEST_F(FrameBufferTest, InvertTurnsAnyOtherColourIntoBackground) {
  FillRect(0, 0, 2, 1, COLOUR_RED);
  InvertRect(0, 0, 2, 1);
  EXPECT_EQ(GetPixel(0, 0), COLOUR_WHITE);
}

TEST_F(FrameBufferTest, DrawingMarksTheDisplayChanged) {
  DisplayChanged = false;
  FillRect(0, 0, 1, 1, COLOUR_RED);
  EXPECT_TRUE(DisplayChanged);
}

TEST_F(FrameBufferTest, ClearScreenWithInverseColoursClearsToBlack) {
  SetInverseColours();
  ClearScreen();
  EXPECT_EQ(GetPixel(160, 100), COLOUR_BLACK);
  SetNormalColours();
}

TEST_F(FrameBufferTest, BlinkReturnsOnKeyAndLeavesRectangleAsFound) {
  FillRect(50, 50, 4, 4, COLOUR_BLACK);
  std::uint8_t before[sizeof FrameBuffer];
  std::memcpy(before, FrameBuffer, sizeof before);
  // Keys at odd moments of the blink, so the rectangle may be inverted when they come.
  for (const char* script : {"wait 300\npress enter\nwait 500\n", "wait 700\npress enter\nwait 500\n",
                             "wait 1900\npress enter\nwait 500\n"}) {
    std::memcpy(FrameBuffer, before, sizeof before);
    std::uint64_t returnedAt = 0;
    std::string error;
    ASSERT_EQ(RunScriptAround(
                  [&] {
                    std::memcpy(FrameBuffer, before, sizeof before);
                    BlinkRect(48, 48, 8, 8);
                    returnedAt = HeadlessNow();
                  },
                  script, error),
              1)
        << error;
    EXPECT_EQ(std::memcmp(FrameBuffer, before, sizeof before), 0) << script;
    EXPECT_EQ(KeyQueueCount(), 1) << "the key stays queued for the caller";
  }
}

}  // namespace
