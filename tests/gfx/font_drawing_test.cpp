/*
 * Draws text into the shared FrameBuffer and reads the pixels back to check widths, clipping,
 * alignment and the choice of glyph table per language. The drawing calls take their input from
 * globals (text position, ForeColour, BackColour, the selected font and the language reference),
 * so the fixture resets these around each test and starts from a white screen. Because cells are
 * filled in a colour other than white, a pixel that is still white was not drawn on. Expected
 * glyph shapes come straight from FontTable and expected widths from a text file, not from the
 * drawing code under test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/language.h"
#include "life_cycle/instrument_reset.h"

namespace {

constexpr std::uint32_t kCellColour = COLOUR_YELLOW;  // BackColour, to see the cells filled

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset has to come first, so that the screen and colours set below hold whatever state it
    // leaves.
    ResetInstrumentState();
    std::memset(FrameBuffer, COLOUR_WHITE, sizeof FrameBuffer);
    ForeColour = COLOUR_BLACK;
    BackColour = kCellColour;
  }
  void TearDown() override { ResetInstrumentState(); }

  // The font is given the address of language_, not its value, so the variable has to outlive the
  // drawing calls. That is why it is a member and not a local.
  void UseLanguage(std::int32_t value) {
    language_ = value;
    SetLanguageReference(&language_);
  }

  // Columns x0..x1 of rows y..y + 10 are all painted (cell colour or text).
  static bool Painted(std::uint32_t x0, std::uint32_t x1, std::uint32_t y) {
    for (std::uint32_t x = x0; x <= x1; ++x) {
      for (std::uint32_t r = 0; r < FontHeight; ++r) {
        if (GetPixel(x, y + r) == COLOUR_WHITE) return false;
      }
    }
    return true;
  }

  // Both ranges include their upper bound. White counts as untouched, so this works only while
  // neither ForeColour nor BackColour is white.
  static bool Untouched(std::uint32_t x0, std::uint32_t x1, std::uint32_t y0, std::uint32_t y1) {
    for (std::uint32_t y = y0; y <= y1; ++y) {
      for (std::uint32_t x = x0; x <= x1; ++x) {
        if (GetPixel(x, y) != COLOUR_WHITE) return false;
      }
    }
    return true;
  }

  // The pixels of a glyph cell as drawn, one string of '#' and '.' per row.
  static std::vector<std::string> Cell(std::uint32_t x, std::uint32_t y, std::uint32_t width) {
    std::vector<std::string> rows;
    for (std::uint32_t r = 0; r < FontHeight; ++r) {
      std::string row;
      // Compares with ForeColour as it is now, so a test must not change the colour between
      // drawing and reading back.
      for (std::uint32_t k = 0; k < width; ++k) row += GetPixel(x + k, y + r) == ForeColour ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

  // The glyph as the table stores it, in the same form as Cell so that the two compare directly. A
  // glyph takes one 16-bit word per row with its leftmost pixel in bit 15: with 11 rows, glyph 8
  // starts at word 88, and column 2 of a row is tested with 0x2000.
  static std::vector<std::string> GlyphArt(const std::uint16_t* table, int index, std::uint32_t width) {
    std::vector<std::string> rows;
    for (int r = 0; r < FontTable[0].height; ++r) {
      std::string row;
      for (std::uint32_t k = 0; k < width; ++k) row += (table[index * FontTable[0].height + r] & (0x8000u >> k)) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

  // Has no effect on drawing until UseLanguage passes its address on.
  std::int32_t language_ = LANGUAGE_ENGLISH;
};

TEST_F(FontTest, FontZeroIsElevenPixelsHigh) {
  SelectFont(0);
  EXPECT_EQ(FontHeight, 11);
  SelectFont(7);  // no such font: the current one stays
  EXPECT_EQ(FontHeight, 11);
}

// One start position for the string "AB" and what must follow from it. Zero can stand for "nothing
// drawn" in paintedTo because a drawn A always reaches at least column 8.
struct EdgeCase {
  const char* what;
  std::uint32_t x;
  std::uint32_t y;
  std::uint32_t endX;      // TextX afterwards
  std::uint32_t paintedTo;  // last painted column, or 0 when nothing is drawn
};

class RightAndBottomEdge : public FontTest, public ::testing::WithParamInterface<EdgeCase> {};

// A character is drawn whole or not at all. From 300, A ends at 309 and B at 317, so column 316 is
// the last one painted. From 305, B would need 314 + 8 = 322 columns, so it is dropped and TextX
// jumps to 320. Vertically, row 229 + 11 = 240 just fits; at 230 nothing is drawn and TextX does
// not move at all.
TEST_P(RightAndBottomEdge, CutsAtTheFirstCharacterThatDoesNotFitWhole) {
  const EdgeCase& edge = GetParam();
  SetTextPos(edge.x, edge.y);
  DrawString("AB");  // A is 9 pixels wide, B 8
  EXPECT_EQ(TextX, edge.endX) << edge.what;
  EXPECT_EQ(TextY, edge.y) << edge.what;
  if (edge.paintedTo == 0) {
    EXPECT_TRUE(Untouched(0, SCREEN_WIDTH - 1, 0, SCREEN_HEIGHT - 1)) << edge.what;
  } else {
    EXPECT_TRUE(Painted(edge.x, edge.paintedTo, edge.y)) << edge.what;
    EXPECT_TRUE(Untouched(edge.paintedTo + 1, SCREEN_WIDTH - 1, 0, SCREEN_HEIGHT - 1)) << edge.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Font, RightAndBottomEdge,
    ::testing::Values(EdgeCase{"both fit", 300, 0, 317, 316},
                      EdgeCase{"B does not fit: line ends", 305, 0, 320, 313},
                      EdgeCase{"nothing fits", 312, 0, 320, 0},
                      EdgeCase{"last row that fits", 0, 229, 17, 16},
                      EdgeCase{"one row too low", 0, 230, 0, 0}));

TEST_F(FontTest, AfterACutTheRestOfTheLineStaysEmpty) {
  SetTextPos(305, 0);
  DrawString("AB");
  DrawString(".");  // would fit at 314, but the line ended at the cut
  // TextX at the screen width is what keeps the line closed: no character with a width can fit
  // from there until the position is set again.
  EXPECT_EQ(TextX, 320u);
  EXPECT_TRUE(Untouched(314, 319, 0, 10));
}

// The two digits take 6 pixels each, so the text starts at 160 - 12 = 148 and its last column is
// 159. Drawing then advances TextX back to the 160 it started from.
TEST_F(FontTest, RightAlignedTextEndsAtTheTextPosition) {
  SetTextPos(160, 20);
  DrawStringRight("10");
  EXPECT_TRUE(Painted(148, 159, 20));
  EXPECT_TRUE(Untouched(0, 147, 20, 30));
  EXPECT_TRUE(Untouched(160, 319, 20, 30));
  EXPECT_EQ(TextX, 160u);
}

// A text, the position it is centred on and the column where its first cell must begin.
struct CentreCase {
  const char* text;
  std::uint32_t x;
  std::uint32_t start;
};

class CentredText : public FontTest, public ::testing::WithParamInterface<CentreCase> {};

// The start is x minus half the width, rounded down: 160 - 12 / 2 = 154. For the 51-pixel text at
// 20, half is 25, which would lie left of the screen; in unsigned arithmetic 20 - 25 would wrap to
// a huge column, so the start has to be held at 0. TextX ends a full width after the real start,
// not after the centre.
TEST_P(CentredText, StartsHalfItsWidthLeftButNotBeforeColumnZero) {
  const CentreCase& centre = GetParam();
  SetTextPos(centre.x, 0);
  DrawStringCentred(centre.text);
  const std::uint32_t width = StringWidth(centre.text);
  EXPECT_EQ(TextX, centre.start + width);
  EXPECT_TRUE(Painted(centre.start, centre.start + width - 1, 0));
  if (centre.start > 0) {
    EXPECT_TRUE(Untouched(0, centre.start - 1, 0, 10));
  }
}

INSTANTIATE_TEST_SUITE_P(Font, CentredText,
                         ::testing::Values(CentreCase{"10", 160, 154},       // 12 pixels
                                           CentreCase{"101", 160, 151},      // 18 pixels, 9 to the left
                                           CentreCase{"MMMMM.", 20, 0}));    // 51 pixels

// A spacer is still a cell: it advances TextX by 3 and paints columns 50 to 52 over the full 11
// rows in BackColour, so it also wipes what was there.
TEST_F(FontTest, SpacerThreeFillsItsCellAndDrawsNothing) {
  SetTextPos(50, 60);
  DrawChar(3);
  EXPECT_EQ(TextX, 53u);
  for (std::uint32_t y = 60; y < 71; ++y) {
    for (std::uint32_t x = 50; x < 53; ++x) EXPECT_EQ(GetPixel(x, y), kCellColour) << x << "," << y;
  }
  EXPECT_TRUE(Untouched(53, 319, 60, 70));
  EXPECT_TRUE(Untouched(0, 319, 71, 239));
}

// Codes from 192 up go to a second table in Russian, indexed from zero, so code 200 is its glyph
// 8. The other languages index the first table with the code itself.
TEST_F(FontTest, CharacterTwoHundredShowsTheLetterOfEachLanguage) {
  struct LanguageCase {
    std::int32_t language;
    const std::uint16_t* glyphs;  // table and index of the letter it must show
    int index;
    std::uint32_t width;
  };
  const FontDescriptor& font = FontTable[0];
  const LanguageCase cases[] = {
      {LANGUAGE_ENGLISH, font.glyphs[0], 200, 6},      // E grave
      {LANGUAGE_RUSSIAN, font.glyphs[1], 200 - 192, 8},  // Cyrillic I
      {LANGUAGE_GERMAN, font.glyphs[0], 200, 6},
      {LANGUAGE_ITALIAN, font.glyphs[0], 200, 6},
      {LANGUAGE_FRENCH, font.glyphs[0], 200, 6},
  };
  for (const LanguageCase& c : cases) {
    // Without a fresh screen, the glyph of the previous language would still lie in the cell being
    // compared.
    std::memset(FrameBuffer, COLOUR_WHITE, sizeof FrameBuffer);
    UseLanguage(c.language);
    EXPECT_EQ(CharWidth(200), c.width) << c.language;
    SetTextPos(10, 10);
    DrawChar(200);
    EXPECT_EQ(TextX, 10 + c.width) << c.language;
    EXPECT_EQ(Cell(10, 10, c.width), GlyphArt(c.glyphs, c.index, c.width)) << c.language;
  }
  // Guards the loop above: if both tables held the same shape, it could not tell them apart. Both
  // are cut to 6 columns, since rows of different length would differ whatever they showed.
  EXPECT_NE(GlyphArt(font.glyphs[0], 200, 6), GlyphArt(font.glyphs[1], 8, 6));
}

// The language is looked up as each character is drawn. The first cell keeps its Latin glyph after
// the switch, and the second starts at 6 and is 8 wide, so TextX ends at 14.
TEST_F(FontTest, LanguageChangeShowsWithTheNextCharacter) {
  UseLanguage(LANGUAGE_ENGLISH);
  SetTextPos(0, 0);
  DrawChar(200);
  UseLanguage(LANGUAGE_RUSSIAN);
  DrawChar(200);
  EXPECT_EQ(TextX, 6u + 8u);
  EXPECT_EQ(Cell(0, 0, 6), GlyphArt(FontTable[0].glyphs[0], 200, 6));
  EXPECT_EQ(Cell(6, 0, 8), GlyphArt(FontTable[0].glyphs[1], 8, 8));
  // Codes below 192 are the same in every language.
  EXPECT_EQ(CharWidth('A'), 9u);
}

// The widths every screen layout is measured against, as data/font/widths.txt lists them.
std::vector<int> ReferenceWidths(const std::string& table) {
  // If the file cannot be opened, all widths stay 0; the caller's checks on two known widths catch
  // that.
  std::ifstream in(VELKARO_SOURCE_DIR "/data/font/widths.txt");
  std::vector<int> widths(256, 0);
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    // A heading opens the wanted table and closes it again when the other one starts.
    if (line == "latin" || line == "cyrillic") inTable = line == table;
    const auto colon = line.find(':');
    // Comment lines must be dropped before std::stoi, which throws on text that does not start
    // with a number.
    if (!inTable || line.rfind("//", 0) == 0 || colon == std::string::npos) continue;
    int code = std::stoi(line.substr(0, colon));
    std::istringstream words(line.substr(colon + 1));
    // A line gives its first code and then the widths of consecutive codes: "65: 9 8" sets 65 to 9
    // and 66 to 8. Running past code 255 makes at() throw.
    for (int width = 0; words >> width;) widths.at(code++) = width;
  }
  return widths;
}

TEST_F(FontTest, EveryCodeHasItsListedWidthInEveryLanguage) {
  const std::vector<int> latin = ReferenceWidths("latin");
  const std::vector<int> cyrillic = ReferenceWidths("cyrillic");
  // Shows that both tables were really read before 256 codes are compared with them.
  ASSERT_EQ(latin['A'], 9);
  ASSERT_EQ(cyrillic[192], 9);
  for (std::int32_t language = LANGUAGE_ENGLISH; language <= LANGUAGE_FRENCH; ++language) {
    UseLanguage(language);
    for (int code = 0; code < 256; ++code) {
      const int expected = language == LANGUAGE_RUSSIAN && code >= 192 ? cyrillic[code] : latin[code];
      EXPECT_EQ(CharWidth(static_cast<std::uint8_t>(code)), static_cast<std::uint32_t>(expected))
          << "code " << code << " language " << language;
    }
  }
  // Widths the layouts rely on.
  UseLanguage(LANGUAGE_ENGLISH);
  EXPECT_EQ(StringWidth("0123456789 +-./:="), 17u * 6u);
  EXPECT_EQ(StringWidth("lAMW"), 3u + 9u + 9u + 9u);
}

// The bits right of the glyph's width must be clear: for width 9 the mask is 0xFFFF >> 9 = 0x007F,
// the low seven bits. Here language is the table number, not a LANGUAGE_ value; the second table
// has 64 glyphs, for codes 192 to 255.
TEST_F(FontTest, NoGlyphHasPixelsBeyondItsWidth) {
  const FontDescriptor& font = FontTable[0];
  for (int language = 0; language < 2; ++language) {
    const int count = language == 0 ? 256 : 64;
    for (int index = 0; index < count; ++index) {
      const std::uint32_t width = font.widths[language][index];
      const std::uint16_t outside = static_cast<std::uint16_t>(0xFFFFu >> width);
      for (int r = 0; r < font.height; ++r) {
        EXPECT_EQ(font.glyphs[language][index * font.height + r] & outside, 0)
            << "language " << language << " glyph " << index << " row " << r;
      }
    }
  }
}

TEST_F(FontTest, FormattedTextIsDrawnAndCounted) {
  SetTextPos(0, 0);
  EXPECT_EQ(DrawFormatted("%d m", 125), 5);
  EXPECT_EQ(TextX, StringWidth("125 m"));
  // Longer than the 127 characters the buffer holds: cut, and the count says so.
  SetTextPos(0, 20);
  // Code 1 is one pixel wide, so 127 characters end at column 127, far from the right edge. Only
  // the buffer can have cut the text.
  const std::string longText(200, '\x01');
  EXPECT_EQ(DrawFormatted("%s", longText.c_str()), 127);
  EXPECT_EQ(TextX, 127u);
}

}  // namespace
