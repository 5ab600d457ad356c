#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/soft_keys.h"
#include "gfx/text_runs.h"
#include "tests/gfx/text_run_lines.h"
#include "life_cycle/instrument_reset.h"

namespace {

class TextRunsTest : public ::testing::Test {
 protected:
  // Gives each test a white page and normal colours, which is why plain text is listed with fore 0
  // and back 15.
  void SetUp() override {
    ResetInstrumentState();
    SetNormalColours();
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
  }
  void TearDown() override { ResetInstrumentState(); }

  static void DrawAt(std::uint32_t x, std::uint32_t y, const char* text) {
    SetTextPos(x, y);
    DrawString(text);
  }
};

TEST_F(TextRunsTest, RunsThatContinueEachOtherAreOneLine) {
  DrawAt(10, 20, "Dist");
  DrawString("ance");
  // A is 9 wide, so B starts at 10 + 9 = 19.
  DrawAt(10, 40, "A");
  ForeColour = COLOUR_RED;
  DrawString("B");  // other colours: a run of its own
  EXPECT_EQ(TextRunsText(),
            "10 20 0 15 \"Distance\"\n"
            "10 40 0 15 \"A\"\n"
            "19 40 10 15 \"B\"\n");
}

TEST_F(TextRunsTest, OverwrittenCharactersDisappearAndInvertedOnesAreMarked) {
  DrawAt(0, 0, "KEEP");
  DrawAt(0, 20, "GONE");
  DrawAt(0, 40, "PART");
  DrawAt(0, 60, "INVERSE");
  FillRect(0, 20, 40, 11, COLOUR_WHITE);  // wholly covers GONE
  // One changed pixel removes the whole character: the run now starts at the A, 8 to the right.
  PutPixel(2, 45, COLOUR_BLUE);          // spoils one pixel of the P of PART
  InvertRect(0, 60, StringWidth("INVERSE"), FontHeight);
  EXPECT_EQ(TextRunsText(),
            "0 0 0 15 \"KEEP\"\n"
            "8 40 0 15 \"ART\"\n"
            "0 60 0 15 \"INVERSE\" INV\n");
  // A second inversion cancels the first, so the run splits where the inverted part begins.
  InvertRect(0, 60, CharWidth('I') + CharWidth('N'), FontHeight);  // back to normal: "IN" only
  EXPECT_EQ(TextRunsText(),
            "0 0 0 15 \"KEEP\"\n"
            "8 40 0 15 \"ART\"\n"
            "0 60 0 15 \"IN\"\n" +
                std::to_string(CharWidth('I') + CharWidth('N')) + " 60 0 15 \"VERSE\" INV\n");
}

TEST_F(TextRunsTest, TextDrawnAgainInItsPlaceIsListedOnceWithWhatIsLeftOfTheOld) {
  for (int i = 0; i < 3; ++i) DrawAt(100, 100, "12.5 m");
  DrawAt(100, 100, "13");  // over the start only: the screen shows "13.5 m"
  EXPECT_EQ(TextRunsText(), "100 100 0 15 \"13.5 m\"\n");
}

TEST_F(TextRunsTest, WhatAFillLeavesOfATextJoinsTheTextDrawnAfterIt) {
  DrawAt(10, 20, "Range");
  // The place where the next text must start to touch the old one.
  const std::uint32_t end = TextX;
  // Covers x 10 to 21. The a is only partly covered but is lost as well, so the rest starts after
  // both widths.
  FillRect(10, 20, 12, 11, COLOUR_WHITE);  // wipes the R and part of the a
  DrawAt(end, 20, " 2 km");
  const std::uint32_t n = 10 + CharWidth('R') + CharWidth('a');
  EXPECT_EQ(TextRunsText(), std::to_string(n) + " 20 0 15 \"nge 2 km\"\n");
}

TEST_F(TextRunsTest, TextLaterDrawnInFrontOfAnotherStaysARunOfItsOwnOnlyIfItDoesNotTouch) {
  DrawAt(148, 60, "10");
  DrawAt(100, 60, "m");  // a gap before "10"
  ForeColour = COLOUR_RED;
  // Placed so that its right edge meets the y at 148.
  DrawAt(148 - CharWidth('x'), 80, "x");
  ForeColour = COLOUR_BLACK;
  DrawAt(148, 80, "y");  // touching, but in other colours
  EXPECT_EQ(TextRunsText(),
            "148 60 0 15 \"10\"\n"
            "100 60 0 15 \"m\"\n" +
                std::to_string(148 - CharWidth('x')) + " 80 10 15 \"x\"\n"
            "148 80 0 15 \"y\"\n");
}

TEST_F(TextRunsTest, CutTextIsMarked) {
  // A ends at 314, which leaves six columns for the B; the text at 230 has ten rows left.
  DrawAt(305, 0, "AB");
  DrawAt(0, 230, "LOW");
  EXPECT_EQ(TextRunsText(),
            "305 0 0 15 \"AB\" CUT\n"
            "0 230 0 15 \"LOW\" CUT\n");
}

TEST_F(TextRunsTest, ClearScreenForgetsEverything) {
  DrawAt(0, 0, "OLD");
  DrawAt(0, 230, "CUT");
  ClearScreen();
  DrawAt(0, 0, "NEW");
  EXPECT_EQ(TextRunsText(), "0 0 0 15 \"NEW\"\n");
}

TEST_F(TextRunsTest, TextIsUtf8InTheLanguageItWasDrawnIn) {
  std::int32_t language = LANGUAGE_ENGLISH;
  // Passed by address, so the later assignment alone switches the language. Byte C8 then gives
  // another letter, while the run already drawn keeps its own.
  SetLanguageReference(&language);
  DrawAt(0, 0, "\xC8t\xE9 \x80s");  // E grave, e acute, micro sign
  language = LANGUAGE_RUSSIAN;
  DrawAt(0, 20, "\xC8\xFF");  // Cyrillic I, small ya
  DrawAt(0, 40, "a\nb\x03\"\\");
  EXPECT_EQ(TextRunsText(),
            "0 0 0 15 \"\xC3\x88t\xC3\xA9 \xC2\xB5s\"\n"
            "0 20 0 15 \"\xD0\x98\xD1\x8F\"\n"
            "0 40 0 15 \"a\\nb\\x03\\\"\\\\\"\n");
}

TEST_F(TextRunsTest, ManyRunsStayWithinTheRecordBound) {
  // A screen redrawn for ever without a clear: only the newest runs are kept.
  for (int i = 0; i < 2000; ++i) {
    ForeColour = static_cast<std::uint32_t>(i % 2);  // no two neighbours merge
    // There are 50 x 20 = 1000 places, so the second thousand is drawn over the first.
    DrawAt(static_cast<std::uint32_t>((i % 50) * 6), static_cast<std::uint32_t>((i / 50 % 20) * 11), "1");
  }
  const std::string text = TextRunsText();
  EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 1000);
  EXPECT_NE(text.find("\"1\""), std::string::npos);
}

TEST_F(TextRunsTest, TextDrawnAcrossAnotherOrTouchingItIsMarkedAsAClash) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    std::vector<std::string> clashing;  // the texts of the runs marked CLASH
  };
  const std::uint32_t headingEnd = 100 + StringWidth("DIAMETER [mm]");
  const Case cases[] = {
      // A column heading one pixel too wide: the next column's heading takes its last pixel.
      {"overwrites", [&] { DrawAt(100, 41, "DIAMETER [mm]"); DrawAt(headingEnd - 1, 41, "V/2"); }, {"V/2"}},
      // The next heading starts right where the letters end: they read as one word.
      {"touches", [&] { DrawAt(100 + StringWidth("DIAMETER"), 41, "V/2"); DrawAt(100, 41, "DIAMETER"); },
       {"DIAMETERV/2"}},
      {"a blank between", [&] { DrawAt(100, 41, "DIAMETER "); DrawAt(TextX, 41, "V/2"); }, {}},
      {"one text in two calls", [&] { DrawAt(100, 41, "DIAM"); DrawString("ETER"); }, {}},
      // A value drawn again in its place, and the old one wiped by the new one's blanks.
      {"redrawn in place", [&] { DrawAt(100, 41, "100.0"); DrawAt(100, 41, "150.0"); }, {}},
      {"wiped by blanks", [&] { DrawAt(100, 41, "12"); DrawAt(98, 41, "     "); }, {}},
      // A pop-up list clears its place first: what it leaves of the text under it is no clash.
      {"pop-up over a value",
       [&] {
         DrawAt(170, 79, "ENGLISH");
         const std::uint32_t entries = StringWidth("60 min");
         FillRect(167, 70, entries + 6, 30, COLOUR_WHITE);
         FillRect(167 + entries + 6, 70, 1, 30, COLOUR_BLACK);  // its frame
         DrawAt(170, 79, "60 min");
       },
       {}},
      // Once the overwritten text is gone, nothing is left to clash with.
      {"overwritten text gone",
       [&] {
         DrawAt(100, 41, "AB");
         DrawAt(100 + CharWidth('A') + 1, 41, "V");
         FillRect(100, 41, CharWidth('A') + 1, FontHeight, COLOUR_WHITE);
       },
       {}},
  };
  for (const Case& c : cases) {
    ClearScreen();
    c.draw();
    std::vector<std::string> clashing;
    for (const TextRunLine& run : ScreenTextRuns()) {
      if (run.clash) clashing.push_back(run.text);
    }
    EXPECT_EQ(clashing, c.clashing) << c.name << "\n" << TextRunsText();
  }
}

}  // namespace
