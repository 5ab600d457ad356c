#include "gfx/text_runs.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "gfx/code_pages.h"
#include "gfx/font.h"
#include "gfx/frame_buffer.h"

namespace {

constexpr int RUSSIAN = 1;
// Character cells are filed by their top row in bands of this many rows, so that what a
// rectangle may touch is found in two or three bands. No glyph is taller.
constexpr std::uint32_t BAND_ROWS = 16;
constexpr int BAND_COUNT = SCREEN_HEIGHT / BAND_ROWS;
// Texts cut at an edge are few on any screen; the bound keeps a screen that is redrawn for
// ever without a clear from growing the record.
constexpr std::size_t MAX_CUT_TEXTS = 64;
// A screen redrawn for ever without a clear may overwrite its texts again and again; the
// oldest notes go first.
constexpr std::size_t MAX_OVERWRITES = 256;
// Letters of two texts closer than this (blank columns between their ink) read as one word:
// the font itself leaves one blank column between the letters of a text.
constexpr std::uint32_t MIN_BLANK_BETWEEN_TEXTS = 2;

// One painted character cell.
struct CellRecord {
  std::uint32_t x;
  std::uint32_t y;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t fore;
  std::uint32_t back;
  const std::uint16_t* rows;
  std::uint32_t order;  // when it was drawn
  std::uint32_t text;   // which text it belongs to: characters drawn one after the other
  std::uint8_t code;
  bool russian;
};

// A character drawn across part of a character of another text.
struct Overwrite {
  std::uint32_t earlierText;
  std::uint32_t laterOrder;  // the overwriting character
};

// Characters cut at an edge, one after the other at the same place: nothing of them is on
// the screen, but the dump names them after the text they continue (or on their own).
struct CutText {
  std::uint32_t x;
  std::uint32_t y;
  std::uint32_t endX;
  std::uint32_t fore;
  std::uint32_t back;
  bool russian;
  bool continuesText;  // a painted character ended at x when it was cut
  std::uint32_t order;
  std::uint32_t lastOrder;
  std::string text;
};

struct TextRecordState {
  std::vector<CellRecord> bands[BAND_COUNT];
  std::vector<CutText> cuts;
  std::vector<Overwrite> overwrites;
  std::uint32_t order = 0;
  // The text being drawn: the next character continues it when it starts where the last
  // drawn one ended, on its row, with nothing drawn in between.
  std::uint32_t text = 0;
  std::uint32_t textEndX = 0;
  std::uint32_t textY = 0;
  std::uint32_t textOrder = 0;
  // The narrowest and lowest cell recorded since the last reset: a filled rectangle
  // narrower or lower than these holds no whole cell, which spares the bands the scan for
  // the single-pixel runs of a waveform.
  std::uint32_t minWidth = SCREEN_WIDTH;
  std::uint32_t minHeight = SCREEN_HEIGHT;
};

TextRecordState record;
bool started = false;

enum class Shown { NOT, NORMAL, INVERTED };

bool Overlaps(const CellRecord& cell, std::uint32_t x, std::uint32_t y, std::uint32_t width,
              std::uint32_t height) {
  return cell.x < std::uint64_t{x} + width && x < cell.x + cell.width &&
         cell.y < std::uint64_t{y} + height && y < cell.y + cell.height;
}

bool Inside(const CellRecord& cell, std::uint32_t x, std::uint32_t y, std::uint32_t width,
            std::uint32_t height) {
  return cell.x >= x && cell.y >= y && cell.x + cell.width <= std::uint64_t{x} + width &&
         cell.y + cell.height <= std::uint64_t{y} + height;
}

// The bands holding cells whose top row may lie in rows y - 15 .. y + height - 1.
void BandsTouching(std::uint32_t y, std::uint32_t height, int& first, int& last) {
  first = y < BAND_ROWS ? 0 : static_cast<int>((y - (BAND_ROWS - 1)) / BAND_ROWS);
  const std::uint64_t bottom = std::uint64_t{y} + height - 1;
  last = bottom >= SCREEN_HEIGHT ? BAND_COUNT - 1 : static_cast<int>(bottom / BAND_ROWS);
}

template <typename Drop>
void DropCells(std::uint32_t y, std::uint32_t height, Drop drop) {
  int first = 0, last = 0;
  BandsTouching(y, height, first, last);
  for (int band = first; band <= last; ++band) {
    std::vector<CellRecord>& cells = record.bands[band];
    cells.erase(std::remove_if(cells.begin(), cells.end(), drop), cells.end());
  }
}

bool SameLook(const CellRecord& cell, const DrawnCharacter& c) {
  return cell.fore == c.fore && cell.back == c.back && cell.russian == (c.language == RUSSIAN);
}

// A blank (a space, a gap) that another text runs into, or that blanks part of another
// text, shows no clash.
template <typename Cell>
bool HasInk(const Cell& cell) {
  std::uint32_t columns = 0;
  for (std::uint32_t r = 0; r < cell.height; ++r) columns |= cell.rows[r];
  return cell.width != 0 && (columns >> (16 - std::min<std::uint32_t>(cell.width, 16))) != 0;
}

Shown ShownAs(const CellRecord& cell, std::uint32_t skipX, std::uint32_t skipY, std::uint32_t skipWidth,
              std::uint32_t skipHeight);

std::uint32_t TextOf(const DrawnCharacter& c) {
  const bool continues = record.text != 0 && record.textOrder == record.order && record.textEndX == c.x &&
                         record.textY == c.y;
  if (!continues) ++record.text;
  record.textEndX = c.x + c.width;
  record.textY = c.y;
  return record.text;
}

void NoteOverwrite(std::uint32_t earlierText, std::uint32_t laterOrder) {
  for (const Overwrite& note : record.overwrites) {
    if (note.earlierText == earlierText && note.laterOrder == laterOrder) return;
  }
  if (record.overwrites.size() == MAX_OVERWRITES) record.overwrites.erase(record.overwrites.begin());
  record.overwrites.push_back(Overwrite{earlierText, laterOrder});
}

void NoteDrawn(const DrawnCharacter& c) {
  const std::uint32_t text = TextOf(c);
  const std::uint32_t order = record.order + 1;
  // The font filled the whole cell: whatever was drawn under any part of it is gone, and
  // so is any cut text that hung on it. Whether a text it cut into still shows is told
  // when the screen is read.
  DropCells(c.y, c.height, [&](const CellRecord& cell) {
    if (!Overlaps(cell, c.x, c.y, c.width, c.height)) return false;
    // A character wholly under the new one was drawn again (a value redrawn in place).
    // Only a character still whole around the new one counts: one that a fill (a pop-up
    // list's clearing) already cut into was covered on purpose.
    if (cell.text != text && HasInk(cell) && HasInk(c) && !Inside(cell, c.x, c.y, c.width, c.height) &&
        ShownAs(cell, c.x, c.y, c.width, c.height) != Shown::NOT) {
      NoteOverwrite(cell.text, order);
    }
    return true;
  });
  std::erase_if(record.cuts, [&](const CutText& cut) {
    return cut.x >= c.x && cut.x <= c.x + c.width && cut.y >= c.y && cut.y < c.y + c.height;
  });
  record.minWidth = std::min(record.minWidth, c.width);
  record.minHeight = std::min(record.minHeight, c.height);
  record.bands[c.y / BAND_ROWS].push_back(CellRecord{c.x, c.y, c.width, c.height, c.fore, c.back,
                                                     c.rows, ++record.order, text, c.code,
                                                     c.language == RUSSIAN});
  record.textOrder = record.order;
}

bool CellEndsAt(std::uint32_t x, const DrawnCharacter& c) {
  if (c.y >= SCREEN_HEIGHT) return false;
  for (const CellRecord& cell : record.bands[c.y / BAND_ROWS]) {
    if (cell.y == c.y && cell.x + cell.width == x && SameLook(cell, c)) return true;
  }
  return false;
}

void NoteCut(const DrawnCharacter& c) {
  const bool russian = c.language == RUSSIAN;
  if (!record.cuts.empty()) {
    CutText& last = record.cuts.back();
    if (last.lastOrder == record.order && last.y == c.y && last.endX == c.x && last.fore == c.fore &&
        last.back == c.back && last.russian == russian) {
      last.text += static_cast<char>(c.code);
      last.endX = c.endX;
      last.lastOrder = ++record.order;
      return;
    }
  }
  // The same text cut again in its place replaces the earlier record of it.
  std::erase_if(record.cuts, [&](const CutText& cut) { return cut.x == c.x && cut.y == c.y; });
  if (record.cuts.size() == MAX_CUT_TEXTS) record.cuts.erase(record.cuts.begin());
  ++record.order;
  record.cuts.push_back(CutText{c.x, c.y, c.endX, c.fore, c.back, russian, CellEndsAt(c.x, c),
                                record.order, record.order, std::string(1, static_cast<char>(c.code))});
}

void NoteCharacter(const DrawnCharacter& c) {
  if (c.drawn) {
    NoteDrawn(c);
  } else {
    NoteCut(c);
  }
}

void NoteAreaFilled(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  if (x == 0 && y == 0 && width >= SCREEN_WIDTH && height >= SCREEN_HEIGHT) {
    ResetTextRuns();  // the whole screen, as ClearScreen fills it
    return;
  }
  if (width >= record.minWidth && height >= record.minHeight) {
    DropCells(y, height, [&](const CellRecord& cell) { return Inside(cell, x, y, width, height); });
  }
  if (record.cuts.empty()) return;
  std::erase_if(record.cuts, [&](const CutText& cut) {
    return !cut.continuesText && cut.x >= x && cut.x < std::uint64_t{x} + width && cut.y >= y &&
           cut.y < std::uint64_t{y} + height;
  });
}

// How a cell shows its glyph, leaving out the pixels in the rectangle (none by default).
Shown ShownAs(const CellRecord& cell, std::uint32_t skipX = 0, std::uint32_t skipY = 0, std::uint32_t skipWidth = 0,
              std::uint32_t skipHeight = 0) {
  bool normal = true, inverted = true;
  for (std::uint32_t r = 0; r < cell.height; ++r) {
    const std::uint32_t y = cell.y + r;
    const bool rowSkipped = y >= skipY && y < std::uint64_t{skipY} + skipHeight;
    const std::uint8_t* pixels = FrameBuffer + SCREEN_WIDTH * y + cell.x;
    const std::uint32_t bits = cell.rows[r];
    for (std::uint32_t k = 0; k < cell.width; ++k) {
      if (rowSkipped && cell.x + k >= skipX && cell.x + k < std::uint64_t{skipX} + skipWidth) continue;
      const bool set = (bits & (0x8000u >> k)) != 0;
      normal = normal && pixels[k] == (set ? cell.fore : cell.back);
      inverted = inverted && pixels[k] == (set ? cell.back : cell.fore);
    }
    if (!normal && !inverted) return Shown::NOT;
  }
  return normal ? Shown::NORMAL : Shown::INVERTED;
}

struct ShownCell {
  const CellRecord* cell;
  Shown shown;
  int next = -1;
  bool continues = false;
  bool clashes = false;  // it overwrites or touches a text still on the screen
};

struct Run {
  std::uint32_t order;
  std::string line;
};

void AppendQuoted(std::string& out, const std::string& text, bool russian) {
  out += '"';
  for (const char byteChar : text) {
    const auto byte = static_cast<unsigned char>(byteChar);
    const int codePoint = CodePageToUnicode(byte, russian ? 1 : 0);
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\\' || byte == '"') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (codePoint < 32 || codePoint == 127) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      AppendUtf8(out, codePoint);
    }
  }
  out += '"';
}

std::string RunLine(std::uint32_t x, std::uint32_t y, std::uint32_t fore, std::uint32_t back,
                    const std::string& text, bool russian, bool inverted, bool cut, bool clash) {
  char head[64];
  std::snprintf(head, sizeof head, "%u %u %u %u ", x, y, fore, back);
  std::string line = head;
  AppendQuoted(line, text, russian);
  if (inverted) line += " INV";
  if (cut) line += " CUT";
  if (clash) line += " CLASH";
  line += '\n';
  return line;
}

std::uint64_t PlaceKey(std::uint32_t x, std::uint32_t y) { return std::uint64_t{y} << 32 | x; }

std::vector<ShownCell> CellsOnScreen() {
  std::vector<ShownCell> shown;
  for (const std::vector<CellRecord>& band : record.bands) {
    for (const CellRecord& cell : band) {
      const Shown how = ShownAs(cell);
      if (how != Shown::NOT) shown.push_back(ShownCell{&cell, how});
    }
  }
  return shown;
}

// Links each shown cell to the one that continues it: starts where it ends, same row,
// colours and code page, shown the same way.
void LinkNeighbours(std::vector<ShownCell>& shown) {
  std::unordered_map<std::uint64_t, int> endingAt;
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    const CellRecord& cell = *shown[i].cell;
    endingAt[PlaceKey(cell.x + cell.width, cell.y)] = i;
  }
  for (ShownCell& item : shown) {
    const auto before = endingAt.find(PlaceKey(item.cell->x, item.cell->y));
    if (before == endingAt.end()) continue;
    ShownCell& left = shown[before->second];
    if (left.shown == item.shown && left.cell->fore == item.cell->fore &&
        left.cell->back == item.cell->back && left.cell->russian == item.cell->russian) {
      left.next = static_cast<int>(&item - shown.data());
      item.continues = true;
    }
  }
}

// The columns of a cell that its glyph paints: first and last, or false for a blank.
bool InkColumns(const CellRecord& cell, std::uint32_t& first, std::uint32_t& last) {
  std::uint32_t columns = 0;
  for (std::uint32_t r = 0; r < cell.height; ++r) columns |= cell.rows[r];
  columns &= cell.width >= 16 ? 0xFFFFu : ~(0xFFFFu >> cell.width) & 0xFFFFu;
  if (columns == 0) return false;
  first = 0;
  while ((columns & (0x8000u >> first)) == 0) ++first;
  last = cell.width - 1;
  while ((columns & (0x8000u >> last)) == 0) --last;
  return true;
}

// Marks the cells that overwrote part of a text that still shows, and the later of two
// letters of different texts on one row with less than MIN_BLANK_BETWEEN_TEXTS blank
// columns between them (in the same colours, where nothing sets them apart).
void MarkClashes(std::vector<ShownCell>& shown) {
  std::unordered_map<std::uint32_t, int> byOrder;
  std::unordered_map<std::uint32_t, bool> textShows;
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    byOrder[shown[i].cell->order] = i;
    if (HasInk(*shown[i].cell)) textShows[shown[i].cell->text] = true;
  }
  for (const Overwrite& note : record.overwrites) {
    const auto later = byOrder.find(note.laterOrder);
    if (later != byOrder.end() && textShows.count(note.earlierText) != 0) shown[later->second].clashes = true;
  }
  std::unordered_map<std::uint64_t, int> startingAt;
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    startingAt[PlaceKey(shown[i].cell->x, shown[i].cell->y)] = i;
  }
  for (ShownCell& a : shown) {
    const CellRecord& left = *a.cell;
    std::uint32_t leftFirst = 0, leftLast = 0;
    if (!InkColumns(left, leftFirst, leftLast)) continue;
    for (std::uint32_t step = 0; step < MIN_BLANK_BETWEEN_TEXTS; ++step) {
      const auto found = startingAt.find(PlaceKey(left.x + left.width + step, left.y));
      if (found == startingAt.end()) continue;
      ShownCell& b = shown[found->second];
      const CellRecord& right = *b.cell;
      std::uint32_t rightFirst = 0, rightLast = 0;
      if (right.text == left.text || right.fore != left.fore || right.back != left.back || a.shown != b.shown ||
          !InkColumns(right, rightFirst, rightLast)) {
        continue;
      }
      const std::uint32_t blank = right.x + rightFirst - (left.x + leftLast) - 1;
      if (blank < MIN_BLANK_BETWEEN_TEXTS) (left.order > right.order ? a : b).clashes = true;
    }
  }
}

// The cut text hanging on a run that ends at x, if any.
CutText* CutAfter(const CellRecord& last) {
  for (CutText& cut : record.cuts) {
    if (cut.continuesText && cut.x == last.x + last.width && cut.y == last.y &&
        cut.fore == last.fore && cut.back == last.back && cut.russian == last.russian) {
      return &cut;
    }
  }
  return nullptr;
}

}  // namespace

void StartTextRecord() {
  if (started) return;
  started = true;
  SetCharacterObserver(NoteCharacter);
  SetAreaFilledObserver(NoteAreaFilled);
}

std::string TextRunsText() {
  std::vector<ShownCell> shown = CellsOnScreen();
  LinkNeighbours(shown);
  MarkClashes(shown);
  std::vector<Run> runs;
  for (const ShownCell& head : shown) {
    if (head.continues) continue;
    std::string text;
    bool clash = false;
    const ShownCell* item = &head;
    for (;;) {
      text += static_cast<char>(item->cell->code);
      clash = clash || item->clashes;
      if (item->next < 0) break;
      item = &shown[item->next];
    }
    const CellRecord& first = *head.cell;
    const CutText* cut = CutAfter(*item->cell);
    if (cut != nullptr) text += cut->text;
    runs.push_back(Run{first.order, RunLine(first.x, first.y, first.fore, first.back, text, first.russian,
                                            head.shown == Shown::INVERTED, cut != nullptr, clash)});
  }
  for (const CutText& cut : record.cuts) {
    if (cut.continuesText) continue;
    runs.push_back(Run{cut.order, RunLine(cut.x, cut.y, cut.fore, cut.back, cut.text, cut.russian, false, true, false)});
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.order < b.order; });
  std::string out;
  for (const Run& run : runs) out += run.line;
  return out;
}

void ResetTextRuns() {
  for (std::vector<CellRecord>& band : record.bands) band.clear();
  record.cuts.clear();
  record.overwrites.clear();
  record.order = 0;
  record.text = 0;
  record.textOrder = 0;
  record.minWidth = SCREEN_WIDTH;
  record.minHeight = SCREEN_HEIGHT;
}
