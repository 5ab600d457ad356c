#pragma once

// Run-length compressed pictures, 1 or 4 bits per pixel, and the image catalogue through
// which help pages and screens find them by number.
//
// A compressed image is an 8-byte header (width u16 LE, height in byte 2, depth in byte 4,
// run mask in byte 6, run marker in byte 7) followed by the packed rows, run-length coded.

#include <cstdint>

// Offsets of the header fields.
constexpr std::uint32_t IMAGE_WIDTH_OFFSET = 0;
constexpr std::uint32_t IMAGE_HEIGHT_OFFSET = 2;
constexpr std::uint32_t IMAGE_DEPTH_OFFSET = 4;
constexpr std::uint32_t IMAGE_MASK_OFFSET = 6;
constexpr std::uint32_t IMAGE_MARKER_OFFSET = 7;
constexpr std::uint32_t IMAGE_HEADER_SIZE = 8;

// Colour order of the 4-bit image files, mapped to palette indices.
extern const std::uint8_t ImageNibbleColour[16];

// One compressed image: its bytes, header included, and how many there are. Decoding never
// reads past size: a stream that ends early draws what it holds and nothing more.
struct Image {
  const std::uint8_t* bytes;
  std::uint32_t size;
};

struct ImageCatalogueEntry {
  std::uint32_t id;
  Image image;
};

// The catalogue and the packed bytes are generated from data/images at build time.
// The catalogue is ended by an entry with id 0. The compressed images lie back to back
// in ImageData, each stream ending where the next image begins.
extern const ImageCatalogueEntry ImageCatalogue[];
extern const std::uint8_t ImageData[];
extern const std::uint32_t ImageDataSize;

// The two pictures of the start-up sequence: the maker's logo (320 x 240) and the product
// name with the contact line (320 x 66), drawn over the logo's lower part at SPLASH_IMAGE_2_Y.
extern const Image SplashImage1;
extern const Image SplashImage2;
constexpr std::uint32_t SPLASH_IMAGE_2_Y = 174;

void DrawImage(const Image& image, std::uint32_t x, std::uint32_t y);
// Splash image 1 at (0, 0), then splash image 2 over its lower part.
void DrawSplashScreen();
// An id that is not in the catalogue draws nothing.
void DrawImageById(std::uint32_t id, std::uint32_t x, std::uint32_t y);
// The catalogue's image of that id, or one with no bytes (nullptr, size 0).
Image FindImage(std::uint32_t id);

// 0 for an image shorter than its header.
std::uint32_t ImageWidth(const Image& image);
std::uint32_t ImageHeight(const Image& image);
// Bytes of the compressed stream after the header, found by decoding it (at most the bytes
// there are).
std::uint32_t ImageStreamSize(const Image& image);
