#include "host/headless/text_commands.h"

#include <cstdint>
#include <vector>

#include "gfx/font.h"
#include "gfx/language.h"
#include "gfx/text_runs.h"
#include "host/headless/png_writer.h"

namespace {

// Glyph sheet: one cell per code, the advance width shaded so that spacing shows.
constexpr int SHEET_SCALE = 3;
constexpr int CELL_WIDTH = 18;   // widest glyph 16 plus a margin
constexpr int CELL_HEIGHT = 15;  // 11 rows plus a margin
constexpr int GRID = 16;

struct Rgb {
  std::uint8_t red, green, blue;
};
constexpr Rgb kPaper = {255, 255, 255};
constexpr Rgb kAdvance = {220, 228, 255};
constexpr Rgb kInk = {0, 0, 0};
constexpr Rgb kGridLine = {150, 150, 150};
constexpr Rgb kBaseline = {255, 200, 200};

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

class Sheet {
 public:
  Sheet(int width, int height) : width_(width), height_(height), rgb_(3 * width * height, 255) {}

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

void DrawGlyphCell(Sheet& sheet, int code, int language) {
  const int left = (code % GRID) * CELL_WIDTH + 1;
  const int top = (code / GRID) * CELL_HEIGHT + 2;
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
  return WriteFileAtomically(line.args[0], TextRunsText(), error);
}

int CheckGlyphSheet(const ScriptLine& line, std::string& error) { return CheckLanguageArgument(line, error); }

int RunGlyphSheet(ScriptRun&, const ScriptLine& line, std::string& error) {
  const int language = LanguageIndexOf(line.args[0]);
  const int cellsWide = GRID * CELL_WIDTH + 1, cellsHigh = GRID * CELL_HEIGHT + 1;
  Sheet sheet(cellsWide * SHEET_SCALE, cellsHigh * SHEET_SCALE);
  for (int x = 0; x < cellsWide; ++x) {
    for (int y = 0; y < cellsHigh; ++y) {
      sheet.Put(x, y, x % CELL_WIDTH == 0 || y % CELL_HEIGHT == 0 ? kGridLine : kPaper);
    }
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
