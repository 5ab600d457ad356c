// The recorded waveform of the instrument: a reflection of an open-ended cable, made up
// from its shape in display units (the 8-bit trace value (sample + 11100) >> 8) and a
// sub-unit dither:
//
//   sample(i) = 256 x level(i) - 11100 + dither(i),   dither(i) = 1 + (r(i) mod 63)
//
// level(i), in display units:
//   0..14       the launch pulse, as recorded: 11 35 38 24 10 14 35 57 51 19 -9 -15 -2 13 17
//   15..199     ringing after the launch, settling towards the base line 4:
//               4 + 12 e^(-(i-15)/40) cos(2 pi (i-15)/9) + n(i), limited to -4..16
//   200..214    a small positive echo (a joint): 4 4 4 5 6 7 8 10 11 12 12 11 10 8 7
//   215..1115   base line: 4 + n(i), limited to 0..8
//   1116..1138  the far-end echo rising to its peak of 101 at 1137 and 1138:
//               5 5 7 9 13 18 24 30 38 46 55 63 70 77 83 88 92 95 97 99 100 101 101
//   1139..1299  the echo's decay: 101 (34/101)^((i-1138)/62), 34 at 1200 and 6 at 1299
//   1300..1594  base line after the echo: 3 + 2 e^(-(i-1300)/30) + n(i), limited to -1..7
//   1595        0
//
// n(i) is rounded triangular noise of +-2 units (the sum of two uniform draws), r(i) the
// draws of the 32-bit linear congruential generator x' = 1664525 x + 1013904223 from the
// seed 20061218; every sample takes three draws, in index order. The dither stays below a
// quarter unit so that the long-time amplitudes 0.8 and 0.6 of the peak give exactly 80
// and 60, and above zero so that the inverted peak of the arcing measurement reaches -102.

#include "tools/sample_table/sample_synthesis.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int LAUNCH[] = {11, 35, 38, 24, 10, 14, 35, 57, 51, 19, -9, -15, -2, 13, 17};
constexpr int JOINT_ECHO[] = {4, 4, 4, 5, 6, 7, 8, 10, 11, 12, 12, 11, 10, 8, 7};
constexpr int FAR_END_RISE[] = {5,  5,  7,  9,  13, 18, 24, 30, 38, 46, 55, 63,
                                70, 77, 83, 88, 92, 95, 97, 99, 100, 101, 101};
constexpr int JOINT_ECHO_START = 200;
constexpr int FAR_END_START = 1116;
constexpr int PEAK_END = 1138;
constexpr int DECAY_END = 1299;

struct Draws {
  std::uint32_t x = 20061218u;
  std::uint32_t Next() {
    x = 1664525u * x + 1013904223u;
    return x;
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }
};

int Round(double v) { return static_cast<int>(std::lround(v)); }

int Level(int i, double noise) {
  const double pi = 3.14159265358979323846;
  if (i < JOINT_ECHO_START) {
    if (i < 15) return LAUNCH[i];
    const double t = i - 15;
    const double ringing = 12.0 * std::exp(-t / 40.0) * std::cos(2.0 * pi * t / 9.0);
    return std::clamp(Round(4.0 + ringing + noise), -4, 16);
  }
  if (i < JOINT_ECHO_START + 15) return JOINT_ECHO[i - JOINT_ECHO_START];
  if (i < FAR_END_START) return std::clamp(Round(4.0 + noise), 0, 8);
  if (i <= PEAK_END) return FAR_END_RISE[i - FAR_END_START];
  if (i <= DECAY_END) return Round(101.0 * std::pow(34.0 / 101.0, (i - PEAK_END) / 62.0));
  if (i < SAMPLE_COUNT - 1) {
    return std::clamp(Round(3.0 + 2.0 * std::exp(-(i - 1300) / 30.0) + noise), -1, 7);
  }
  return 0;
}

}  // namespace

std::array<std::int16_t, SAMPLE_COUNT> SynthesiseSampleTable() {
  std::array<std::int16_t, SAMPLE_COUNT> table{};
  Draws draws;
  for (int i = 0; i < SAMPLE_COUNT; ++i) {
    const double noise = 2.0 * (draws.Unit() + draws.Unit() - 1.0);
    const int dither = 1 + static_cast<int>(draws.Next() % 63u);
    table[i] = static_cast<std::int16_t>(256 * Level(i, noise) - SAMPLE_TABLE_OFFSET + dither);
  }
  return table;
}
