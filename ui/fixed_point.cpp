#include "ui/fixed_point.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "platform/device.h"

namespace {

constexpr std::int32_t kNoValue = -32768;

std::int32_t Clamped(std::int32_t value, std::int32_t lo, std::int32_t hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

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
  destination[0] = 0;
  if (v == kNoValue) return;
  std::snprintf(destination, size, "%*.*Lf", FixedWidth(lo, hi), d, FixedScale(v, d));
}

void DrawFixed(std::int32_t v, std::int32_t d, std::int32_t lo, std::int32_t hi) {
  char text[64];
  FormatFixed(text, sizeof text, v, d, lo, hi);
  DrawString(text);
}

std::int32_t EditFixed(std::int32_t v, std::int32_t d, std::int32_t lo, std::int32_t hi,
                       std::uint32_t x, std::uint32_t y) {
  const std::uint32_t cell = CharWidth('0');
  const int width = FixedWidth(lo, hi);
  const std::uint32_t fieldWidth = cell * static_cast<std::uint32_t>(width) + 1;
  SetEntryIndicator(1);
  InvertRect(x, y, fieldWidth, FontHeight);
  SetInverseColours();
  SetTextPos(x, y);
  DrawFormatted("%*s", width, "");

  int sign = hi <= 0 ? -1 : 1;
  std::int32_t value = 0;
  bool typed = false;
  int count = 0;
  std::int32_t result = v;
  bool redraw = true;
  for (;;) {
    if (redraw) {
      SetTextPos(x, y);
      if (typed) DrawFixed(value, d, lo, hi);
      SetTextPos(x, y);
      DrawChar(sign < 0 ? '-' : ' ');
    }
    redraw = true;
    const std::uint32_t key = WaitForKey(x, y, cell, width);
    if (IsDigitKey(key)) {
      if (count >= width - 2) {
        redraw = false;
        continue;
      }
      typed = true;
      const std::int32_t digit = static_cast<std::int32_t>(key - KEY_0);
      if (value == 0 && digit == 0) continue;  // no leading zeros
      value = value * 10 + digit;
      ++count;
    } else if (key == KEY_LEFT) {
      value /= 10;
      if (count > 0) --count;
    } else if (key == KEY_MARKER) {
      if (lo < 0 && hi > 0) {
        sign = -sign;
      } else {
        redraw = false;
      }
    } else if (key == KEY_ENTER) {
      result = typed ? value * sign : kNoValue;
      break;
    } else if (key == KEY_ESC) {
      result = v;
      break;
    } else {
      redraw = false;
    }
  }
  InvertRect(x, y, fieldWidth, FontHeight);
  SetNormalColours();
  SetEntryIndicator(0);
  if (result == kNoValue) return result;
  return Clamped(result, lo, hi);
}
