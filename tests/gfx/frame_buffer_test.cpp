/*
 * Checks the drawing primitives on a white screen of 320 by 240 cells, one byte each, by counting
 * or reading the cells they leave. Further tests check the record of what has changed on the
 * display, as one enclosing rectangle and as a set of rows, which drawing adds to and the tests
 * clear beforehand. The blink tests run BlinkRect beside a key script in virtual time, because it
 * returns only when a key comes.
 */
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

  // Counts over the whole screen, so a cell painted in the wrong place is counted too.
  static int CountColour(std::uint32_t colour) {
    int count = 0;
    for (std::uint8_t cell : FrameBuffer) count += cell == colour;
    return count;
  }
};

// One drawing call and the number of red cells it must leave. The call is a plain function
// pointer, so the lambdas given for it cannot capture anything.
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

// FillRect and VLine draw nothing unless they fit whole, while HLine and InvertRect are cut at the
// edge: 20 cells from column 310 leave 10. The sizes near 2^32 test wrapping: 10 + 0xFFFFFFFF
// gives 9 in 32 bits, which would pass a simple test of the right edge. An outline of 5 by 4 has 2
// * 5 + 2 * 4 - 4 = 14 cells, its corners counted once. Cases that change ForeColour put the
// normal colours back.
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
        DrawCase{"HLine starting beyond the right edge draws nothing", [] { HLine(400, 5, 10, COLOUR_RED); }, 0},
        DrawCase{"FrameRect of height 0 draws nothing", [] { FrameRect(10, 0, 5, 0, COLOUR_RED); }, 0},
        DrawCase{"FrameRect of width 0 draws nothing", [] { FrameRect(10, 10, 0, 5, COLOUR_RED); }, 0},
        DrawCase{"VLine leaving the bottom draws nothing", [] { VLine(5, 230, 20, COLOUR_RED); }, 0},
        DrawCase{"VLine at x 320 draws nothing", [] { VLine(320, 0, 5, COLOUR_RED); }, 0},
        DrawCase{"VLine inside draws its length", [] { VLine(5, 229, 11, COLOUR_RED); }, 11},
        DrawCase{"PutPixel with colour 16 draws nothing", [] { PutPixel(3, 3, 16); }, 0},
        DrawCase{"PutPixel at x 320 draws nothing", [] { PutPixel(320, 0, COLOUR_RED); }, 0},
        DrawCase{"FrameRect draws the outline only", [] { FrameRect(10, 10, 5, 4, COLOUR_RED); }, 14},
        // InvertRect turns white into ForeColour: red here.
        DrawCase{"InvertRect is cut at the right and bottom edges",
                 [] { ForeColour = COLOUR_RED; InvertRect(318, 238, 5, 5); SetNormalColours(); }, 4},
        DrawCase{"InvertRect with a width just under 2^32 is cut at the right edge at once",
                 [] { ForeColour = COLOUR_RED; InvertRect(10, 3, 0xFFFFFFF0u, 2); SetNormalColours(); }, 2 * 310},
        DrawCase{"InvertRect with a height just under 2^32 is cut at the bottom edge at once",
                 [] { ForeColour = COLOUR_RED; InvertRect(7, 200, 1, 0xFFFFFFFFu); SetNormalColours(); }, 40},
        DrawCase{"InvertRect starting beyond the screen inverts nothing",
                 [] { ForeColour = COLOUR_RED; InvertRect(320, 0, 0xFFFFFFFFu, 5); SetNormalColours(); }, 0},
        DrawCase{"InvertRect into a colour outside the palette leaves the cells",
                 [] { ForeColour = 16; InvertRect(0, 0, 10, 10); SetNormalColours(); }, 0}));

TEST_F(FrameBufferTest, GetPixelOutsideTheScreenIsZero) {
  // The last cell of the screen, to show that the limits tested next are exactly one step outside.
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
  // The 8 by 8 area holds a black square of 9 cells, so inverting leaves the other 55 black. The
  // second inversion must bring back the 9.
  EXPECT_EQ(CountColour(COLOUR_BLACK), 64 - 9);
  InvertRect(10, 10, 8, 8);
  EXPECT_EQ(CountColour(COLOUR_BLACK), 9);
  EXPECT_EQ(GetPixel(13, 13), COLOUR_BLACK);
}

// Inverting twice restores only the two current colours. Red becomes white here, and a second
// inversion would make it black.
TEST_F(FrameBufferTest, InvertTurnsAnyOtherColourIntoBackground) {
  FillRect(0, 0, 2, 1, COLOUR_RED);
  InvertRect(0, 0, 2, 1);
  EXPECT_EQ(GetPixel(0, 0), COLOUR_WHITE);
}

// The changed area is the smallest rectangle around all cells written since it was cleared. Pixels
// at (300, 2) and (4, 230) give columns 4 to 300 and rows 2 to 230, so 297 by 229. Drawing that is
// cut counts with its visible part, and drawing that is refused adds nothing.
TEST_F(FrameBufferTest, DrawingMarksTheDisplayChangedAroundEveryCellItWrites) {
  struct AreaCase {
    const char* what;
    void (*draw)();
    DisplayArea expected;
  };
  const AreaCase cases[] = {
      {"one pixel", [] { PutPixel(5, 6, COLOUR_RED); }, {5, 6, 1, 1}},
      {"a pixel off the screen marks no area", [] { PutPixel(320, 6, COLOUR_RED); }, {0, 0, 0, 0}},
      {"a rectangle", [] { FillRect(10, 20, 30, 40, COLOUR_RED); }, {10, 20, 30, 40}},
      {"two pixels apart", [] { PutPixel(300, 2, COLOUR_RED); PutPixel(4, 230, COLOUR_RED); }, {4, 2, 297, 229}},
      {"an inversion cut at the edge", [] { InvertRect(310, 235, 100, 100); }, {310, 235, 10, 5}},
      {"a rectangle that draws nothing", [] { FillRect(310, 0, 20, 10, COLOUR_RED); }, {0, 0, 0, 0}},
  };
  for (const AreaCase& c : cases) {
    // Cleared for each case, as the area would otherwise grow from one case to the next.
    DisplayChanged = false;
    DisplayChangedArea = DisplayArea{0, 0, 0, 0};
    c.draw();
    const DisplayArea& area = DisplayChangedArea;
    // A width of 0 stands for no area. The flag is then left unchecked, and only the empty area is
    // required.
    if (c.expected.width != 0) {
      EXPECT_TRUE(DisplayChanged) << c.what;
    }
    EXPECT_EQ(area.x, c.expected.x) << c.what;
    EXPECT_EQ(area.y, c.expected.y) << c.what;
    EXPECT_EQ(area.width, c.expected.width) << c.what;
    EXPECT_EQ(area.height, c.expected.height) << c.what;
  }
}

TEST_F(FrameBufferTest, DrawingMarksTheRowsOfTheCellsItWrites) {
  DisplayChangedRows = DisplayRows{};
  FillRect(0, 60, 10, 10, COLOUR_RED);  // across the first word's end
  PutPixel(5, 239, COLOUR_RED);
  // Rows 127 and 128 lie on either side of a multiple of 64, as rows 60 to 69 do.
  InvertRect(0, 127, 5, 2);
  // All rows are compared, so a row marked without having been written fails as well as one left
  // out.
  for (std::uint32_t y = 0; y < 240; ++y) {
    const bool written = (y >= 60 && y < 70) || y == 127 || y == 128 || y == 239;
    EXPECT_EQ(HasRow(DisplayChangedRows, y), written) << "row " << y;
  }
}

TEST_F(FrameBufferTest, ClearScreenWithInverseColoursClearsToBlack) {
  SetInverseColours();
  ClearScreen();
  EXPECT_EQ(GetPixel(160, 100), COLOUR_BLACK);
  // The colours are global, so the inverse pair is put back to normal before the test ends.
  SetNormalColours();
}

// BlinkRect inverts the rectangle again and again until a key is queued, and must undo an
// inversion still showing when it returns. The key is left in the queue.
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
                    // Put back as the first step of the run, so that anything drawn while the run
                    // starts is not blamed on BlinkRect.
                    std::memcpy(FrameBuffer, before, sizeof before);
                    // The rectangle covers columns and rows 48 to 55, the black square with a
                    // white border of two cells, so both colours are inverted and must be
                    // restored.
                    BlinkRect(48, 48, 8, 8);
                    returnedAt = HeadlessNow();
                  },
                  script, error),
              1)
        << error;
    // The whole buffer is compared, so a change outside the rectangle fails too.
    EXPECT_EQ(std::memcmp(FrameBuffer, before, sizeof before), 0) << script;
    EXPECT_EQ(KeyQueueCount(), 1) << "the key stays queued for the caller";
  }
}

// The right edge, 40 + 0xFFFFFFF0, wraps to 24 in 32 bits, left of the start. The blink must still
// come back for the key and restore each cell it inverted.
TEST_F(FrameBufferTest, BlinkOfAHugeRectangleReturnsOnKeyAndLeavesTheScreenAsFound) {
  FillRect(50, 50, 4, 4, COLOUR_BLACK);
  std::uint8_t before[sizeof FrameBuffer];
  std::memcpy(before, FrameBuffer, sizeof before);
  std::string error;
  ASSERT_EQ(RunScriptAround(
                [&] {
                  std::memcpy(FrameBuffer, before, sizeof before);
                  BlinkRect(40, 40, 0xFFFFFFF0u, 0xFFFFFFF0u);
                },
                            "wait 1300\npress enter\nwait 500\n", error),
            1)
      << error;
  EXPECT_EQ(std::memcmp(FrameBuffer, before, sizeof before), 0);
}

}  // namespace
