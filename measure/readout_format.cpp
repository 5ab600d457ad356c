/*
 * Turns distances into text; the width is only a minimum, so 5 pads 12.5 with one blank and leaves
 * 1234.5 whole.
 */
#include "measure/readout_format.h"

#include <cstdio>

int DistanceDecimals(float fullScale) {
  if (fullScale < 100.0f) return 2;
  if (fullScale < 1000.0f) return 1;
  return 0;
}

int FormatReadoutMetres(char* destination, int size, float metres, int decimals, int width) {
  return std::snprintf(destination, static_cast<std::size_t>(size), "%*.*f", width, decimals,
                       static_cast<double>(metres));
}
