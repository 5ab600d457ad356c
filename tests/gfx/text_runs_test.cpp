#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "gfx/soft_keys.h"
#include "gfx/text_runs.h"
#include "life_cycle/instrument_reset.h"

namespace {

class TextRunsTest : public ::testing::Test {
 protected:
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
  PutPixel(2, 45, COLOUR_BLUE);          // spoils one pixel of the P of PART
  InvertRect(0, 60, StringWidth("INVERSE"), FontHeight);
  EXPECT_EQ(TextRunsText(),
            "0 0 0 15 \"KEEP\"\n"
            "8 40 0 15 \"ART\"\n"
            "0 60 0 15 \"INVERSE\" INV\n");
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
  const std::uint32_t end = TextX;
  FillRect(10, 20, 12, 11, COLOUR_WHITE);  // wipes the R and part of the a
  DrawAt(end, 20, " 2 km");
  const std::uint32_t n = 10 + CharWidth('R') + CharWidth('a');
  EXPECT_EQ(TextRunsText(), std::to_string(n) + " 20 0 15 \"nge 2 km\"\n");
}

TEST_F(TextRunsTest, TextLaterDrawnInFrontOfAnotherStaysARunOfItsOwnOnlyIfItDoesNotTouch) {
  DrawAt(148, 60, "10");
  DrawAt(100, 60, "m");  // a gap before "10"
  ForeColour = COLOUR_RED;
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
    DrawAt(static_cast<std::uint32_t>((i % 50) * 6), static_cast<std::uint32_t>((i / 50 % 20) * 11), "1");
  }
  const std::string text = TextRunsText();
  EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 1000);
  EXPECT_NE(text.find("\"1\""), std::string::npos);
}

}  // namespace
