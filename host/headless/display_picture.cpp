/*
 * Converts the LCD view's palette indices to enlarged RGB and writes them as a PNG, and reads PNG
 * files back into the same layout: three bytes a pixel, rows from the top, no padding. A shot goes
 * from HeadlessLcd() through ScaledDisplayRgb to WritePngRgb. The shared layout lets a picture
 * read from a file be compared byte for byte with the display. CheckShot judges the scale word
 * first; RunShot parses it again and relies on that check.
 */
#include "host/headless/display_picture.h"

#include <png.h>

#include <cstdio>

#include "gfx/frame_buffer.h"
#include "host/headless/headless_host.h"
#include "host/headless/png_writer.h"
#include "host/headless/script.h"

namespace {

// libpng reports errors through longjmp: nothing with a destructor lives across the calls.
int ReadPngStream(std::FILE* file, std::vector<std::uint8_t>* rgb, int* width, int* height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return 0;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return 0;
  }
  // An error in a libpng call below comes back here with a nonzero value. The pixels are in the
  // caller's vector, so the jump skips no destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 0;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // These four turn palette, grey, 16-bit and transparent pictures into 8-bit RGB;
  // png_read_update_info must follow them, or the row size tested below would still be the file's
  // own.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  // An interlaced picture comes in passes, each filling in more of every row.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // The limits keep the buffer to 4096 x 4096 x 3 bytes, about 50 MB, and the row size test makes
  // sure that png_read_row fills exactly the w * 3 bytes set aside for a row.
  if (w == 0 || h == 0 || w > 4096 || h > 4096 || png_get_rowbytes(png, info) != w * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 0;
  }
  rgb->resize(static_cast<std::size_t>(w) * h * 3);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, rgb->data() + static_cast<std::size_t>(y) * w * 3, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return 1;
}

}  // namespace

int ParseDisplayScale(const std::string& word, int& scale) {
  std::uint64_t value = 0;
  // A refused word leaves scale untouched, so a caller's default of 1 survives.
  if (ParseUnsigned(word, DISPLAY_PICTURE_MAX_SCALE, value) == 0 || value == 0) return 0;
  scale = static_cast<int>(value);
  return 1;
}

std::vector<std::uint8_t> ScaledDisplayRgb(const std::uint8_t* indices, int width, int height,
                                           int scale) {
  const int wide = width * scale;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(wide) * height * scale * 3);
  std::uint8_t* out = rgb.data();
  for (int y = 0; y < height * scale; ++y) {
    const std::uint8_t* row = indices + static_cast<std::size_t>(y / scale) * width;
    for (int x = 0; x < wide; ++x) {
      // At scale 3, x 0 to 2 take row[0] and x 3 to 5 take row[1]; the mask keeps the index within
      // the 16 colours.
      const PaletteColour& colour = Palette[row[x / scale] & 15];
      *out++ = colour.red;
      *out++ = colour.green;
      *out++ = colour.blue;
    }
  }
  return rgb;
}

int WriteDisplayPng(const std::string& path, const std::uint8_t* indices, int scale,
                    std::string& error) {
  const std::vector<std::uint8_t> rgb = ScaledDisplayRgb(indices, SCREEN_WIDTH, SCREEN_HEIGHT, scale);
  return WritePngRgb(path, rgb.data(), SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, error);
}

int ReadPngRgb(const std::string& path, std::vector<std::uint8_t>& rgb, int& width, int& height,
               std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot read '" + path + "'";
    return 0;
  }
  const int read = ReadPngStream(file, &rgb, &width, &height);
  std::fclose(file);
  if (read == 0) error = "'" + path + "' is not a PNG picture this tool can read";
  return read;
}

int CheckShot(const ScriptLine& line, std::string& error) {
  int scale = 1;
  if (line.args.size() < 2 || ParseDisplayScale(line.args[1], scale) == 1) return 1;
  error = "bad scale '" + line.args[1] + "' (1 to 8)";
  return 0;
}

int RunShot(ScriptRun&, const ScriptLine& line, std::string& error) {
  int scale = 1;
  if (line.args.size() >= 2) ParseDisplayScale(line.args[1], scale);
  return WriteDisplayPng(line.args[0], HeadlessLcd(), scale, error);
}
