#pragma once

// Finding the echoes in one sampled waveform, as the automatic search does on a connected
// line: the edges that rise or fall out of the noise beyond the launch, each at its
// steepest point, which is where the echo arrived (the launch's own leading edge is
// halfway up at sample 0).

#include <cstdint>
#include <vector>

// One echo: where it arrived, which way it goes and how strong it is, in units of the
// launched pulse's top (gain taken out).
struct FoundEcho {
  int sample = 0;         // the steepest point of its leading edge
  int polarity = 0;       // +1 rises (open, higher impedance), -1 falls (short, lower)
  double strength = 0.0;  // the edge's height over the pulse's width
};

struct EchoSearchWindow {
  int first = 0;          // samples looked at: first..last
  int last = 0;
  int pulseSamples = 1;   // the launched pulse's width in samples (at least 1)
  double gainDb = 0.0;    // the receiver's gain the samples were taken with
};

// The receiver's zero (the base line of the recorded waveform, 4 in 8-bit units) and the
// 16-bit value of the launched pulse's top at 0 dB (57 in 8-bit units).
constexpr double SAMPLER_ZERO = 4.0 * 256.0;
constexpr double SAMPLER_PER_PULSE_TOP = 57.0 * 256.0;
// Samples at or beyond these are taken as clipped by the converter.
constexpr int SAMPLER_CLIP_HIGH = 32000;
constexpr int SAMPLER_CLIP_LOW = -32000;
// Echoes weaker than this share of the pulse's top are not reported, however quiet the
// line: below it the receiver's own ripple would be taken for echoes.
constexpr double WEAKEST_ECHO = 0.001;

// The echoes in samples[window.first..window.last] (count samples in all), in order of
// their samples. The trailing edge of an echo's own pulse is not a second echo.
std::vector<FoundEcho> FindEchoes(const std::int16_t* samples, int count, const EchoSearchWindow& window);

// Whether any of samples[first..last] is clipped.
bool AnyClipped(const std::int16_t* samples, int first, int last);

// The largest distance from the receiver's zero in samples[first..last], in 16-bit units.
double LargestExcursion(const std::int16_t* samples, int first, int last);
