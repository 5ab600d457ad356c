/*
 * Edits text in place by multi-tap: EditTextField runs the key loop, while Tap and Delete change
 * the Field it passes them. The pending member decides how the cursor cell is read: nonzero means
 * buf[position] holds a character, zero means the cell is empty and position is the text length.
 * The terminator is written only after the loop, so buf may not be a valid string between keys.
 * The wrappers choose the table and cell width and keep the entry indicator on during the call.
 */
#include "ui/text_entry.h"

#include <cstring>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "platform/device.h"

const TapTable LetterTaps = {
    "0 ", "1", "ABC2", "DEF3", "GHI4", "JKL5", "MNO6", "PQRS7", "TUV8", "WXYZ9", "-",
};

const TapTable FullTaps = {
    "0 -_=+/?\\|", "1!()[]{}<>", "ABCabc2@.",  "DEFdef3#,",  "GHIghi4$;", "JKLjkl5%:",
    "MNOmno6^`",   "PQRSpqrs7&", "TUVtuv8*'\"", "WXYZwxyz9~", "-",
};

const TapTable DigitTaps = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "",
};

namespace {

// The cursor cell holds a character that no longer cycles (a full field at the start).
constexpr std::uint32_t kOccupiedNotCycling = 0xFFFFFFFFu;

struct Field {
  char* buf;
  std::uint32_t x;
  std::uint32_t y;
  int max;  // characters
  std::uint32_t w;
  const TapTable* table;
  bool masked;
  int position = 0;
  std::uint32_t pending = 0;  // 0: the cursor cell is empty
  int tapIndex = 0;
  std::uint32_t lastTap = 0;
};

int TapKeyIndex(std::uint32_t key) {
  if (key >= KEY_0 && key <= KEY_9) return static_cast<int>(key - KEY_0);
  if (key == KEY_MARKER) return 10;
  return -1;
}

std::uint32_t CellX(const Field& f, int cell) {
  return f.x + f.w * static_cast<std::uint32_t>(cell);
}

void DrawCell(const Field& f, char c) {
  FillRect(CellX(f, f.position), f.y, f.w, FontHeight, BackColour);
  SetTextPos(CellX(f, f.position), f.y);
  DrawChar(static_cast<std::uint8_t>(f.masked ? '*' : c));
}

// A tap of the key of entry k: cycles the pending character or starts a new one.
void Tap(Field& f, std::uint32_t key, int k) {
  const char* sequence = (*f.table)[k];
  char c = 0;
  bool cycled = false;
  if (key == f.pending && GetTicks() < f.lastTap + TAP_WINDOW_TICKS) {
    ++f.tapIndex;
    c = sequence[f.tapIndex];
    // At the end of a sequence the tap wraps to its start: five quick taps on "ABC2" give A, B, C,
    // 2, A. An index of 1 here means a one-character sequence, which has nothing to cycle, so the
    // tap types the character again: two quick taps on "1" give 11.
    if (c != 0) {
      cycled = true;
    } else if (f.tapIndex != 1) {
      f.tapIndex = 0;
      c = sequence[0];
      cycled = true;
    }
  }
  if (!cycled) {
    f.tapIndex = 0;
    c = sequence[0];
    if (c == 0) return;
    // An occupied cell is finished by moving on; an empty one, as after Delete, is filled where it
    // is.
    if (f.pending != 0) {
      if (f.position >= f.max - 1) return;  // the field is full
      ++f.position;
    }
    f.pending = key;
  }
  // Renewed on each accepted tap, so the window runs from the latest tap, not the first.
  f.lastTap = GetTicks();
  DrawCell(f, c);
  f.buf[f.position] = c;
}

void Delete(Field& f) {
  // A pending character is removed where it stands; only an empty cursor cell steps back. With
  // "ABC" just typed, position is 2: the first delete empties cell 2, the second moves to cell 1
  // and empties that.
  if (f.pending == 0 && f.position > 0) --f.position;
  f.pending = 0;
  FillRect(CellX(f, f.position), f.y, f.w, FontHeight, BackColour);
}

std::uint32_t WaitForKey(const Field& f) {
  const bool occupied = f.pending != 0;
  // The cursor blinks in the next free cell, or over the last character when there is none.
  const int cursor = occupied && f.position < f.max - 1 ? f.position + 1 : f.position;
  while (KeyAvailable() == 0) {
    BlinkRect(CellX(f, cursor) + 1, f.y + 1, f.w - 1, FontHeight - 2u);
  }
  return GetKey();
}

}  // namespace

std::uint32_t EditTextField(char* buf, std::uint32_t x, std::uint32_t y, int cells,
                            std::uint32_t cellWidth, const TapTable& table, int masked) {
  Field f{buf, x, y, cells - 1, cellWidth, &table, masked != 0};
  // A field without room for one character cell is no field.
  if (f.max < 1 || cellWidth == 0) {
    buf[0] = 0;
    return KEY_ESC;
  }
  const std::uint32_t fieldWidth = static_cast<std::uint32_t>(f.max) * f.w;
  FillRect(x, y, fieldWidth, FontHeight, BackColour);
  int drawn = 0;
  for (; drawn < f.max && buf[drawn] != 0; ++drawn) {
    SetTextPos(CellX(f, drawn), y);
    DrawChar(static_cast<std::uint8_t>(f.masked ? '*' : buf[drawn]));
  }
  f.position = drawn;
  // A full field has no empty cell for the cursor, so it rests on the last character: with max 8,
  // position goes from 8 to 7.
  if (f.position == f.max) {
    f.position = f.max - 1;
    f.pending = kOccupiedNotCycling;
  }
  // The old text was drawn in normal colours and is inverted as a whole; cells drawn from here on
  // use the inverse colours directly.
  InvertRect(x, y, fieldWidth + 1, FontHeight);
  SetInverseColours();

  std::uint32_t key = 0;
  do {
    key = WaitForKey(f);
    const int k = TapKeyIndex(key);
    if (k >= 0) {
      Tap(f, key, k);
    } else if (key == KEY_LEFT || key == KEY_LEFT_LONG) {
      Delete(f);
    }
  } while (key != KEY_ENTER && key != KEY_ESC);

  // Turns the cursor position into the length: "AB" with B pending has position 1 and ends at 2.
  // At most this reaches max, which is cells - 1, so the terminator still fits.
  if (f.pending != 0) ++f.position;
  if (key == KEY_ESC) f.position = 0;
  buf[f.position] = 0;

  FillRect(x, y, fieldWidth, FontHeight, BackColour);
  if (!f.masked) {
    SetTextPos(x, y);
    DrawString(buf);
  }
  InvertRect(x, y, fieldWidth + 1, FontHeight);
  SetNormalColours();
  return key == KEY_ESC ? KEY_ESC : KEY_ENTER;
}

std::uint32_t EditText(char* buf, std::uint32_t x, std::uint32_t y, int cells) {
  SetEntryIndicator(1);
  const std::uint32_t key = EditTextField(buf, x, y, cells, CharWidth('W'), LetterTaps, 0);
  SetEntryIndicator(0);
  return key;
}

std::uint32_t EditTextFull(char* buf, std::uint32_t x, std::uint32_t y, int cells) {
  SetEntryIndicator(1);
  const std::uint32_t key = EditTextField(buf, x, y, cells, CharWidth('W'), FullTaps, 1);
  SetEntryIndicator(0);
  return key;
}

std::uint32_t EditDigits(char* buf, std::uint32_t x, std::uint32_t y, int cells) {
  // Saved beforehand because EditTextField empties buf on KEY_ESC; up to 15 characters are kept.
  char old[16];
  std::strncpy(old, buf, sizeof old - 1);
  old[sizeof old - 1] = 0;
  SetEntryIndicator(1);
  const std::uint32_t key = EditTextField(buf, x, y, cells, CharWidth('0'), DigitTaps, 0);
  SetEntryIndicator(0);
  // Reached after KEY_ESC and also after KEY_ENTER on an emptied field; the returned key still
  // tells them apart. With cells = 5, at most four characters come back.
  if (buf[0] == 0) {
    // Never copy back more than the field holds.
    const std::size_t room = cells > 0 ? static_cast<std::size_t>(cells) : 1;
    std::strncpy(buf, old, room - 1);
    buf[room - 1] = 0;
    SetTextPos(x, y);
    DrawString(buf);
  }
  return key;
}
