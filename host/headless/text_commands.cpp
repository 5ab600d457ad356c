/*
 * Writes the screen's current texts, a picture of all 256 glyphs of a language, and a list of
 * their widths to files named in the script. The language word is checked while the script is read
 * and turned into a font index when the command runs. For the picture, a Sheet collects enlarged
 * RGB pixels in memory: grid lines go in first, then labels and glyphs over them, and the PNG is
 * written last. Errors from the writers go back to the script as they are.
 */
#include "host/headless/text_commands.h"

#include <cstdint>
#include <vector>

#include "gfx/font.h"
#include "gfx/language.h"
#include "host/headless/headless_host.h"
#include "host/headless/png_writer.h"

namespace {

// Glyph sheet: one cell per code, the advance width shaded so that spacing shows.
constexpr int SHEET_SCALE = 3;
constexpr int CELL_WIDTH = 18;   // widest glyph 16 plus a margin
constexpr int CELL_HEIGHT = 15;  // 11 rows plus a margin
constexpr int GRID = 16;
constexpr int MARGIN_LEFT = 20;  // row labels "00".."F0"
constexpr int MARGIN_TOP = 14;   // column labels "0".."F"

struct Rgb {
  std::uint8_t red, green, blue;
};
constexpr Rgb kPaper = {255, 255, 255};
constexpr Rgb kAdvance = {220, 228, 255};
constexpr Rgb kInk = {0, 0, 0};
constexpr Rgb kGridLine = {150, 150, 150};
constexpr Rgb kBaseline = {255, 200, 200};

// Turns the 245..249 code into the 0..4 index the font functions take: "fr" is 249 and gives 4.
// The word must have passed CheckLanguageArgument, since a failed parse is not noticed here.
int LanguageIndexOf(const std::string& code) {
  int language = 0;
  ParseLanguageCode(code, language);
  return language - LANGUAGE_ENGLISH;
}

int CheckLanguageArgument(const ScriptLine& line, std::string& error) {
  int language = 0;
  if (ParseLanguageCode(line.args[0], language) == 1) return 1;
  error = "unknown language '" + line.args[0] + "' (en, ru, de, it, fr)";
  return 0;
}

// An RGB picture that is drawn in font pixels but stored in enlarged ones: the constructor takes
// the enlarged size, Put the unscaled position.
class Sheet {
 public:
  Sheet(int width, int height) : width_(width), height_(height), rgb_(3 * width * height, 255) {}

  // One font pixel becomes a 3 x 3 block: x = 2 fills columns 6 to 8. Parts beyond the right or
  // bottom edge are dropped; x and y must not be negative.
  void Put(int x, int y, Rgb colour) {
    for (int dy = 0; dy < SHEET_SCALE; ++dy) {
      for (int dx = 0; dx < SHEET_SCALE; ++dx) {
        const int px = x * SHEET_SCALE + dx, py = y * SHEET_SCALE + dy;
        if (px >= width_ || py >= height_) continue;
        std::uint8_t* cell = &rgb_[3 * (py * width_ + px)];
        cell[0] = colour.red;
        cell[1] = colour.green;
        cell[2] = colour.blue;
      }
    }
  }

  int Write(const std::string& path, std::string& error) const {
    return WritePngRgb(path, rgb_.data(), width_, height_, error);
  }

 private:
  int width_, height_;
  std::vector<std::uint8_t> rgb_;
};

// Labels in the font itself (ENGLISH digits and capitals).
void DrawLabel(Sheet& sheet, const char* text, int left, int top) {
  for (const char* p = text; *p != 0; ++p) {
    const auto c = static_cast<std::uint8_t>(*p);
    const int width = static_cast<int>(CharWidthIn(c, 0));
    const std::uint16_t* rows = GlyphRowsIn(c, 0);
    for (int r = 0; r < FontHeight; ++r) {
      for (int k = 0; k < width; ++k) {
        // The leftmost glyph column is the highest bit of the row: k = 0 tests 0x8000, k = 2 tests
        // 0x2000.
        if (rows[r] & (0x8000u >> k)) sheet.Put(left + k, top + r, kInk);
      }
    }
    left += width;
  }
}

void DrawGlyphCell(Sheet& sheet, int code, int language) {
  // The low hex digit picks the column and the high one the row. Code 65 (0x41) is in column 1,
  // row 4: left is 20 + 18 + 1 = 39, top is 14 + 60 + 2 = 76. The added 1 and 2 keep the glyph off
  // the grid lines.
  const int left = MARGIN_LEFT + (code % GRID) * CELL_WIDTH + 1;
  const int top = MARGIN_TOP + (code / GRID) * CELL_HEIGHT + 2;
  const auto c = static_cast<std::uint8_t>(code);
  const int width = static_cast<int>(CharWidthIn(c, language));
  const std::uint16_t* rows = GlyphRowsIn(c, language);
  for (int r = 0; r < FontHeight; ++r) {
    for (int k = 0; k < width; ++k) {
      const bool ink = (rows[r] & (0x8000u >> k)) != 0;
      // The row under the baseline is tinted so that descenders and alignment show.
      sheet.Put(left + k, top + r, ink ? kInk : r == 9 ? kBaseline : kAdvance);
    }
  }
}

}  // namespace

int RunTextDump(ScriptRun&, const ScriptLine& line, std::string& error) {
  return WriteFileAtomically(line.args[0], HeadlessShownTexts(), error);
}

int CheckGlyphSheet(const ScriptLine& line, std::string& error) { return CheckLanguageArgument(line, error); }

int RunGlyphSheet(ScriptRun&, const ScriptLine& line, std::string& error) {
  const int language = LanguageIndexOf(line.args[0]);
  // The extra 1 is the closing line at the right and bottom: 16 * 18 + 1 = 289 wide and 16 * 15 +
  // 1 = 241 high. With margins and scale the PNG is 927 x 765.
  const int gridWide = GRID * CELL_WIDTH + 1, gridHigh = GRID * CELL_HEIGHT + 1;
  Sheet sheet((MARGIN_LEFT + gridWide) * SHEET_SCALE, (MARGIN_TOP + gridHigh) * SHEET_SCALE);
  for (int x = 0; x < gridWide; ++x) {
    for (int y = 0; y < gridHigh; ++y) {
      // Inside this loop the name line means the grid line and hides the script line, which is
      // used again after it.
      const bool line = x % CELL_WIDTH == 0 || y % CELL_HEIGHT == 0;
      sheet.Put(MARGIN_LEFT + x, MARGIN_TOP + y, line ? kGridLine : kPaper);
    }
  }
  static const char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < GRID; ++i) {
    const char column[2] = {kHex[i], 0};
    // For i = 10 the column label is "A" and the row label "A0", so the two add up to a code.
    const char row[3] = {kHex[i], '0', 0};
    DrawLabel(sheet, column, MARGIN_LEFT + i * CELL_WIDTH + 6, 1);
    DrawLabel(sheet, row, 2, MARGIN_TOP + i * CELL_HEIGHT + 2);
  }
  for (int code = 0; code < GRID * GRID; ++code) DrawGlyphCell(sheet, code, language);
  return sheet.Write(line.args[1], error);
}

int CheckFontDump(const ScriptLine& line, std::string& error) { return CheckLanguageArgument(line, error); }

int RunFontDump(ScriptRun&, const ScriptLine& line, std::string& error) {
  const int language = LanguageIndexOf(line.args[0]);
  std::string text;
  for (int code = 0; code < 256; ++code) {
    text += std::to_string(code) + "\t" + std::to_string(CharWidthIn(static_cast<std::uint8_t>(code), language)) + "\n";
  }
  return WriteFileAtomically(line.args[1], text, error);
}
