/*
 * Draws markup texts by number into the frame buffer and checks what lands on the screen.
 * ScreenTextRuns reads the drawn lines back with position and colours, while GetPixel checks lines
 * and images for which there is no text. The fixture starts each test from a reset, in normal
 * colours on a white screen, so black or red pixels come from the markup under test. A test that
 * draws a second page whitens the screen itself first, or the runs of both pages would mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/image.h"
#include "gfx/markup.h"
#include "life_cycle/instrument_reset.h"
#include "tests/gfx/text_run_lines.h"

namespace {

class MarkupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstrumentState();  // ENGLISH
    SetNormalColours();
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  }
  void TearDown() override { ResetInstrumentState(); }

  // Returns a pointer into the caller's vector, so the vector must be a named variable that
  // outlives the pointer. The first match wins, and nullptr means that no run begins with the
  // text, which callers must assert before they read the run.
  static const TextRunLine* RunStarting(const std::vector<TextRunLine>& runs, const std::string& start) {
    for (const TextRunLine& run : runs) {
      // With start position 0, rfind can only match at the very beginning, so this is a prefix
      // test and not a search through the whole run.
      if (run.text.rfind(start, 0) == 0) return &run;
    }
    return nullptr;
  }

  static std::uint32_t Width(const std::string& text) { return StringWidth(text.c_str()); }
};

TEST_F(MarkupTest, CentredLineStartsBelowTheTitleArea) {
  DrawMarkup(226);  // "\tCThe test result cannot be saved.\n"
  const std::vector<TextRunLine> runs = ScreenTextRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "The test result cannot be saved.");
  EXPECT_EQ(runs[0].y, MARKUP_START_Y);
  // Centring halves the width in whole pixels: a run 17 pixels wide would start at 160 - 8 = 152.
  EXPECT_EQ(runs[0].x, 160 - Width(runs[0].text) / 2);
  EXPECT_EQ(TextY, 46u);
}

TEST_F(MarkupTest, RowColumnAndMarginCodesPlaceTitleAndIndentEveryWrappedLine) {
  DrawMarkup(416);  // "\v012\tCLOOSE CONTACT\n\r003\nThe location of lose contacts ..."
  const std::vector<TextRunLine> runs = ScreenTextRuns();
  const TextRunLine* title = RunStarting(runs, "LOOSE CONTACT");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->y, 12u);
  EXPECT_EQ(title->x, 160 - Width("LOOSE CONTACT") / 2);
  const TextRunLine* body = RunStarting(runs, "The location");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->x, 3u);
  EXPECT_EQ(body->y, 34u);
  int bodyLines = 0;
  for (const TextRunLine& run : runs) {
    // The title on row 12 is skipped here. What stands from row 34 down is the body, and each of
    // its wrapped lines must return to the margin of 3.
    if (run.y < 34) continue;
    EXPECT_EQ(run.x, 3u) << run.text;
    EXPECT_LE(run.x + Width(run.text), MARKUP_RIGHT_LIMIT) << run.text;
    ++bodyLines;
  }
  EXPECT_EQ(bodyLines, 4);
}

TEST_F(MarkupTest, ImageYFieldEndsAfterSevenCharactersWhenItsSemicolonIsMissing) {
  // 412 holds "\b105,1,55,\n\n\n\n\n": the Y field reads "55,\n\n\n\n" and one line feed
  // remains; X has one character, so it counts in 8-pixel cells.
  DrawMarkup(412);
  // The page is copied before the screen is whitened, because the image drawn alone below takes
  // its place in the same frame buffer.
  std::vector<std::uint8_t> page(FrameBuffer, FrameBuffer + sizeof FrameBuffer);
  FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  DrawImageById(105, 8, 55);
  int compared = 0;
  for (std::uint32_t y = 63; y < 178; ++y) {  // below the cable labels on row 52
    for (std::uint32_t x = 8; x < SCREEN_WIDTH; ++x) {
      // The copy holds one byte per pixel, 320 to a row. The assertion ends the test at the first
      // difference instead of reporting thousands of them.
      ASSERT_EQ(page[320 * y + x], GetPixel(x, y)) << x << ", " << y;
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
  // The screen now holds only the comparison image, so the page is drawn again before its texts
  // are read.
  SetNormalColours();
  FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  DrawMarkup(412);
  const std::vector<TextRunLine> runs = ScreenTextRuns();
  const TextRunLine* z1 = RunStarting(runs, "Cable (Z1)");
  ASSERT_NE(z1, nullptr);
  EXPECT_EQ(z1->x, 108u);
  EXPECT_EQ(z1->y, 52u);
  const TextRunLine* last = RunStarting(runs, "determined");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->x, 3u);
  EXPECT_EQ(last->y, 202u);
}

TEST_F(MarkupTest, ColourCodesColourTheirLinesAndNormalColoursComeBack) {
  // Starting in inverse colours shows that DrawMarkup ends in normal colours by itself and does
  // not merely keep those it found.
  SetInverseColours();
  DrawMarkup(426);  // the two warning lines between \fc10 and \fc00, each centred on 184 by \tc
  EXPECT_EQ(ForeColour, COLOUR_BLACK);
  EXPECT_EQ(BackColour, COLOUR_WHITE);
  SetNormalColours();
  FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  DrawMarkup(426);
  int red = 0;
  for (const TextRunLine& run : ScreenTextRuns()) {
    if (run.fore == COLOUR_RED) {
      ++red;
      EXPECT_EQ(run.x, 184 - Width(run.text) / 2) << run.text;
    } else {
      EXPECT_EQ(run.fore, COLOUR_BLACK) << run.text;
    }
  }
  EXPECT_EQ(red, 2);
}

TEST_F(MarkupTest, SpaceThatWouldReachTheRightLimitEndsTheLine) {
  // In 406 the word "F1" ends at x 313: a space there would end at 319.
  DrawMarkup(406);
  const std::vector<TextRunLine> runs = ScreenTextRuns();
  const TextRunLine* line = RunStarting(runs, "1. Measure");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text.back(), '1');
  EXPECT_EQ(line->x + Width(line->text), 313u);
  const TextRunLine* next = RunStarting(runs, "SAVE.");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->x, 3u);
  // Wrapped lines follow each other 11 pixels apart.
  EXPECT_EQ(next->y, line->y + 11);
}

TEST_F(MarkupTest, LineCodeDrawsInTheTextColour) {
  DrawMarkup(430);  // "\bxln,040,24,240;" under the title
  // The line starts at x 40 and is 240 pixels long, so its last pixel is 40 + 240 - 1 = 279. The
  // pixels on both sides and the row below must stay white.
  EXPECT_EQ(GetPixel(39, 24), COLOUR_WHITE);
  EXPECT_EQ(GetPixel(40, 24), COLOUR_BLACK);
  EXPECT_EQ(GetPixel(279, 24), COLOUR_BLACK);
  EXPECT_EQ(GetPixel(280, 24), COLOUR_WHITE);
  EXPECT_EQ(GetPixel(100, 25), COLOUR_WHITE);
}

TEST_F(MarkupTest, VerticalLineCodeDrawsDownFromItsStart) {
  DrawMarkup(385);  // the single-pair main menu's brackets: "\byln,120,27,45;\byln,121,27,45;"
  for (std::uint32_t x : {120u, 121u}) {
    EXPECT_EQ(GetPixel(x, 26), COLOUR_WHITE) << x;
    EXPECT_EQ(GetPixel(x, 27), COLOUR_BLACK) << x;
    // Row 27 plus 45 pixels makes 71 the last black row and 72 the first white one.
    EXPECT_EQ(GetPixel(x, 71), COLOUR_BLACK) << x;
    EXPECT_EQ(GetPixel(x, 72), COLOUR_WHITE) << x;
  }
  EXPECT_EQ(GetPixel(122, 50), COLOUR_WHITE);
}

}  // namespace
