#pragma once

// Multi-tap text entry on the key pad: each digit key and MARKER carry a sequence of
// characters; pressing the same key again within 700 ms replaces the character just typed
// by the next of its sequence. The field is edited in place, light on dark, with a
// blinking cursor cell.

#include <cstdint>

constexpr int TAP_KEYS = 11;        // KEY_0..KEY_9, then KEY_MARKER
constexpr int TAP_SEQUENCE_BYTES = 11;  // at most 10 characters and the terminator
using TapTable = char[TAP_KEYS][TAP_SEQUENCE_BYTES];

extern const TapTable LetterTaps;  // upper-case letters and digits (names)
extern const TapTable FullTaps;    // every printable character (the network password)
extern const TapTable DigitTaps;   // digits only (numbers)

// The window in which a second press of the same key cycles its character, in ticks.
constexpr std::uint32_t TAP_WINDOW_TICKS = 70;

// Edits buf (cells bytes, at most cells - 1 characters) at (x, y) in cells of width
// pixels. Returns KEY_ENTER or KEY_ESC; KEY_ESC leaves an empty text, so callers edit a
// copy. A masked field shows "*" for every character and is left blank.
std::uint32_t EditTextField(char* buf, std::uint32_t x, std::uint32_t y, int cells,
                            std::uint32_t cellWidth, const TapTable& table, int masked);
// The letters table, cells of the width of "W".
std::uint32_t EditText(char* buf, std::uint32_t x, std::uint32_t y, int cells);
// The full table, masked.
std::uint32_t EditTextFull(char* buf, std::uint32_t x, std::uint32_t y, int cells);
// The digits table, cells of the width of "0"; an empty result brings back the old text.
std::uint32_t EditDigits(char* buf, std::uint32_t x, std::uint32_t y, int cells);
