#include "gfx/code_pages.h"

namespace {

constexpr int FIRST_SYMBOL = 128;
constexpr int FIRST_LETTER = 192;
constexpr int CYRILLIC_CAPITAL_A = 0x0410;  // the 64 letters U+0410..U+044F are contiguous

// The font's Greek letters and technical signs at 128..159; 0 where the glyph is not a
// character of its own.
constexpr int SYMBOLS[32] = {
    0x00B5,  // 128 micro sign
    0x03B4,  // 129 small delta
    0x03A9,  // 130 capital omega
    0x0394,  // 131 capital delta
    0x03C6,  // 132 phi
    0x2248,  // 133 approximately equal
    0x00B0,  // 134 degree sign
    0x2260,  // 135 not equal
    0,      0, 0, 0, 0, 0, 0, 0,
    0x25A1,  // 144 empty box
    0,      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

}  // namespace

int CodePageToUnicode(unsigned char byte, int russian) {
  if (byte == 0) return -1;
  if (byte < 127) return byte;
  if (byte >= FIRST_LETTER) return russian ? CYRILLIC_CAPITAL_A + (byte - FIRST_LETTER) : byte;
  if (byte >= FIRST_SYMBOL && byte < FIRST_SYMBOL + 32) {
    const int symbol = SYMBOLS[byte - FIRST_SYMBOL];
    return symbol != 0 ? symbol : -1;
  }
  return -1;
}

int UnicodeToCodePage(int codePoint, int russian) {
  if (codePoint > 0 && codePoint < 127) return codePoint;
  if (russian) {
    if (codePoint >= CYRILLIC_CAPITAL_A && codePoint < CYRILLIC_CAPITAL_A + 64)
      return FIRST_LETTER + (codePoint - CYRILLIC_CAPITAL_A);
  } else if (codePoint >= FIRST_LETTER && codePoint <= 255) {
    return codePoint;
  }
  for (int i = 0; i < 32; ++i)
    if (SYMBOLS[i] != 0 && SYMBOLS[i] == codePoint) return FIRST_SYMBOL + i;
  return -1;
}
