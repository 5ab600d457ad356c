#include "gfx/text_runs.h"

#include <cstdio>
#include <cstring>

#include "gfx/code_pages.h"
#include "gfx/frame_buffer.h"

namespace {

// A busy screen holds well under a hundred runs; the bound keeps a screen that is redrawn
// without ever being cleared from growing the record.
constexpr int MAX_RUNS = 512;
constexpr int MAX_TEXT = 320;
constexpr std::uint32_t RUSSIAN = 1;

struct TextRun {
  std::uint32_t x;
  std::uint32_t y;
  std::uint32_t endX;    // text position after the last character
  std::uint32_t width;   // drawn columns from x
  std::uint32_t height;  // drawn rows from y
  std::uint32_t fore;
  std::uint32_t back;
  bool russian;
  bool cut;
  bool touched;  // something has been drawn across it since: check its pixels before extending
  int length;
  char text[MAX_TEXT];
  std::uint16_t columns[SCREEN_WIDTH];  // bit r set: row r is a ForeColour pixel
};

struct TextRunState {
  int count = 0;
  TextRun runs[MAX_RUNS];
};

TextRunState state;

bool Inside(const TextRun& run, std::uint32_t x, std::uint32_t y, std::uint32_t width,
            std::uint32_t height) {
  return run.x >= x && run.y >= y && std::uint64_t{run.x} + run.width <= std::uint64_t{x} + width &&
         std::uint64_t{run.y} + run.height <= std::uint64_t{y} + height;
}

void RemoveRun(int index) {
  std::memmove(&state.runs[index], &state.runs[index + 1],
               sizeof(TextRun) * static_cast<std::size_t>(state.count - index - 1));
  --state.count;
}

// Drops the runs other than keep that lie wholly inside the rectangle; returns keep's new
// index. Runs that drew nothing (cut) go only with includeEmpty.
int RemoveRunsInside(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
                     int keep, bool includeEmpty) {
  for (int i = state.count - 1; i >= 0; --i) {
    const TextRun& run = state.runs[i];
    if (i == keep || !Inside(run, x, y, width, height)) continue;
    if (run.width == 0 && !includeEmpty) continue;
    RemoveRun(i);
    if (i < keep) --keep;
  }
  return keep;
}

bool Matches(const TextRun& run, bool inverted) {
  for (std::uint32_t k = 0; k < run.width; ++k) {
    for (std::uint32_t r = 0; r < run.height; ++r) {
      const bool set = (run.columns[k] >> r) & 1u;
      const std::uint32_t expected = set != inverted ? run.fore : run.back;
      if (GetPixel(run.x + k, run.y + r) != expected) return false;
    }
  }
  return true;
}

bool Intersects(const TextRun& run, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                std::uint32_t height) {
  return std::uint64_t{run.x} < std::uint64_t{x} + width && x < std::uint64_t{run.x} + run.width &&
         std::uint64_t{run.y} < std::uint64_t{y} + height && y < std::uint64_t{run.y} + run.height;
}

// The run that a character at x, y continues: same row and colours, ending at x, and still
// showing what it drew (text drawn after a partly overwritten run starts a run of its own).
int FindContinuedRun(std::uint32_t x, std::uint32_t y, bool russian) {
  for (int i = state.count - 1; i >= 0; --i) {
    const TextRun& run = state.runs[i];
    if (run.endX != x || run.y != y || run.fore != ForeColour || run.back != BackColour ||
        run.russian != russian) {
      continue;
    }
    const bool justDrawn = i == state.count - 1 && !run.touched;
    return justDrawn || Matches(run, false) ? i : -1;
  }
  return -1;
}

int StartRun(std::uint32_t x, std::uint32_t y, std::uint32_t height, bool russian) {
  if (state.count == MAX_RUNS) RemoveRun(0);
  TextRun& run = state.runs[state.count];
  run.x = x;
  run.y = y;
  run.endX = x;
  run.width = 0;
  run.height = height;
  run.fore = ForeColour;
  run.back = BackColour;
  run.russian = russian;
  run.cut = false;
  run.touched = false;
  run.length = 0;
  return state.count++;
}

int RunFor(std::uint32_t x, std::uint32_t y, std::uint32_t height, int language) {
  const bool russian = language == 1;
  const int found = FindContinuedRun(x, y, russian);
  return found >= 0 ? found : StartRun(x, y, height, russian);
}

void AppendCharacter(TextRun& run, std::uint8_t c) {
  if (run.length < MAX_TEXT) run.text[run.length++] = static_cast<char>(c);
}


void AppendQuoted(std::string& out, const TextRun& run) {
  out += '"';
  for (int i = 0; i < run.length; ++i) {
    const auto byte = static_cast<unsigned char>(run.text[i]);
    const int codePoint = CodePageToUnicode(byte, run.russian ? 1 : 0);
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

}  // namespace

void NoteTextDrawn(std::uint8_t c, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                   std::uint32_t height, const std::uint16_t* rows, int language) {
  const int index = RunFor(x, y, height, language);
  TextRun* run = &state.runs[index];
  for (std::uint32_t k = 0; k < width && run->width < SCREEN_WIDTH; ++k) {
    std::uint16_t column = 0;
    for (std::uint32_t r = 0; r < height && r < 16; ++r) {
      if (rows[r] & (0x8000u >> k)) column = static_cast<std::uint16_t>(column | (1u << r));
    }
    run->columns[run->width++] = column;
  }
  run->endX = x + width;
  AppendCharacter(*run, c);
  // Whatever lay wholly under the run has been painted over.
  RemoveRunsInside(run->x, run->y, run->width, run->height, index, false);
}

void NoteTextCut(std::uint8_t c, std::uint32_t x, std::uint32_t y, std::uint32_t endX, int language) {
  const bool russian = language == 1;
  int index = FindContinuedRun(x, y, russian);
  if (index < 0) {
    // The same cut text drawn again replaces the earlier record of it.
    for (int i = state.count - 1; i >= 0; --i) {
      const TextRun& old = state.runs[i];
      if (old.width == 0 && old.x == x && old.y == y) RemoveRun(i);
    }
    index = StartRun(x, y, 0, russian);
  }
  TextRun& run = state.runs[index];
  run.endX = endX;
  run.cut = true;
  AppendCharacter(run, c);
}

void NoteAreaFilled(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
  if (state.count == 0 || width == 0 || height == 0) return;
  if (x == 0 && y == 0 && width >= SCREEN_WIDTH && height >= SCREEN_HEIGHT) {
    state.count = 0;  // the whole screen, as ClearScreen fills it: cut runs go too
    return;
  }
  RemoveRunsInside(x, y, width, height, -1, true);
  for (int i = 0; i < state.count; ++i) {
    if (Intersects(state.runs[i], x, y, width, height)) state.runs[i].touched = true;
  }
}

std::string TextRunsText() {
  std::string out;
  for (int i = 0; i < state.count; ++i) {
    const TextRun& run = state.runs[i];
    bool inverted = false;
    if (!Matches(run, false)) {
      if (!Matches(run, true)) continue;
      inverted = true;
    }
    char head[64];
    std::snprintf(head, sizeof head, "%u %u %u %u ", run.x, run.y, run.fore, run.back);
    out += head;
    AppendQuoted(out, run);
    if (inverted) out += " INV";
    if (run.cut) out += " CUT";
    out += '\n';
  }
  return out;
}

void ResetTextRuns() { state.count = 0; }
