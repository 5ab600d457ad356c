/*
 * Checks the row of six soft-key boxes at the bottom of the screen and the battery symbol at its
 * top right. Labels are read back as text runs for position and colour, while boxes, gaps and the
 * symbol are checked pixel by pixel. The fixture resets the instrument state before and after each
 * test, because colours, battery level and the symbol's shown flag are shared state that would
 * carry over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "platform/device.h"
#include "life_cycle/instrument_reset.h"
#include "tests/gfx/text_run_lines.h"

namespace {

class SoftKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstrumentState();
    SetNormalColours();
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  }
  void TearDown() override { ResetInstrumentState(); }

  // Returns a copy, so a screen taken before some calls can be compared with the one after them.
  static std::vector<std::uint8_t> Screen() {
    return std::vector<std::uint8_t>(FrameBuffer, FrameBuffer + sizeof FrameBuffer);
  }
};

// Labels of a given width made of 6-pixel digits and one narrower character.
struct LabelCase {
  const char* text;
  std::uint32_t width;
  std::uint32_t slot;
  std::uint32_t expectedX;
};

// Box n begins at x 2 + 53 * (n - 1) and is 51 pixels wide, and a label starts at that edge plus
// (51 - width) / 2. For slot 6 and width 55 this gives 267 - 2 = 265.
TEST_F(SoftKeysTest, LabelsAreCentredAndWideOnesStartLeftOfTheirBox) {
  const LabelCase cases[] = {
      {"00000000!", 51, 3, 108},  // exactly the box width: starts at the box's left edge
      {"00000000'", 52, 3, 108},  // (51 - 52) / 2 truncates to 0
      {"00000000C", 55, 3, 106},  // half the excess, 2 pixels left of the box
      {"00000000C", 55, 6, 265},
      {"0", 6, 2, 55 + 22},
      {"0000000000", 60, 1, 0},  // would start at -2: held at the screen edge
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The expected positions hold only for these widths, so a changed font stops the test here and
    // not at a puzzling x.
    ASSERT_EQ(StringWidth(c.text), c.width);
    // Each case starts from a reset so that the single run expected below is its own label.
    ResetInstrumentState();
    DrawSoftKeyLabel(c.slot, c.text);
    const std::vector<TextRunLine> runs = ScreenTextRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].x, c.expectedX);
    EXPECT_EQ(runs[0].y, SOFT_KEY_TEXT_Y);
    EXPECT_EQ(runs[0].fore, COLOUR_WHITE);  // white on the black box
    EXPECT_EQ(runs[0].back, COLOUR_BLACK);
  }
}

TEST_F(SoftKeysTest, SetSoftKeyDrawsTheTextCentredInItsBoxAndLeavesNormalColours) {
  SetInverseColours();
  ForeColour = COLOUR_BLACK;  // the box is filled in ForeColour
  SetSoftKey(1, 285);         // "OK", 17 pixels
  const std::vector<TextRunLine> runs = ScreenTextRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "OK");
  // Box 1 starts at x 2, and (51 - 17) / 2 = 17 pixels are left before the text.
  EXPECT_EQ(runs[0].x, 19u);
  EXPECT_EQ(ForeColour, COLOUR_BLACK);
  EXPECT_EQ(BackColour, COLOUR_WHITE);
  EXPECT_EQ(GetPixel(2, 227), COLOUR_BLACK);
  EXPECT_EQ(GetPixel(52, 239), COLOUR_BLACK);
  EXPECT_EQ(GetPixel(53, 233), COLOUR_WHITE);  // the gap to box 2
}

TEST_F(SoftKeysTest, SlotsOutsideOneToSixDrawNothing) {
  const std::vector<std::uint8_t> before = Screen();
  for (std::uint32_t slot : {0u, 7u, 100u}) {
    SetSoftKey(slot, 285);
    ClearSoftKey(slot);
    DrawSoftKeyLabel(slot, "OK");
  }
  EXPECT_EQ(Screen(), before);
}

TEST_F(SoftKeysTest, FurnitureDrawsSixBoxesWithTwoPixelGaps) {
  DrawScreenFurniture();
  for (std::uint32_t x = 0; x < SCREEN_WIDTH; ++x) {
    // Boxes repeat every 53 pixels, 51 of box and 2 of gap: x 52 gives remainder 50 and is inside,
    // x 53 gives 51 and is gap. The test for x >= 2 must come first, because x is unsigned and x -
    // 2 would wrap around.
    const bool inBox = x >= 2 && x <= 317 && (x - 2) % 53 < 51;
    EXPECT_EQ(GetPixel(x, 233), inBox ? COLOUR_BLACK : COLOUR_WHITE) << "x " << x;
  }
  EXPECT_EQ(GetPixel(10, 226), COLOUR_WHITE);
  EXPECT_EQ(GetPixel(10, 227), COLOUR_BLACK);
}

TEST_F(SoftKeysTest, ClearScreenWithInverseColoursDrawsWhiteBoxesOnBlack) {
  SetInverseColours();
  ClearScreen();
  EXPECT_EQ(GetPixel(0, 100), COLOUR_BLACK);
  EXPECT_EQ(GetPixel(30, 233), COLOUR_WHITE);
  EXPECT_EQ(GetPixel(53, 233), COLOUR_BLACK);
}

// One row of the battery symbol, columns 298..318, '#' black and '.' white.
std::string BatteryRow(std::uint32_t y) {
  // Character i of the row stands for column 298 + i, so the substring from 2 with length 18 used
  // below covers the body, columns 300 to 317.
  std::string row;
  for (std::uint32_t x = 298; x <= 318; ++x) row += GetPixel(x, y) == COLOUR_BLACK ? '#' : '.';
  return row;
}

std::string Pixels(char c, std::size_t n) { return std::string(n, c); }

struct BatteryCase {
  std::int32_t level;
  std::string row3;  // columns 298..318: terminal 298..300, body 300..317
  std::string row4;
};

// Between the outline columns 300 and 317 lie 16 columns that fill from the right. At level 75
// that is 12 black columns, 305 to 316, leaving 4 white ones. Level 1 is too little for a single
// column and looks like 0, and 101 selects the charging picture.
TEST_F(SoftKeysTest, BatterySymbolShowsTheChargeFromTheRightAndTheChargingArrow) {
  const std::string empty = Pixels('#', 3) + Pixels('.', 16) + "#.";
  const BatteryCase cases[] = {
      {0, empty, empty},
      {1, empty, empty},
      {75, Pixels('#', 3) + Pixels('.', 4) + Pixels('#', 13) + ".", Pixels('#', 3) + Pixels('.', 4) + Pixels('#', 13) + "."},
      {100, Pixels('#', 20) + ".", Pixels('#', 20) + "."},
      // charging: black body, white arrow pointing left along row 4 with its head at 303..304
      {101, Pixels('#', 6) + "." + Pixels('#', 13) + ".", Pixels('#', 2) + Pixels('.', 6) + Pixels('#', 12) + "."},
  };
  for (const BatteryCase& c : cases) {
    SCOPED_TRACE(c.level);
    // Wipes the previous case's symbol, so that no black pixel of it can pass for part of this
    // one.
    FillRect(290, 0, 30, 10, COLOUR_WHITE);
    BatteryLevel = c.level;
    ShowBatterySymbol(1);
    EXPECT_EQ(BatteryRow(3), c.row3);
    EXPECT_EQ(BatteryRow(4), c.row4);
    EXPECT_EQ(BatteryRow(1).substr(2, 18), Pixels('#', 18));  // top of the outline
  }
}

TEST_F(SoftKeysTest, BatterySymbolIsDrawnOnlyWhileShown) {
  BatteryLevel = 75;
  DrawBatterySymbol();
  DrawScreenFurniture();
  EXPECT_EQ(GetPixel(310, 3), COLOUR_WHITE);  // hidden at host start
  // Showing the symbol also draws it at once: the pixel turns black without a call to
  // DrawBatterySymbol.
  ShowBatterySymbol(1);
  EXPECT_EQ(GetPixel(310, 3), COLOUR_BLACK);
  EXPECT_EQ(BatterySymbolShown(), 1);
  ShowBatterySymbol(0);
  // The area is whitened by hand after hiding, so the next check tells only whether
  // DrawBatterySymbol stays idle while the symbol is hidden.
  FillRect(290, 0, 30, 10, COLOUR_WHITE);
  DrawBatterySymbol();
  EXPECT_EQ(GetPixel(310, 3), COLOUR_WHITE);
  ShowBatterySymbol(1);
  ResetInstrumentState();
  EXPECT_EQ(BatterySymbolShown(), 0);
}

}  // namespace
