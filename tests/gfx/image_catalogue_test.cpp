/*
 * Checks the packed images against a list of expected sizes, against each other and against the
 * PNG files they were made from. The header tests read fields at fixed offsets, the layout test
 * walks the images in address order through ImageData, and the last test decodes each picture to
 * the FrameBuffer and compares it with its source pixel by pixel. The two splash pictures are
 * separate symbols outside the catalogue, so tests that cover all images add them by hand.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "gfx/image.h"
#include "life_cycle/instrument_reset.h"

namespace {

// Expected header values of one catalogue entry; depth is in bits per pixel.
struct PictureSize {
  std::uint32_t id;
  std::uint32_t width;
  std::uint32_t height;
  std::uint8_t depth;
};

// The pictures the help pages and the arcing screen lay their text around.
constexpr PictureSize kCataloguePictures[] = {
    {101, 270, 81, 1},  {102, 282, 96, 1},  {103, 261, 87, 1},  {104, 260, 72, 1},
    {105, 320, 123, 1}, {106, 260, 66, 1},  {107, 300, 100, 1}, {108, 260, 81, 1},
    {109, 320, 76, 1},  {110, 247, 32, 1},  {111, 247, 32, 1},  {112, 247, 32, 1},
    {113, 280, 30, 1},  {114, 300, 32, 1},  {115, 320, 109, 1}, {116, 320, 90, 1},
    {120, 40, 30, 4},   {121, 40, 30, 4},   {122, 316, 172, 4},
};

// The catalogue ends at the entry with id 0. An equal count together with a successful lookup of
// each listed id means that no unlisted picture is present, so a new picture has to be added to
// the list too.
TEST(ImageCatalogue, HoldsEveryPictureInItsSizeAndDepth) {
  std::size_t entries = 0;
  while (ImageCatalogue[entries].id != 0) ++entries;
  EXPECT_EQ(entries, std::size(kCataloguePictures));
  for (const PictureSize& p : kCataloguePictures) {
    const Image image = FindImage(p.id);
    ASSERT_NE(image.bytes, nullptr) << p.id;
    EXPECT_EQ(ImageWidth(image), p.width) << p.id;
    EXPECT_EQ(ImageHeight(image), p.height) << p.id;
    EXPECT_EQ(image.bytes[IMAGE_HEIGHT_OFFSET + 1], 0) << p.id;
    EXPECT_EQ(image.bytes[IMAGE_DEPTH_OFFSET], p.depth) << p.id;
    // The mask selects the bits of a stream byte that are compared with the marker; the bits left
    // over hold the run length less one. 0xE0 leaves five bits, for runs up to 32 bytes, and 0xC0
    // six, for up to 64. A marker with a bit outside the mask could never match.
    const std::uint8_t mask = image.bytes[IMAGE_MASK_OFFSET];
    EXPECT_TRUE(mask == 0xE0 || mask == 0xC0) << p.id;
    EXPECT_EQ(image.bytes[IMAGE_MARKER_OFFSET] & ~mask, 0) << p.id;
  }
}

TEST(ImageCatalogue, SplashPicturesHaveTheirSizesAndRunCodes) {
  struct Splash {
    Image image;
    std::uint32_t height;
    std::uint8_t mask;
    std::uint8_t marker;
  };
  // With mask 0xC0, marker 0x80 makes bytes 0x80 to 0xBF run headers, and marker 0x40 makes 0x40
  // to 0x7F run headers.
  const Splash splashes[] = {{SplashImage1, 240, 0xC0, 0x80}, {SplashImage2, 66, 0xC0, 0x40}};
  for (const Splash& s : splashes) {
    EXPECT_EQ(ImageWidth(s.image), 320u);
    EXPECT_EQ(ImageHeight(s.image), s.height);
    EXPECT_EQ(s.image.bytes[IMAGE_DEPTH_OFFSET], 1);
    EXPECT_EQ(s.image.bytes[IMAGE_MASK_OFFSET], s.mask);
    EXPECT_EQ(s.image.bytes[IMAGE_MARKER_OFFSET], s.marker);
  }
}

// The images must fill ImageData from its first byte to its last without gaps or overlap. Each end
// is found twice, once by measuring the compressed stream and once from the stored size, and both
// must meet the start of the next image.
TEST(ImageCatalogue, EachCompressedStreamEndsWhereTheNextImageBeginsAndFillsItsSize) {
  std::vector<Image> images = {SplashImage1, SplashImage2};
  for (const ImageCatalogueEntry* e = ImageCatalogue; e->id != 0; ++e) images.push_back(e->image);
  // The catalogue need not be in storage order, so neighbours are known only after sorting by
  // address.
  std::sort(images.begin(), images.end(), [](const Image& a, const Image& b) { return a.bytes < b.bytes; });
  EXPECT_EQ(images.front().bytes, ImageData);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::uint8_t* end = images[i].bytes + IMAGE_HEADER_SIZE + ImageStreamSize(images[i]);
    const std::uint8_t* next = i + 1 < images.size() ? images[i + 1].bytes : ImageData + ImageDataSize;
    EXPECT_EQ(end, next) << "image at offset " << images[i].bytes - ImageData;
    EXPECT_EQ(images[i].bytes + images[i].size, next) << "image at offset " << images[i].bytes - ImageData;
  }
}

struct SourcePicture {
  std::string id;
  std::string file;
};

// Reads one "id file" pair per line. Text after '#' is dropped, and lines left with fewer than two
// fields are skipped. A file that cannot be opened gives an empty list, which the caller's count
// check rejects.
std::vector<SourcePicture> ReadCatalogueFile() {
  std::ifstream in(std::string(VELKARO_SOURCE_DIR) + "/data/images/catalogue.txt");
  std::vector<SourcePicture> pictures;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    SourcePicture p;
    if (fields >> p.id >> p.file) pictures.push_back(p);
  }
  return pictures;
}

// Ids other than the two splash names must be numeric, as std::stoul throws otherwise. An unknown
// number gives an image with null bytes.
Image PackedImage(const std::string& id) {
  if (id == "splash1") return SplashImage1;
  if (id == "splash2") return SplashImage2;
  return FindImage(static_cast<std::uint32_t>(std::stoul(id)));
}

// Every packed picture, drawn on a white screen in the normal colours, shows exactly the
// colours of its source file.
TEST(ImageCatalogue, DecodingEveryPictureGivesItsSourceBack) {
  const std::vector<SourcePicture> pictures = ReadCatalogueFile();
  // The 19 catalogue pictures and the two splash pictures make 21.
  ASSERT_EQ(pictures.size(), std::size(kCataloguePictures) + 2);
  for (const SourcePicture& p : pictures) {
    const std::string path = std::string(VELKARO_SOURCE_DIR) + "/data/images/" + p.file;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str())) << path;
    // The format must be set after the header is read and before PNG_IMAGE_SIZE, which works out
    // the buffer from it: three bytes per pixel here.
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) << path;

    const Image image = PackedImage(p.id);
    ASSERT_NE(image.bytes, nullptr) << p.id;
    // The sizes must match before the pixel loop, which uses the PNG's width and height to index
    // both the screen and rgb.
    ASSERT_EQ(ImageWidth(image), png.width) << p.file;
    ASSERT_EQ(ImageHeight(image), png.height) << p.file;
    ResetInstrumentState();
    SetNormalColours();
    std::memset(FrameBuffer, COLOUR_WHITE, sizeof FrameBuffer);
    DrawImage(image, 0, 0);
    int wrong = 0;
    for (std::uint32_t y = 0; y < png.height; ++y) {
      for (std::uint32_t x = 0; x < png.width; ++x) {
        // Colours are compared through the palette, since the screen holds palette indices and the
        // PNG holds RGB. The source pixel (2, 1) of a 320-wide picture starts at byte 3 * 322 =
        // 966.
        const PaletteColour& shown = Palette[GetPixel(x, y)];
        const std::uint8_t* source = &rgb[3 * (y * png.width + x)];
        // Adds one per differing pixel, so a bad picture reports a single count instead of
        // thousands of failures.
        wrong += shown.red != source[0] || shown.green != source[1] || shown.blue != source[2];
      }
    }
    EXPECT_EQ(wrong, 0) << p.file << ": pixels that differ from the source";
  }
  ResetInstrumentState();
}

}  // namespace
