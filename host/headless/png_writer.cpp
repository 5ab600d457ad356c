/*
 * Turns pixels in memory into PNG files with libpng. Palette pictures are widened to RGB first and
 * then take the same path, where OutputFile opens the stream, the rows are written and Commit
 * decides whether the result is put in place.
 */
#include "host/headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/files/output_file.h"

namespace {

// libpng reports errors through longjmp; this function keeps no C++ objects with
// destructors alive across the calls that may jump.
int WritePngStream(std::FILE* file, const std::uint8_t* rgb, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return 0;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return 0;
  }
  // setjmp gives 0 on the direct pass; a libpng error in a later call comes back here with another
  // value, and both structures are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 0;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Rows lie without padding: at width 320, row 2 starts at byte 1920. The cast comes first so
    // that the product is formed in size_t.
    png_write_row(png, const_cast<png_bytep>(rgb + static_cast<std::size_t>(y) * width * 3));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return 1;
}

}  // namespace

int WritePngRgb(const std::string& path, const std::uint8_t* rgb, int width, int height,
                std::string& error) {
  OutputFile output;
  if (output.Open(path, error) == 0) return 0;
  const int written = WritePngStream(output.Stream(), rgb, width, height);
  // Commit is called after a failed write too, so that OutputFile can drop the unfinished picture.
  return output.Commit(written != 0, error);
}

int WritePngIndexed(const std::string& path, const std::uint8_t* indices, int width, int height,
                    std::string& error) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    // The mask keeps the index within 0..15; a byte of 0x1F takes colour 15.
    const PaletteColour& colour = Palette[indices[i] & 15];
    rgb[3 * i] = colour.red;
    rgb[3 * i + 1] = colour.green;
    rgb[3 * i + 2] = colour.blue;
  }
  return WritePngRgb(path, rgb.data(), width, height, error);
}

int WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error) {
  return WriteWholeFile(path, contents, error);
}
