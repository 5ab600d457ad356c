#pragma once

// Number formats of the distance scale and the read-outs: the precision follows the full
// scale of the range, not the value shown.

// Decimals for a full scale in metres: 2 below 100 m, 1 below 1000 m, otherwise 0.
int DistanceDecimals(float fullScale);

// A distance in metres with the given decimals; width 0 for the left scale value, 5 for the
// right scale value and the read-outs. Returns the characters written.
int FormatReadoutMetres(char* destination, int size, float metres, int decimals, int width);

// The character codes of the font that the scale and the read-outs use.
constexpr unsigned char CHAR_BLANK_3 = 3;   // a 3-pixel blank
constexpr unsigned char CHAR_BLANK_8 = 8;   // an 8-pixel blank
constexpr unsigned char CHAR_RIGHT_TRIANGLE = 16;
constexpr unsigned char CHAR_LEFT_TRIANGLE = 17;
