/*
 * Turns a row of ParamTable into text, on the screen or in a buffer, and runs the editor its type
 * calls for. DrawParamValue and FormatParamValue both take their text from FormatValue, so the two
 * agree. EditParam picks an editor, which writes the table directly and answers with EDIT_ bits;
 * then it clamps the value, repaints the field if the caller will not, and updates the
 * dependencies. ChooseFromList runs its own key loop, and calling it directly skips the clamp and
 * the dependency update.
 */
#include "params/param_values.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/string_table.h"
#include "platform/device.h"
#include "ui/date_time.h"
#include "ui/fixed_point.h"
#include "ui/text_entry.h"

namespace {

constexpr std::uint8_t kUpArrow = 24;
constexpr std::uint8_t kDownArrow = 25;
constexpr std::uint32_t kMeasuringModeName = 2;
constexpr std::uint32_t kMeasuringModeShortName = 4;

// The unit starts at a fixed column, counted in widths of '0' from x, so it stays in place however
// many digits the value has.
void DrawUnit(const ParamDef& p, std::uint32_t x, std::uint32_t y, std::uint32_t cells) {
  SetTextPos(x + cells * CharWidth('0'), y);
  DrawText(p.link);
}

// Reads the low 16 bits as a signed number and ignores the rest: 0x0000FFFE and 0xFFFFFFFE both
// give -2. Loading a setup replaces only the low half of a PT_FIXED value, so the upper half must
// not count.
std::int32_t Signed16(std::uint32_t value) {
  return static_cast<std::int16_t>(value & 0xFFFF);
}

std::uint32_t EditNumber(int index, std::uint32_t x, std::uint32_t y, std::uint32_t key) {
  if (key != KEY_ENTER) return 0;
  ParamDef& p = ParamTable[index];
  // Ten cells hold the largest 32-bit value, 4294967295. The range is not checked here; EditParam
  // calls ClampParam afterwards.
  const int cells = ParamTypeOf(p) == PT_ULONG ? 10 : 8;
  char text[16];
  std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(p.value));
  if (EditDigits(text, x, y, cells) != KEY_ENTER) return EDIT_REDRAW;
  p.value = static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
  return EDIT_CHANGED | EDIT_REDRAW;
}

std::uint32_t EditTextValue(int index, std::uint32_t x, std::uint32_t y, std::uint32_t key) {
  char* text = ParamTextAt(index);
  if (key != KEY_ENTER || text == nullptr) return 0;
  // The field size counts the closing zero, so a field of 17 cells holds 16 characters; below 2
  // there is nothing to edit.
  const int cells = std::min(static_cast<int>(ParamTable[index].hi), ParamTextCapacity(index));
  if (cells < 2) return 0;
  // The editor works on a copy, so leaving it without KEY_ENTER keeps the stored text.
  char copy[64] = {};
  std::strncpy(copy, text, static_cast<std::size_t>(cells - 1));
  if (EditText(copy, x, y, cells) != KEY_ENTER) return EDIT_REDRAW;
  std::memcpy(text, copy, static_cast<std::size_t>(cells));
  return EDIT_CHANGED | EDIT_REDRAW;
}

std::uint32_t StepEnum(int index, std::uint32_t x, std::uint32_t y, std::uint32_t key) {
  ParamDef& p = ParamTable[index];
  IdList list = ParamEnumListAt(index);
  // A value that is not in the list can be neither stepped nor opened with KEY_ENTER. Stepping
  // stops at both ends instead of wrapping: in a list of 3, KEY_RIGHT at position 2 returns 0.
  const int position = IdListIndexOf(list, p.value);
  if (position < 0) return 0;
  if (key == KEY_LEFT) {
    if (position == 0) return 0;
    p.value = IdListAt(list, position - 1);
    return EDIT_CHANGED | EDIT_REDRAW;
  }
  if (key == KEY_RIGHT) {
    if (position + 1 >= IdListLength(list)) return 0;
    p.value = IdListAt(list, position + 1);
    return EDIT_CHANGED | EDIT_REDRAW;
  }
  if (key == KEY_ENTER) return ChooseFromList(index, x, y);
  return 0;
}

std::uint32_t EditTime(int index, std::uint32_t x, std::uint32_t y, std::uint32_t key) {
  if (key != KEY_ENTER) return 0;
  ParamDef& p = ParamTable[index];
  DrawParamValue(index, x, y, 1);
  switch (ParamFormatOf(p)) {
    case TK_CLOCK: {
      // This format shows and sets the device clock; p.value is neither read nor written.
      ReadClock();
      if (EditDateTime(x, y, DateTime.seconds) < 0) return EDIT_REDRAW;
      SetClockFromFields();
      return EDIT_CHANGED | EDIT_REDRAW;
    }
    case TK_DATETIME:
    case TK_TIME_OF_DAY: {
      // The 64-bit result leaves room for a negative "not accepted" beside the full unsigned
      // 32-bit range of seconds.
      const std::int64_t seconds = EditDateTime(x, y, p.value);
      if (seconds < 0) return EDIT_REDRAW;
      p.value = static_cast<std::uint32_t>(seconds);
      return EDIT_CHANGED | EDIT_REDRAW;
    }
    default:
      // No screen edits a duration: it stays as it is.
      return EDIT_REDRAW;
  }
}

std::uint32_t EditFixedValue(int index, std::uint32_t x, std::uint32_t y, std::uint32_t key) {
  if (key != KEY_ENTER) return 0;
  ParamDef& p = ParamTable[index];
  const std::int32_t current = Signed16(p.value);
  const std::int32_t entered = EditFixed(current, static_cast<std::int32_t>(ParamFormatOf(p)),
                                         Signed16(p.lo), Signed16(p.hi), x, y);
  // FIXED_NO_VALUE is taken only by a parameter that has PF_NONE_ALLOWED; otherwise the old value
  // stays. Entering the same number again does not count as a change either.
  const bool noValueRefused = entered == FIXED_NO_VALUE && (p.flags & PF_NONE_ALLOWED) == 0;
  if (entered == current || noValueRefused) return EDIT_REDRAW;
  // A negative number is stored sign-extended: -5 becomes 0xFFFFFFFB, which Signed16 reads back as
  // -5.
  p.value = static_cast<std::uint32_t>(entered);
  return EDIT_CHANGED | EDIT_REDRAW;
}

// The pop-up list window and its selection.
struct ListWindow {
  // The selected entry is first + cursor. Code that moves either must keep cursor below rows and
  // first + rows at or below count, so that each row has an entry to draw.
  IdList list;
  int count;
  int rows;
  std::uint32_t x;
  std::uint32_t top;
  std::uint32_t width;
  int first = 0;   // first entry shown
  int cursor = 0;  // row of the bar
};

void DrawListWindow(const ListWindow& w) {
  const std::uint32_t h = static_cast<std::uint32_t>(w.rows) * VALUE_ROW_HEIGHT;
  // The cleared area reaches one pixel beyond the frame on each side, which sets the window off
  // from the screen behind it.
  FillRect(w.x - 3, w.top - 3, w.width + 6, h + 6, BackColour);
  FrameRect(w.x - 2, w.top - 2, w.width + 4, h + 4, ForeColour);
  for (int row = 0; row < w.rows; ++row) {
    SetTextPos(w.x, w.top + VALUE_ROW_HEIGHT * static_cast<std::uint32_t>(row));
    DrawText(IdListAt(w.list, w.first + row));
  }
  if (w.first != 0) {
    SetTextPos(w.x + w.width - 7, w.top);
    DrawChar(kUpArrow);
  }
  if (w.first + w.rows < w.count) {
    SetTextPos(w.x + w.width - 7, w.top + h - VALUE_ROW_HEIGHT);
    DrawChar(kDownArrow);
  }
  // The bar goes on last because it inverts what is already drawn, text and arrows included.
  InvertRect(w.x, w.top + VALUE_ROW_HEIGHT * static_cast<std::uint32_t>(w.cursor), w.width,
             VALUE_ROW_HEIGHT);
}

void MoveListBar(ListWindow& w, int row) {
  // Inverting the same rectangle twice restores it, so the bar moves without redrawing text. The
  // first call must therefore use the old cursor and the second the new one.
  InvertRect(w.x, w.top + VALUE_ROW_HEIGHT * static_cast<std::uint32_t>(w.cursor), w.width,
             VALUE_ROW_HEIGHT);
  w.cursor = row;
  InvertRect(w.x, w.top + VALUE_ROW_HEIGHT * static_cast<std::uint32_t>(w.cursor), w.width,
             VALUE_ROW_HEIGHT);
}

void FormatTime(const ParamDef& p, char* destination, std::size_t size) {
  switch (ParamFormatOf(p)) {
    case TK_DATETIME:
      FormatDateTime(destination, size, p.value);
      break;
    case TK_CLOCK:
      FormatDateTime(destination, size, GetClock());
      break;
    case TK_TIME_OF_DAY:
      FormatTimeOfDay(destination, size, p.value);
      break;
    case TK_DURATION:
      FormatDuration(destination, size, p.value);
      break;
    default:
      break;
  }
}

// The value's text as it is drawn, a number in its padded field; no unit.
void FormatValue(int index, char* destination, std::size_t size) {
  // Starts empty, so a null text, an unknown type or an unknown time format gives an empty string.
  destination[0] = 0;
  const ParamDef& p = ParamTable[index];
  switch (ParamTypeOf(p)) {
    case PT_UINT:
    case PT_ULONG:
      std::snprintf(destination, size, "%lu", static_cast<unsigned long>(p.value));
      break;
    case PT_TEXT: {
      const char* text = ParamTextAt(index);
      if (text != nullptr) std::snprintf(destination, size, "%s", text);
      break;
    }
    case PT_BOOL:
      std::snprintf(destination, size, "%s", p.value == 1 ? "[*]" : "[ ]");
      break;
    case PT_ENUM:
      GetText(destination, size, p.value);
      break;
    case PT_TIME:
      FormatTime(p, destination, size);
      break;
    case PT_FIXED:
      FormatFixed(destination, size, Signed16(p.value), static_cast<std::int32_t>(ParamFormatOf(p)),
                  Signed16(p.lo), Signed16(p.hi));
      break;
    default:
      break;
  }
}

// The cells of the value field before the unit: none for a type without a unit.
std::uint32_t UnitCells(const ParamDef& p, std::uint32_t withUnit) {
  switch (ParamTypeOf(p)) {
    case PT_UINT:
      return (withUnit & 1) != 0 ? 8 : 0;
    case PT_ULONG:
      return (withUnit & 1) != 0 ? 12 : 0;
    case PT_FIXED:
      return 8;  // a fixed-point number always shows its unit
    default:
      return 0;
  }
}

// Adds nothing, not even the space, when the unit text is empty. The destination must already be a
// terminated string within size, or size - length would wrap.
void AppendUnit(const ParamDef& p, char* destination, std::size_t size) {
  char unit[TEXT_BUFFER_BYTES];
  GetText(unit, p.link);
  if (unit[0] == 0) return;
  const std::size_t length = std::strlen(destination);
  std::snprintf(destination + length, size - length, " %s", unit);
}

}  // namespace

void DrawParamName(int index, std::uint32_t x, std::uint32_t y) {
  if (index < 0) return;
  SetTextPos(x, y);
  DrawText(ParamTable[index].id);
}

void DrawParamNameById(ParamId id, std::uint32_t x, std::uint32_t y) {
  DrawParamName(FindParam(id), x, y);
}

void DrawParamValue(int index, std::uint32_t x, std::uint32_t y, std::uint32_t withUnit) {
  if (index < 0) return;
  char text[TEXT_BUFFER_BYTES];
  FormatValue(index, text, sizeof text);
  SetTextPos(x, y);
  DrawString(text);
  const std::uint32_t cells = UnitCells(ParamTable[index], withUnit);
  if (cells != 0) DrawUnit(ParamTable[index], x, y, cells);
}

void FormatParamValue(int index, char* destination, std::size_t size, std::uint32_t withUnit) {
  // With size 0 there is no room even for the closing zero; otherwise the destination ends up as a
  // valid string, empty for a negative index.
  if (size == 0) return;
  destination[0] = 0;
  if (index < 0) return;
  char text[TEXT_BUFFER_BYTES];
  FormatValue(index, text, sizeof text);
  // Only fixed-point padding is skipped; leading spaces in a text parameter belong to its value.
  const char* start = text;
  while (*start == ' ' && ParamTypeOf(ParamTable[index]) == PT_FIXED) ++start;
  std::snprintf(destination, size, "%s", start);
  // UnitCells serves here only to tell whether the type has a unit. Unlike on the screen, a
  // fixed-point number gets its unit only when bit 0 is set.
  if ((withUnit & 1) != 0 && UnitCells(ParamTable[index], 1) != 0) {
    AppendUnit(ParamTable[index], destination, size);
  }
}

void DrawParamValueById(ParamId id, std::uint32_t x, std::uint32_t y) {
  DrawParamValue(FindParam(id), x, y, 1);
}

std::uint32_t EditParam(int index, std::uint32_t x, std::uint32_t y, std::uint32_t key) {
  if (index < 0) return 0;
  std::uint32_t result = 0;
  switch (ParamTypeOf(ParamTable[index])) {
    case PT_UINT:
    case PT_ULONG:
      result = EditNumber(index, x, y, key);
      break;
    case PT_TEXT:
      result = EditTextValue(index, x, y, key);
      break;
    case PT_BOOL:
      if (key != KEY_ENTER) break;
      ParamTable[index].value = ParamTable[index].value == 0 ? 1 : 0;
      result = EDIT_CHANGED | EDIT_REDRAW;
      break;
    case PT_ENUM:
      result = StepEnum(index, x, y, key);
      break;
    case PT_TIME:
      result = EditTime(index, x, y, key);
      break;
    case PT_FIXED:
      result = EditFixedValue(index, x, y, key);
      break;
    default:
      return 0;
  }
  // Clamping comes before the repaint and the dependency update, so both work with the final
  // value.
  ClampParam(index);
  // Each change made above also sets EDIT_REDRAW, so this repaints the field only after a key that
  // changed nothing and opened no editor.
  if ((result & EDIT_REDRAW) == 0) {
    // The test guards the unsigned subtraction: x = 320 would wrap 319 - 320 to a huge width.
    if (x < VALUE_AREA_RIGHT) FillRect(x, y, VALUE_AREA_RIGHT - x, VALUE_ROW_HEIGHT, BackColour);
    DrawParamValue(index, x, y, 1);
  }
  UpdateParamDependencies();
  return result;
}

std::uint32_t EditParamById(ParamId id, std::uint32_t x, std::uint32_t y, std::uint32_t key) {
  const int index = FindParam(id);
  return index < 0 ? 0 : EditParam(index, x, y, key);
}

std::uint32_t ChooseFromList(int index, std::uint32_t x, std::uint32_t y) {
  IdList list = ParamEnumListAt(index);
  const int count = IdListLength(list);
  if (count < 1) return EDIT_REDRAW;
  ListWindow w{list, count, std::min(count, LIST_MAX_ROWS), x, 0, 0};
  const std::int32_t h = w.rows * static_cast<std::int32_t>(VALUE_ROW_HEIGHT);
  std::int32_t top = static_cast<std::int32_t>(y);
  // A list that would pass the lower limit opens upwards, its last row on the field's own row: y
  // 200 with 5 rows gives 200 - 55 + 11 = 156, ending at 211. The sum is signed because a long
  // list can go below zero: y 100 with 17 rows gives -76, which becomes 35, and 35 + 187 just
  // meets the limit of 222.
  if (top + h > LIST_BOTTOM_LIMIT) top = top - h + static_cast<std::int32_t>(VALUE_ROW_HEIGHT);
  if (top < LIST_TOP_LIMIT) top = LIST_TOP_LIMIT;
  w.top = static_cast<std::uint32_t>(top);
  int widest = 0;
  // All entries are measured, not only the visible ones, so the width holds while scrolling.
  for (int i = 0; i < count; ++i) widest = std::max(widest, TextWidth(IdListAt(list, i)));
  // Room for the scroll arrows when the list does not fit.
  w.width = static_cast<std::uint32_t>(widest) + (w.rows < count ? 9u : 1u);
  // A value missing from the list starts the bar on the first entry.
  const int selected = std::max(0, IdListIndexOf(list, ParamTable[index].value));
  if (selected >= w.rows) {
    // Scrolls just far enough to put the selection on the last row: entry 18 of 20 with 17 rows
    // gives first 2 and cursor 16.
    w.first = selected - w.rows + 1;
    w.cursor = w.rows - 1;
  } else {
    w.cursor = selected;
  }

  DrawListWindow(w);
  for (;;) {
    const std::uint32_t key = GetKey();
    if (key == KEY_UP || key == KEY_UP_LONG) {
      if (w.cursor > 0) {
        MoveListBar(w, w.cursor - 1);
      } else if (w.first > 0) {
        // With the bar on the edge row the list scrolls under it, so the whole window is redrawn.
        --w.first;
        DrawListWindow(w);
      }
    } else if (key == KEY_DOWN || key == KEY_DOWN_LONG) {
      if (w.cursor < w.rows - 1) {
        MoveListBar(w, w.cursor + 1);
      } else if (w.first + w.cursor < count - 1) {
        ++w.first;
        DrawListWindow(w);
      }
    } else if (key == KEY_ENTER) {
      // Choosing the entry that was already set still reports EDIT_CHANGED.
      ParamTable[index].value = IdListAt(list, w.first + w.cursor);
      return EDIT_CHANGED | EDIT_REDRAW;
    } else if (key == KEY_ESC) {
      return EDIT_REDRAW;
    }
  }
}

std::uint32_t ShortParamName(std::uint32_t id) {
  return id == kMeasuringModeName ? kMeasuringModeShortName : id;
}
