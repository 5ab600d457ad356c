/*
 * Unpacks run-length coded images and draws them with one or four bits per pixel. The header gives
 * the size, the depth and the two values that tell run bytes from plain ones; a reader then yields
 * unpacked bytes that the drawing loop places row by row. The image's area is filled with
 * BackColour first, so the pixel functions can leave background pixels out. Measuring the packed
 * size runs the same reader without drawing.
 */
#include "gfx/image.h"

#include "gfx/frame_buffer.h"

// Each nibble has a palette index of its own, all below PALETTE_SIZE, so PutPixel does not refuse
// any for its colour.
const std::uint8_t ImageNibbleColour[16] = {0, 2, 4, 6, 1, 3, 5, 8, 7, 10, 12, 14, 9, 11, 13, 15};

namespace {

struct ImageHeader {
  std::uint32_t width;
  std::uint32_t height;
  bool oneBit;
  std::uint8_t mask;
  std::uint8_t marker;
};

// An image shorter than its header has no rows.
ImageHeader ReadHeader(const Image& image) {
  ImageHeader header{};
  // The zeroed header has width 0, which callers test before they build a reader on the bytes.
  if (image.bytes == nullptr || image.size < IMAGE_HEADER_SIZE) return header;
  const std::uint8_t* bytes = image.bytes;
  // Low byte first: 0x40 then 0x01 gives 320.
  header.width = bytes[IMAGE_WIDTH_OFFSET] | (bytes[IMAGE_WIDTH_OFFSET + 1] << 8);
  header.height = bytes[IMAGE_HEIGHT_OFFSET];  // the high byte is never used
  header.oneBit = bytes[IMAGE_DEPTH_OFFSET] == 1;
  header.mask = bytes[IMAGE_MASK_OFFSET];
  header.marker = bytes[IMAGE_MARKER_OFFSET];
  return header;
}

// Rows start on a whole byte, so the division rounds up: 10 one-bit pixels take 2 bytes and 5
// four-bit pixels take 3.
std::uint32_t BytesPerRow(const ImageHeader& header) {
  return header.oneBit ? (header.width + 7) / 8 : (header.width + 1) / 2;
}

// Yields the unpacked bytes one after another; runs carry on across row ends. At the end
// of the stream (also inside a run header) it reports that no byte is left.
class RunLengthReader {
 public:
  // Needs an image with a complete header; nothing is checked here.
  RunLengthReader(const Image& image, std::uint8_t mask, std::uint8_t marker)
      : next_(image.bytes + IMAGE_HEADER_SIZE), end_(image.bytes + image.size), mask_(mask),
        marker_(marker) {}

  // 1 with the next byte in v, 0 at the end of the stream.
  int NextByte(std::uint8_t& v) {
    if (runCount_ != 0) {
      --runCount_;
      v = runValue_;
      return 1;
    }
    if (next_ >= end_) return 0;
    const std::uint8_t b = *next_++;
    if ((b & mask_) != marker_) {
      v = b;
      return 1;
    }
    if (next_ >= end_) return 0;
    // The bits outside the mask count the repeats after this one. With mask and marker both 0xC0,
    // the bytes C5 11 yield 0x11 six times: once now and five times from runCount_. A count of 0
    // yields a single byte, so a value that looks like a marker can still be stored.
    runCount_ = b & static_cast<std::uint8_t>(~mask_);
    runValue_ = *next_++;
    v = runValue_;
    return 1;
  }

  const std::uint8_t* Position() const { return next_; }

 private:
  const std::uint8_t* next_;
  const std::uint8_t* end_;
  std::uint8_t mask_;
  std::uint8_t marker_;
  std::uint32_t runCount_ = 0;
  std::uint8_t runValue_ = 0;
};

// A clear bit is ink and a set bit is background, so 0xFF has nothing to draw. The width test
// drops the padding bits: in a 10-pixel row the second byte paints only columns 8 and 9.
void DrawOneBitByte(std::uint8_t v, std::uint32_t x, std::uint32_t y, std::uint32_t firstColumn,
                    std::uint32_t width) {
  if (v == 0xFF) return;
  for (std::uint32_t k = 0; k < 8 && firstColumn + k < width; ++k) {
    if ((v & (0x80 >> k)) == 0) PutPixel(x + firstColumn + k, y, ForeColour);
  }
}

void DrawFourBitPixel(std::uint32_t nibble, std::uint32_t x, std::uint32_t y) {
  const std::uint32_t colour = ImageNibbleColour[nibble];
  // Background pixels rely on the earlier fill; where that was refused, the old screen content
  // shows through them.
  if (colour != BackColour) PutPixel(x, y, colour);
}

void DrawFourBitByte(std::uint8_t v, std::uint32_t x, std::uint32_t y, std::uint32_t firstColumn,
                     std::uint32_t width) {
  if (firstColumn < width) DrawFourBitPixel(v >> 4, x + firstColumn, y);
  // In a row of odd width the last low nibble is padding.
  if (firstColumn + 1 < width) DrawFourBitPixel(v & 0x0F, x + firstColumn + 1, y);
}

}  // namespace

void DrawImage(const Image& image, std::uint32_t x, std::uint32_t y) {
  const ImageHeader header = ReadHeader(image);
  if (header.width == 0 || header.height == 0) return;
  // FillRect skips a rectangle that is not wholly on screen; the pixels are still drawn
  // and clipped one by one.
  FillRect(x, y, header.width, header.height, BackColour);
  RunLengthReader reader(image, header.mask, header.marker);
  const std::uint32_t bytesPerRow = BytesPerRow(header);
  for (std::uint32_t row = 0; row < header.height; ++row) {
    for (std::uint32_t i = 0; i < bytesPerRow; ++i) {
      std::uint8_t v = 0;
      // A stream that ends early leaves the remaining pixels as they are after the fill.
      if (reader.NextByte(v) == 0) return;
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

Image FindImage(std::uint32_t id) {
  // The entry with id 0 ends the catalogue, so looking up id 0 gives the null image.
  for (const ImageCatalogueEntry* entry = ImageCatalogue; entry->id != 0; ++entry) {
    if (entry->id == id) return entry->image;
  }
  return Image{nullptr, 0};
}

void DrawImageById(std::uint32_t id, std::uint32_t x, std::uint32_t y) {
  const Image image = FindImage(id);
  if (image.bytes != nullptr) DrawImage(image, x, y);
}

std::uint32_t ImageWidth(const Image& image) { return ReadHeader(image).width; }

std::uint32_t ImageHeight(const Image& image) { return ReadHeader(image).height; }

std::uint32_t ImageStreamSize(const Image& image) {
  const ImageHeader header = ReadHeader(image);
  if (header.width == 0) return 0;
  RunLengthReader reader(image, header.mask, header.marker);
  // The largest product, 32768 * 255, fits easily in 32 bits.
  const std::uint32_t unpackedSize = BytesPerRow(header) * header.height;
  std::uint8_t v = 0;
  for (std::uint32_t i = 0; i < unpackedSize && reader.NextByte(v) == 1; ++i) {
  }
  // Counts packed bytes after the header. A run's two bytes count in full even if the image ends
  // partway through its repeats.
  return static_cast<std::uint32_t>(reader.Position() - (image.bytes + IMAGE_HEADER_SIZE));
}
