/*
 * Turns UTF-8 text into single-colour pixels on a canvas. OpenLettering fills a map with one
 * loaded font per face, which measuring and drawing share until CloseLettering empties it; before
 * opening, faces.at throws. Each call decodes the text, sets the size on the shared face, then
 * loads and renders one glyph at a time.
 */
#include "tools/image_draw/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

FT_Library library = nullptr;
std::map<Face, FT_Face> faces;

const std::map<Face, const char*> FaceFiles = {
    {Face::SANS, "DejaVuSans.ttf"},
    {Face::SANS_BOLD, "DejaVuSans-Bold.ttf"},
    {Face::CONDENSED, "DejaVuSansCondensed.ttf"},
    {Face::CONDENSED_BOLD, "DejaVuSansCondensed-Bold.ttf"},
    {Face::SERIF_BOLD, "DejaVuSerif-Bold.ttf"},
};

// The lead byte gives the sequence length and the top bits, each following byte adds six more: C3
// A9 gives 3, then 3 << 6 | 0x29 = 0xE9. A sequence cut off by the end of the text yields what was
// gathered so far.
std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    ++i;
    while (extra-- > 0 && i < text.size()) code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    codes.push_back(code);
  }
  return codes;
}

FT_Face Select(Lettering lettering) {
  FT_Face face = faces.at(lettering.face);
  // The size sticks to the shared face, so it is set again for every call; width 0 means the same
  // as the height.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(lettering.size));
  return face;
}

// A character the font lacks still loads, as the font's missing-glyph shape; false means that
// FreeType reported an error.
bool LoadGlyph(FT_Face face, char32_t code) {
  return FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0;
}

}  // namespace

void OpenLettering(const std::string& fontFolder) {
  if (FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "image_draw: FreeType does not start\n");
    std::exit(1);
  }
  for (const auto& [face, file] : FaceFiles) {
    const std::string path = fontFolder + "/" + file;
    FT_Face loaded = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &loaded) != 0) {
      std::fprintf(stderr, "image_draw: cannot load the font %s\n", path.c_str());
      std::exit(1);
    }
    faces[face] = loaded;
  }
}

void CloseLettering() {
  // Faces go before the library, because FT_Done_FreeType destroys any that are left.
  for (auto& [face, loaded] : faces) FT_Done_Face(loaded);
  faces.clear();
  FT_Done_FreeType(library);
}

int TextWidth(const std::string& text, Lettering lettering) {
  FT_Face face = Select(lettering);
  int width = 0;
  for (char32_t code : DecodeUtf8(text)) {
    // Advances are in 1/64 pixel: 448 >> 6 is 7 pixels.
    if (LoadGlyph(face, code)) width += static_cast<int>(face->glyph->advance.x >> 6);
  }
  return width;
}

int CapHeight(Lettering lettering) {
  FT_Face face = Select(lettering);
  if (!LoadGlyph(face, U'H')) return lettering.size;
  return face->glyph->bitmap_top;
}

int DrawText(Canvas& canvas, int x, int baseline, const std::string& text, Lettering lettering, Colour colour,
             Align align) {
  const int width = TextWidth(text, lettering);
  int pen = align == Align::LEFT ? x : align == Align::CENTRE ? x - width / 2 : x - width;
  FT_Face face = Select(lettering);
  for (char32_t code : DecodeUtf8(text)) {
    if (!LoadGlyph(face, code)) continue;
    // The slot belongs to the face and is overwritten by the next load, so the bitmap is used up
    // within this pass.
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* bits = bitmap.buffer + row * bitmap.pitch;
      for (unsigned column = 0; column < bitmap.width; ++column) {
        // Eight pixels to a byte, leftmost in the high bit: column 10 is byte 1, mask 0x20.
        if (bits[column / 8] & (0x80 >> (column % 8)))
          canvas.Set(pen + glyph->bitmap_left + static_cast<int>(column),
                     baseline - glyph->bitmap_top + static_cast<int>(row), colour);
      }
    }
    pen += static_cast<int>(glyph->advance.x >> 6);
  }
  return width;
}
