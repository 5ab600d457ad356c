/*
 * Translates between the font's byte codes and Unicode, by range arithmetic for ASCII and the
 * letters and by a 32-entry table for the symbols. One direction indexes the table and the other
 * searches it, so both share a single list. No state is kept: the caller passes the language
 * choice with each call.
 */
#include "gfx/code_pages.h"

namespace {

constexpr int FIRST_SYMBOL = 128;
constexpr int FIRST_LETTER = 192;
constexpr int CYRILLIC_CAPITAL_A = 0x0410;  // the 64 letters U+0410..U+044F are contiguous

// The font's Greek letters and technical signs at 128..159 (data/font/font0_signs.txt).
constexpr int SYMBOLS[32] = {
    0x00B5, 0x03B4, 0x03A9, 0x0394, 0x03C6, 0x2248, 0x00B0, 0x2260,  // 128 micro .. not equal
    0x03B1, 0x03A3, 0x03BB, 0x03C0, 0x03C1, 0x03B5, 0x00B1, 0x2264,  // 136 alpha .. less or equal
    0x25A1, 0x00B7, 0x221A, 0x03A6, 0x2265, 0x00B2, 0x00B3, 0x00D7,  // 144 box .. multiplication
    0x03C4, 0x03B8, 0x03C3, 0x2032, 0x03B3, 0x03B2, 0x221E, 0x03B7,  // 152 tau .. eta
};

}  // namespace

int CodePageToUnicode(unsigned char byte, int russian) {
  if (byte == 0) return -1;
  if (byte < 127) return byte;
  // In RUSSIAN byte 193 becomes 0x0410 + 1 = U+0411; elsewhere it stays 193, because Latin-1 codes
  // equal their Unicode code points.
  if (byte >= FIRST_LETTER) return russian ? CYRILLIC_CAPITAL_A + (byte - FIRST_LETTER) : byte;
  if (byte >= FIRST_SYMBOL && byte < FIRST_SYMBOL + 32) return SYMBOLS[byte - FIRST_SYMBOL];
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
  // U+00D7 gets here only in RUSSIAN and gives 151. In the other languages the range test above
  // has already returned 215, so byte 151 does not survive a round trip there.
  for (int i = 0; i < 32; ++i)
    if (SYMBOLS[i] == codePoint) return FIRST_SYMBOL + i;
  return -1;
}

void AppendUtf8(std::string& out, int codePoint) {
  if (codePoint < 0) codePoint = '?';
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    // Three bytes carry 4 + 6 + 6 bits: U+2248 becomes E2 89 88.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}
