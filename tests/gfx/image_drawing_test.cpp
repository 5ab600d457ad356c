#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "gfx/image.h"
#include "life_cycle/instrument_reset.h"

namespace {

// The screen is painted in a colour no image uses, so that cells the image leaves alone
// and cells filled with BackColour can be told apart.
constexpr std::uint8_t kCanvas = COLOUR_GREY;

class ImageDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstrumentState();
    std::memset(FrameBuffer, kCanvas, sizeof FrameBuffer);
    SetNormalColours();
  }
  void TearDown() override { ResetInstrumentState(); }
};

std::vector<std::uint8_t> MakeImage(std::uint32_t width, std::uint32_t height, std::uint8_t depth,
                                    std::uint8_t mask, std::uint8_t marker,
                                    const std::vector<std::uint8_t>& stream) {
  const std::uint8_t header[] = {static_cast<std::uint8_t>(width & 0xFF),
                                 static_cast<std::uint8_t>(width >> 8),
                                 static_cast<std::uint8_t>(height), 0, depth, 0, mask, marker};
  std::vector<std::uint8_t> image(sizeof header + stream.size());
  std::copy(std::begin(header), std::end(header), image.begin());
  std::copy(stream.begin(), stream.end(), image.begin() + sizeof header);
  return image;
}

Image AsImage(const std::vector<std::uint8_t>& bytes) {
  return Image{bytes.data(), static_cast<std::uint32_t>(bytes.size())};
}

// A row of the screen from column 0 as '#' (ForeColour 0), '.' (BackColour 15) or '-' (untouched).
std::string ScreenRow(std::uint32_t y, std::uint32_t length) {
  std::string row;
  for (std::uint32_t x = 0; x < length; ++x) {
    const std::uint32_t c = GetPixel(x, y);
    row += c == COLOUR_BLACK ? '#' : c == COLOUR_WHITE ? '.' : c == kCanvas ? '-' : '?';
  }
  return row;
}

std::string Repeat(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

struct StreamCase {
  const char* name;
  std::uint32_t width;
  std::uint8_t mask;
  std::uint8_t marker;
  std::vector<std::uint8_t> stream;
  std::vector<std::string> rows;  // expected screen rows from (0, 0)
};

class RunLengthCode : public ImageDrawingTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(RunLengthCode, DecodesToTheRowsAndEndsAfterTheLastByte) {
  const StreamCase& c = GetParam();
  const std::vector<std::uint8_t> image =
      MakeImage(c.width, static_cast<std::uint32_t>(c.rows.size()), 1, c.mask, c.marker, c.stream);
  DrawImage(AsImage(image), 0, 0);
  for (std::uint32_t y = 0; y < c.rows.size(); ++y) {
    EXPECT_EQ(ScreenRow(y, static_cast<std::uint32_t>(c.rows[y].size())), c.rows[y]) << "row " << y;
  }
  EXPECT_EQ(ImageStreamSize(AsImage(image)), c.stream.size());
}

INSTANTIATE_TEST_SUITE_P(
    Streams, RunLengthCode,
    ::testing::Values(
        StreamCase{"CountZeroGivesOneByte", 16, 0xE0, 0x40, {0x40, 0x0F, 0xF0},
                   {"####........####"}},
        StreamCase{"FiveBitCountGivesThirtyTwoBytes", 256, 0xE0, 0x40, {0x5F, 0x00},
                   {std::string(256, '#')}},
        StreamCase{"SixBitCountGivesSixtyFourBytes", 320, 0xC0, 0x80, {0xBF, 0xAA, 0x8F, 0x00},
                   {Repeat(".#", 160), Repeat(".#", 96) + std::string(128, '#')}},
        StreamCase{"LiteralThatLooksLikeAHeaderIsARunOfOne", 16, 0xE0, 0xA0, {0xA0, 0xB3, 0x00},
                   {".#..##..########"}},
        StreamCase{"MarkerZeroLeavesHighBytesLiteral", 16, 0xE0, 0x00, {0xE7, 0x00, 0x01},
                   {"...##...#######."}},
        StreamCase{"RunCarriesOnIntoTheNextRow", 24, 0xE0, 0xC0, {0xFF, 0xC3, 0x0F, 0x00, 0xC2, 0xF0},
                   {"........####....####....", "####....####....########", "....####....####....####"}},
        StreamCase{"WidthTwelveNeverDrawsColumnsTwelveToFifteen", 12, 0xE0, 0x40, {0x41, 0x00},
                   {"############----"}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

TEST_F(ImageDrawingTest, ZeroBitsTakeForeColourAndAllOnesBytesDrawNothing) {
  // 0xFF over a cell that is not the fill must stay as it was: draw off the right edge so
  // that the fill is skipped.
  const std::vector<std::uint8_t> image = MakeImage(16, 1, 1, 0xE0, 0x40, {0xFF, 0x3C});
  ForeColour = COLOUR_RED;
  DrawImage(AsImage(image), 308, 0);
  for (std::uint32_t x = 308; x < 316; ++x) EXPECT_EQ(GetPixel(x, 0), kCanvas) << x;
  const std::uint8_t expected[] = {COLOUR_RED, COLOUR_RED, kCanvas, kCanvas};  // 0x3C = 00111100
  for (std::uint32_t x = 316; x < 320; ++x) EXPECT_EQ(GetPixel(x, 0), expected[x - 316]) << x;
}

TEST_F(ImageDrawingTest, FourBitNibblesShowTheirPaletteColoursExceptBackColour) {
  // Nibbles 0..15 in one row, drawn where the fill is skipped (the row leaves the screen), so
  // a pixel that is not drawn keeps the canvas colour.
  const std::vector<std::uint8_t> image =
      MakeImage(17, 1, 4, 0xE0, 0x00, {0x00, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFF});
  for (std::uint32_t back : {COLOUR_WHITE, COLOUR_BLACK, COLOUR_YELLOW}) {
    std::memset(FrameBuffer, kCanvas, sizeof FrameBuffer);
    BackColour = back;
    DrawImage(AsImage(image), 304, 239);
    for (std::uint32_t n = 0; n < 16; ++n) {
      const std::uint32_t colour = ImageNibbleColour[n];
      EXPECT_EQ(GetPixel(304 + n, 239), colour == back ? kCanvas : colour) << "nibble " << n << ", back " << back;
    }
  }
}

TEST_F(ImageDrawingTest, WhitePixelsOfAFourBitImageOnWhiteAreLeftToTheFill) {
  const std::vector<std::uint8_t> image = MakeImage(3, 2, 4, 0xE0, 0x00, {0xF9, 0xFF, 0xBF, 0xFF});
  DrawImage(AsImage(image), 10, 10);
  EXPECT_EQ(GetPixel(10, 10), COLOUR_WHITE);
  EXPECT_EQ(GetPixel(11, 10), COLOUR_RED);
  EXPECT_EQ(GetPixel(12, 10), COLOUR_WHITE);
  EXPECT_EQ(GetPixel(10, 11), COLOUR_YELLOW);
  EXPECT_EQ(GetPixel(11, 11), COLOUR_WHITE);
  EXPECT_EQ(GetPixel(13, 10), kCanvas);  // the padding nibble of each row is never drawn
}

struct EdgeCase {
  const char* name;
  std::uint32_t x;
  std::uint32_t y;
  bool filled;  // the whole rectangle is on screen
};

class ImageAtScreenEdge : public ImageDrawingTest, public ::testing::WithParamInterface<EdgeCase> {};

// A 16 x 8 image whose rows are 0x0F 0x0F: four black, four background pixels, twice.
TEST_P(ImageAtScreenEdge, FillsOnlyWhenWhollyOnScreenAndClipsEachPixel) {
  const EdgeCase& c = GetParam();
  const std::vector<std::uint8_t> image = MakeImage(16, 8, 1, 0xE0, 0x40, {0x4F, 0x0F});
  DrawImage(AsImage(image), c.x, c.y);
  int changedOutside = 0;
  for (std::uint32_t y = 0; y < SCREEN_HEIGHT; ++y) {
    for (std::uint32_t x = 0; x < SCREEN_WIDTH; ++x) {
      const bool inside = x >= c.x && x < c.x + 16 && y >= c.y && y < c.y + 8;
      if (!inside) {
        changedOutside += GetPixel(x, y) != kCanvas;
        continue;
      }
      const bool black = (x - c.x) % 8 < 4;
      const std::uint32_t expected = black ? COLOUR_BLACK : c.filled ? COLOUR_WHITE : kCanvas;
      ASSERT_EQ(GetPixel(x, y), expected) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(changedOutside, 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, ImageAtScreenEdge,
                         ::testing::Values(EdgeCase{"BottomRightCorner", 304, 232, true},
                                           EdgeCase{"PastTheRightEdge", 310, 0, false},
                                           EdgeCase{"PastTheBottomEdge", 0, 236, false},
                                           EdgeCase{"PastBothEdges", 312, 235, false},
                                           EdgeCase{"TopLeftCorner", 0, 0, true}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(ImageDrawingTest, IdsOutsideTheCatalogueDrawNothing) {
  for (std::uint32_t id : {0u, 100u, 117u, 118u, 119u, 123u, 0xFFFFu}) {
    EXPECT_EQ(FindImage(id).bytes, nullptr) << id;
    DrawImageById(id, 0, 0);
    EXPECT_EQ(ScreenRow(0, 320), std::string(320, '-')) << id;
  }
  DrawImageById(101, 0, 0);
  EXPECT_NE(GetPixel(0, 0), kCanvas);
}

}  // namespace

// A stream cut short (or no more than a header, or less) draws what it holds and stops:
// each case is copied into a buffer of exactly its size, so a read past it is caught by the
// sanitizers.
TEST_F(ImageDrawingTest, AStreamThatEndsEarlyDrawsWhatItHoldsAndNothingMore) {
  const std::vector<std::uint8_t> whole = MakeImage(16, 2, 1, 0xE0, 0x40, {0x00, 0x0F, 0x41, 0x00});
  for (std::size_t size = 0; size < whole.size(); ++size) {
    std::memset(FrameBuffer, kCanvas, sizeof FrameBuffer);
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    const Image image{cut.empty() ? nullptr : cut.data(), static_cast<std::uint32_t>(size)};
    DrawImage(image, 0, 0);
    EXPECT_LE(ImageStreamSize(image), size < IMAGE_HEADER_SIZE ? 0 : size - IMAGE_HEADER_SIZE) << size;
    if (size < IMAGE_HEADER_SIZE) {
      EXPECT_EQ(ImageWidth(image), 0u) << size;
      EXPECT_EQ(ScreenRow(0, 16), std::string(16, '-')) << size;
    }
  }
  // Header and the first row's two literal bytes: that row is drawn, the run header that
  // lacks its value byte ends the picture.
  std::memset(FrameBuffer, kCanvas, sizeof FrameBuffer);
  const std::vector<std::uint8_t> firstRow(whole.begin(), whole.begin() + IMAGE_HEADER_SIZE + 3);
  DrawImage(AsImage(firstRow), 0, 0);
  EXPECT_EQ(ScreenRow(0, 16), "############....");
}
