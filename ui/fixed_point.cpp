/*
 * Turns scaled integers into right-aligned text and runs the digit-by-digit entry for them. The
 * limits decide the field width, so formatting and editing a value with the same lo and hi keeps
 * it in the same cells. EditFixed and DistanceEntry each fill an EntryRules and hand it to
 * RunEntry, the shared key loop, which formats the typed digits through the rules' callback.
 * RunEntry keeps magnitude and sign apart until KEY_ENTER joins them.
 */
#include "ui/fixed_point.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "platform/device.h"

namespace {

constexpr std::int32_t kNoValue = -32768;

bool IsDigitKey(std::uint32_t key) { return key >= KEY_0 && key <= KEY_9; }

// Waits for a key with the cursor blinking in the field's last character cell.
std::uint32_t WaitForKey(std::uint32_t x, std::uint32_t y, std::uint32_t cell, int width) {
  while (KeyAvailable() == 0) {
    BlinkRect(x + cell * static_cast<std::uint32_t>(width - 1) + 1, y + 1, cell - 1,
              FontHeight - 2u);
  }
  return GetKey();
}

}  // namespace

int FixedWidth(std::int32_t lo, std::int32_t hi) {
  // In 64 bits: the lowest 32-bit value has no 32-bit magnitude.
  const std::int64_t m = std::max(std::llabs(lo), std::llabs(hi));
  // Digits of the larger magnitude plus two: limits -50 and 1200 give m = 1200, four digits, width
  // 6.
  if (m < 10) return 3;
  if (m < 100) return 4;
  if (m < 1000) return 5;
  if (m < 10000) return 6;
  return 7;
}

long double FixedScale(std::int32_t v, std::int32_t d) {
  switch (d) {
    case 1:
      return v * 0.1L;
    case 2:
      return v * 0.01L;
    case 3:
      return v * 0.001L;
    default:
      return v;
  }
}

void FormatFixed(char* destination, std::size_t size, std::int32_t v, std::int32_t d,
                 std::int32_t lo, std::int32_t hi) {
  if (size == 0) return;
  // Emptied before the no-value test, so the caller gets a terminated string either way.
  destination[0] = 0;
  if (v == kNoValue) return;
  std::snprintf(destination, size, "%*.*Lf", FixedWidth(lo, hi), d, FixedScale(v, d));
}

void DrawFixed(std::int32_t v, std::int32_t d, std::int32_t lo, std::int32_t hi) {
  char text[64];
  FormatFixed(text, sizeof text, v, d, lo, hi);
  DrawString(text);
}

namespace {

// What tells the two members of the entry apart: the 16-bit one of the parameters and the
// 32-bit one of distances.
struct EntryRules {
  std::int64_t noValue;
  int width;
  bool signOnF1;  // the sign key is F1 "+/-" rather than MARKER
  void (*format)(char*, std::size_t, std::int64_t, std::int32_t, std::int64_t, std::int64_t);
};

// Narrowing the typed value loses nothing: a width of at most 7 lets the entry build five digits
// at most.
void FormatFixedEntry(char* destination, std::size_t size, std::int64_t v, std::int32_t d,
                      std::int64_t lo, std::int64_t hi) {
  FormatFixed(destination, size, static_cast<std::int32_t>(v), d, static_cast<std::int32_t>(lo),
              static_cast<std::int32_t>(hi));
}

void FormatDistanceEntry(char* destination, std::size_t size, std::int64_t v, std::int32_t d,
                         std::int64_t lo, std::int64_t hi) {
  FormatDistance(destination, size, static_cast<std::int32_t>(v), d,
                 static_cast<std::int32_t>(lo), static_cast<std::int32_t>(hi));
}

std::int64_t RunEntry(const EntryRules& rules, std::int64_t v, std::int32_t d, std::int64_t lo,
                      std::int64_t hi, std::uint32_t x, std::uint32_t y) {
  const std::uint32_t cell = CharWidth('0');
  const int width = rules.width;
  const std::uint32_t fieldWidth = cell * static_cast<std::uint32_t>(width) + 1;
  const bool signedRange = lo < 0 && hi > 0;
  const std::uint32_t signKey = rules.signOnF1 ? KEY_F1 : KEY_MARKER;
  if (rules.signOnF1 && signedRange) SetSoftKey(1, STR_PLUS_MINUS);
  SetEntryIndicator(1);
  InvertRect(x, y, fieldWidth, FontHeight);
  SetInverseColours();
  SetTextPos(x, y);
  DrawFormatted("%*s", width, "");

  // With no positive value allowed the entry starts negative, as the sign key is off: limits -100
  // and 0 turn a typed 25 into -25.
  int sign = hi <= 0 ? -1 : 1;
  std::int64_t value = 0;
  bool typed = false;
  int count = 0;
  std::int64_t result = v;
  bool redraw = true;
  for (;;) {
    if (redraw) {
      SetTextPos(x, y);
      if (typed) {
        char text[64];
        rules.format(text, sizeof text, value, d, lo, hi);
        DrawString(text);
      }
      // The formatter gets only the magnitude, so the sign goes over the first cell afterwards;
      // drawn earlier, it would be covered by the padding.
      SetTextPos(x, y);
      DrawChar(sign < 0 ? '-' : ' ');
    }
    redraw = true;
    const std::uint32_t key = WaitForKey(x, y, cell, width);
    if (IsDigitKey(key)) {
      // Width 6 takes four digits. Limits 0 and 1200 therefore still let 9999 be typed, and the
      // clamp at the end makes it 1200.
      if (count >= width - 2) {
        redraw = false;
        continue;
      }
      // Set before the zero test, so a lone 0 is an entry of 0 rather than no value.
      typed = true;
      const std::int64_t digit = static_cast<std::int64_t>(key - KEY_0);
      if (value == 0 && digit == 0) continue;  // no leading zeros
      // Digits enter from the right: with d = 1, typing 1, 2, 5 shows 0.1, 1.2, 12.5 and holds
      // 125.
      value = value * 10 + digit;
      ++count;
    } else if (key == KEY_LEFT) {
      // typed stays set when the last digit goes, so KEY_ENTER then gives 0, not no value.
      value /= 10;
      if (count > 0) --count;
    } else if (key == signKey) {
      if (signedRange) {
        sign = -sign;
      } else {
        redraw = false;
      }
    } else if (key == KEY_ENTER) {
      result = typed ? value * sign : rules.noValue;
      break;
    } else if (key == KEY_ESC) {
      result = v;
      break;
    } else {
      redraw = false;
    }
  }
  // Inverting the same rectangle again undoes the highlight. The result, possibly clamped, is not
  // drawn here.
  InvertRect(x, y, fieldWidth, FontHeight);
  SetNormalColours();
  SetEntryIndicator(0);
  if (rules.signOnF1 && signedRange) ClearSoftKey(1);
  // Checked first because the clamp would turn the no-value mark into lo. std::clamp needs lo <=
  // hi.
  if (result == rules.noValue) return result;
  return std::clamp(result, lo, hi);
}

}  // namespace

int DistanceWidth(std::int32_t lo, std::int32_t hi) {
  const std::int64_t m = std::max(std::llabs(lo), std::llabs(hi));
  if (m < 10000) return FixedWidth(lo, hi);
  if (m < 100000) return 7;
  if (m < 1000000) return 8;
  if (m < 10000000) return 9;
  // Ten is the ceiling, so the entry stops at eight digits, and 99999999 still fits 32 bits.
  return 10;
}

void FormatDistance(char* destination, std::size_t size, std::int32_t v, std::int32_t d,
                    std::int32_t lo, std::int32_t hi) {
  if (size == 0) return;
  destination[0] = 0;
  if (v == DISTANCE_NO_VALUE) return;
  long double scaled = v;
  // 12345 with d = 4 becomes 1.2345; FixedScale scales for 1 to 3 decimals only.
  for (int i = 0; i < d && i < 4; ++i) scaled /= 10;
  const int decimals = d >= 1 && d <= 4 ? d : 0;
  std::snprintf(destination, size, "%*.*Lf", DistanceWidth(lo, hi), decimals, scaled);
}

std::int32_t EditFixed(std::int32_t v, std::int32_t d, std::int32_t lo, std::int32_t hi,
                       std::uint32_t x, std::uint32_t y) {
  const EntryRules rules{kNoValue, FixedWidth(lo, hi), false, FormatFixedEntry};
  return static_cast<std::int32_t>(RunEntry(rules, v, d, lo, hi, x, y));
}

std::int32_t DistanceEntry(std::int32_t initial, std::int32_t decimals, std::int32_t lo,
                           std::int32_t hi, std::uint32_t x, std::uint32_t y) {
  const EntryRules rules{DISTANCE_NO_VALUE, DistanceWidth(lo, hi), true, FormatDistanceEntry};
  return static_cast<std::int32_t>(RunEntry(rules, initial, decimals, lo, hi, x, y));
}
