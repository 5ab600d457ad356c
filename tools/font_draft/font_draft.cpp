// Drafting aid: renders an outline font with FreeType (monochrome, hinted) into glyph
// files in the format of data/font, one glyph per code, fitted into the advance widths of
// data/font/widths.txt with the rightmost column left blank. The drafts are a starting
// point only; the committed glyph art is finished by hand.
//
//   font_draft FONT.ttf WIDTHS OUT_DIR [PIXELS_WIDE PIXELS_HIGH]

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/code_pages.h"

namespace {

constexpr int HEIGHT = 11;
// With the baseline under row 8, rows 0 to 8 hold what stands on it and rows 9 and 10 are left for
// descenders.
constexpr int BASELINE_ROW = 8;  // the last row of capitals, digits and the x-height

// Unicode code points for codes 128 to 159, indexed by code - 128, so code 130 draws 0x03A9.
const int kSigns[32] = {0x00B5, 0x03B4, 0x03A9, 0x0394, 0x03C6, 0x2248, 0x00B0, 0x2260,
                        0x03B1, 0x03A3, 0x03BB, 0x03C0, 0x03C1, 0x03B5, 0x00B1, 0x2264,
                        0x25A1, 0x00B7, 0x221A, 0x03A6, 0x2265, 0x00B2, 0x00B3, 0x00D7,
                        0x03C4, 0x03B8, 0x03C3, 0x2032, 0x03B3, 0x03B2, 0x221E, 0x03B7};
// Indexed directly by code, 0 to 31. A 0 entry gives a blank glyph, because Render draws nothing
// for code points up to 0x20.
const int kSymbols[32] = {0,      0,      0,      0,      0,      0,      0,      0,
                          0,      0x2588, 0x2588, 0x2588, 0x2713, 0x2611, 0x25A0, 0x2613,
                          0x25B8, 0x25C2, 0x2218, 0x2502, 0x2212, 0x002B, 0x251C, 0x2524,
                          0x2191, 0x2193, 0x2192, 0x2190, 0x25BA, 0x25C4, 0x25CB, 0x25CF};

// The result is indexed by the code itself in both tables, so Cyrillic widths sit at 192 to 255
// with no offset. Codes the chosen table doesn't list keep width 0.
std::vector<int> ReadWidths(const std::string& path, const std::string& tableName) {
  std::ifstream in(path);
  std::string line;
  std::vector<int> widths(256, 0);
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line == "latin" || line == "cyrillic") {
      inTable = line == tableName;
      continue;
    }
    const auto colon = line.find(':');
    if (!inTable || line.rfind("//", 0) == 0 || colon == std::string::npos) continue;
    // A line gives the first code and then consecutive widths: "192: 8 7 9" sets widths[192] = 8,
    // widths[193] = 7 and widths[194] = 9.
    int code = std::stoi(line.substr(0, colon));
    std::istringstream words(line.substr(colon + 1));
    int width = 0;
    while (words >> width) widths[code++] = width;
  }
  return widths;
}

std::string Utf8(int codePoint) {
  std::string out;
  AppendUtf8(out, codePoint);
  return out;
}

using Rows = std::vector<std::string>;

Rows Blank(int width) { return Rows(HEIGHT, std::string(width, '.')); }

// Returns HEIGHT rows of exactly width characters, whatever the font supplies: a failed load
// leaves them blank, and a bitmap too large for the cell is cut. A character the font lacks is not
// a failure, since FreeType then loads the font's missing-glyph shape.
Rows Render(FT_Face face, int codePoint, int width) {
  Rows rows = Blank(width);
  if (codePoint <= 0x20) return rows;
  if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
    return rows;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  // The last column stays clear as the gap to the next character, except in a glyph one pixel
  // wide. With width 7, room is 6 and a 4-column bitmap starts at column 1; one of 6 or more
  // columns starts at 0 and loses its right side.
  const int room = width > 1 ? width - 1 : width;
  const int columns = static_cast<int>(bitmap.width);
  const int left = columns >= room ? 0 : (room - columns) / 2;
  // bitmap_top counts rows from the baseline up to the bitmap's top: 7 gives top = 2, so a 7-row
  // capital fills rows 2 to 8.
  const int top = BASELINE_ROW + 1 - face->glyph->bitmap_top;
  for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
    // Rows are pitch bytes apart, which can exceed the bytes the pixels need. Each byte holds
    // eight pixels, leftmost in the highest bit.
    const unsigned char* line = bitmap.buffer + y * bitmap.pitch;
    for (int x = 0; x < columns; ++x) {
      if (!(line[x / 8] & (0x80 >> (x % 8)))) continue;
      const int row = top + y;
      const int column = left + x;
      if (row >= 0 && row < HEIGHT && column >= 0 && column < room) rows[row][column] = '#';
    }
  }
  return rows;
}

// The closing blank line separates this glyph from the next header.
void Write(std::ofstream& out, const char* keyword, int code, int width, const std::string& label,
           const Rows& rows) {
  out << keyword << " " << code << " width " << width;
  if (!label.empty()) out << " " << label;
  out << "\n";
  for (const std::string& row : rows) out << row << "\n";
  out << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: font_draft FONT.ttf WIDTHS OUT_DIR [PIXELS_WIDE PIXELS_HIGH]\n";
    return 2;
  }
  // The two sizes count only as a pair; with just one given, both defaults apply.
  const int pixelsWide = argc > 5 ? std::stoi(argv[4]) : 11;
  const int pixelsHigh = argc > 5 ? std::stoi(argv[5]) : 10;
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
    std::cerr << "cannot open " << argv[1] << "\n";
    return 1;
  }
  FT_Set_Pixel_Sizes(face, pixelsWide, pixelsHigh);
  const std::vector<int> latin = ReadWidths(argv[2], "latin");
  const std::vector<int> cyrillic = ReadWidths(argv[2], "cyrillic");
  const std::string dir = argv[3];

  std::ofstream symbols(dir + "/font0_symbols.txt");
  for (int code = 0; code < 32; ++code) {
    Write(symbols, "glyph", code, latin[code], "", Render(face, kSymbols[code], latin[code]));
  }
  std::ofstream ascii(dir + "/font0_ascii.txt");
  for (int code = 32; code < 128; ++code) {
    // Code 127 has no printable character, so it is drawn as a full block and left unlabelled.
    const int codePoint = code == 127 ? 0x2588 : code;
    Write(ascii, "glyph", code, latin[code], code == 127 ? "" : Utf8(code), Render(face, codePoint, latin[code]));
  }
  std::ofstream signs(dir + "/font0_signs.txt");
  for (int code = 128; code < 192; ++code) {
    // kSigns covers codes only up to 159; 160 to 191 become unlabelled full blocks.
    const int codePoint = code < 160 ? kSigns[code - 128] : 0x2588;
    Write(signs, "glyph", code, latin[code], code < 160 ? Utf8(codePoint) : "",
          Render(face, codePoint, latin[code]));
  }
  std::ofstream latinLetters(dir + "/font0_latin1.txt");
  for (int code = 192; code < 256; ++code) {
    // Codes 192 to 255 equal their Unicode code points here, so no mapping is needed.
    Write(latinLetters, "glyph", code, latin[code], Utf8(code), Render(face, code, latin[code]));
  }
  std::ofstream cyrillicLetters(dir + "/font0_cyrillic.txt");
  for (int code = 192; code < 256; ++code) {
    // The 64 letters are contiguous in Unicode: 192 maps to 0x0410 and 255 to 0x044F.
    const int codePoint = 0x0410 + code - 192;
    Write(cyrillicLetters, "cyrillic", code, cyrillic[code], Utf8(codePoint),
          Render(face, codePoint, cyrillic[code]));
  }
  // The face belongs to the library, so it is released first.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}
