#pragma once

// Fixed-point numbers: signed 16-bit values with an implied number of decimals (667 with
// 3 decimals is 0.667). The field width follows from the limits; -32768 (0x8000) means no
// value, is drawn as nothing and is what the entry returns when no digit was typed.

#include <cstddef>
#include <cstdint>

// Field width in characters for the limits: room for the digits, a point and a sign.
int FixedWidth(std::int32_t lo, std::int32_t hi);
// The real value v x 10^-d for d = 1..3, v itself for any other d.
long double FixedScale(std::int32_t v, std::int32_t d);
// The text DrawFixed draws, right-aligned in FixedWidth characters; empty for no value.
void FormatFixed(char* destination, std::size_t size, std::int32_t v, std::int32_t d,
                 std::int32_t lo, std::int32_t hi);
// Draws the number at the text position (nothing for no value).
void DrawFixed(std::int32_t v, std::int32_t d, std::int32_t lo, std::int32_t hi);
// Digit-by-digit entry at (x, y): the new value clamped to lo..hi, v itself (clamped) on
// KEY_ESC, or -32768 when KEY_ENTER came before any digit.
std::int32_t EditFixed(std::int32_t v, std::int32_t d, std::int32_t lo, std::int32_t hi,
                       std::uint32_t x, std::uint32_t y);

// The 32-bit member of the entry, for distances: no value is the lowest 32-bit number, up
// to 4 decimals, wider fields for the larger limits, and F1 "+/-" changes the sign (shown
// only when lo < 0 < hi).
constexpr std::int32_t DISTANCE_NO_VALUE = INT32_MIN;
int DistanceWidth(std::int32_t lo, std::int32_t hi);
void FormatDistance(char* destination, std::size_t size, std::int32_t v, std::int32_t d,
                    std::int32_t lo, std::int32_t hi);
std::int32_t DistanceEntry(std::int32_t initial, std::int32_t decimals, std::int32_t lo,
                           std::int32_t hi, std::uint32_t x, std::uint32_t y);
