#include "gfx/image.h"

#include "gfx/frame_buffer.h"

const std::uint8_t ImageNibbleColour[16] = {0, 2, 4, 6, 1, 3, 5, 8, 7, 10, 12, 14, 9, 11, 13, 15};

namespace {

struct ImageHeader {
  std::uint32_t width;
  std::uint32_t height;
  bool oneBit;
  std::uint8_t mask;
  std::uint8_t marker;
};

ImageHeader ReadHeader(const std::uint8_t* image) {
  ImageHeader header;
  header.width = image[IMAGE_WIDTH_OFFSET] | (image[IMAGE_WIDTH_OFFSET + 1] << 8);
  header.height = image[IMAGE_HEIGHT_OFFSET];  // the high byte is never used
  header.oneBit = image[IMAGE_DEPTH_OFFSET] == 1;
  header.mask = image[IMAGE_MASK_OFFSET];
  header.marker = image[IMAGE_MARKER_OFFSET];
  return header;
}

std::uint32_t BytesPerRow(const ImageHeader& header) {
  return header.oneBit ? (header.width + 7) / 8 : (header.width + 1) / 2;
}

// Yields the unpacked bytes one after another; runs carry on across row ends.
class RunLengthReader {
 public:
  RunLengthReader(const std::uint8_t* stream, std::uint8_t mask, std::uint8_t marker)
      : next_(stream), mask_(mask), marker_(marker) {}

  std::uint8_t NextByte() {
    if (runCount_ != 0) {
      --runCount_;
      return runValue_;
    }
    const std::uint8_t b = *next_++;
    if ((b & mask_) != marker_) return b;
    runCount_ = b & static_cast<std::uint8_t>(~mask_);
    runValue_ = *next_++;
    return runValue_;
  }

  const std::uint8_t* Position() const { return next_; }

 private:
  const std::uint8_t* next_;
  std::uint8_t mask_;
  std::uint8_t marker_;
  std::uint32_t runCount_ = 0;
  std::uint8_t runValue_ = 0;
};

void DrawOneBitByte(std::uint8_t v, std::uint32_t x, std::uint32_t y, std::uint32_t firstColumn,
                    std::uint32_t width) {
  if (v == 0xFF) return;
  for (std::uint32_t k = 0; k < 8 && firstColumn + k < width; ++k) {
    if ((v & (0x80 >> k)) == 0) PutPixel(x + firstColumn + k, y, ForeColour);
  }
}

void DrawFourBitPixel(std::uint32_t nibble, std::uint32_t x, std::uint32_t y) {
  const std::uint32_t colour = ImageNibbleColour[nibble];
  if (colour != BackColour) PutPixel(x, y, colour);
}

void DrawFourBitByte(std::uint8_t v, std::uint32_t x, std::uint32_t y, std::uint32_t firstColumn,
                     std::uint32_t width) {
  if (firstColumn < width) DrawFourBitPixel(v >> 4, x + firstColumn, y);
  if (firstColumn + 1 < width) DrawFourBitPixel(v & 0x0F, x + firstColumn + 1, y);
}

}  // namespace

void DrawImage(const std::uint8_t* image, std::uint32_t x, std::uint32_t y) {
  const ImageHeader header = ReadHeader(image);
  // FillRect skips a rectangle that is not wholly on screen; the pixels are still drawn
  // and clipped one by one.
  FillRect(x, y, header.width, header.height, BackColour);
  RunLengthReader reader(image + IMAGE_HEADER_SIZE, header.mask, header.marker);
  const std::uint32_t bytesPerRow = BytesPerRow(header);
  for (std::uint32_t row = 0; row < header.height; ++row) {
    for (std::uint32_t i = 0; i < bytesPerRow; ++i) {
      const std::uint8_t v = reader.NextByte();
      if (header.oneBit) {
        DrawOneBitByte(v, x, y + row, 8 * i, header.width);
      } else {
        DrawFourBitByte(v, x, y + row, 2 * i, header.width);
      }
    }
  }
}

void DrawSplashScreen() {
  DrawImage(SplashImage1, 0, 0);
  DrawImage(SplashImage2, 0, SPLASH_IMAGE_2_Y);
}

const std::uint8_t* FindImage(std::uint32_t id) {
  for (const ImageCatalogueEntry* entry = ImageCatalogue; entry->id != 0; ++entry) {
    if (entry->id == id) return entry->image;
  }
  return nullptr;
}

void DrawImageById(std::uint32_t id, std::uint32_t x, std::uint32_t y) {
  const std::uint8_t* image = FindImage(id);
  if (image != nullptr) DrawImage(image, x, y);
}

std::uint32_t ImageWidth(const std::uint8_t* image) { return ReadHeader(image).width; }

std::uint32_t ImageHeight(const std::uint8_t* image) { return ReadHeader(image).height; }

std::uint32_t ImageStreamSize(const std::uint8_t* image) {
  const ImageHeader header = ReadHeader(image);
  RunLengthReader reader(image + IMAGE_HEADER_SIZE, header.mask, header.marker);
  const std::uint32_t unpackedSize = BytesPerRow(header) * header.height;
  for (std::uint32_t i = 0; i < unpackedSize; ++i) reader.NextByte();
  return static_cast<std::uint32_t>(reader.Position() - (image + IMAGE_HEADER_SIZE));
}
