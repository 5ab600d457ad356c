#pragma once

// The echo of a line: the voltage at the instrument's socket after the pulse is launched,
// computed in the frequency domain and sampled at the instrument's sample times.

#include <vector>

#include "line/line_model.h"

// What the instrument measures: one of the pairs, the near-end crosstalk seen on pair 2
// while pair 1 is pulsed, or the difference of the two pairs.
enum class LinePath { Pair1, Pair2, Crosstalk, Pair1MinusPair2 };

struct EchoSettings {
  double pulseSeconds = 10e-9;      // width of the launched pulse
  double secondsPerSample = 1e-9;   // time between samples; sample 0 is the launch
  double sourceOhms = 100.0;        // the instrument's source (and receiver) impedance
  LinePath path = LinePath::Pair1;
  double arcingVolts = 0.0;         // high voltage applied to the pair; 0 = off
  int count = 1596;                 // samples wanted

  bool operator==(const EchoSettings&) const = default;
};

// The pulse's 10-90 % rise time for its width: the generator's edge, never sharper than
// half a nanosecond.
double PulseRiseTime(double pulseSeconds);

// The voltage at the socket at t = i x secondsPerSample for i = 0..count-1, in units of
// the pulse that the instrument launches into a matched line (its top is 1.0): the launch,
// then the echoes, as the receiver's balance (matched to the cable at the socket) leaves
// them; the difference of the pairs is taken before any balance. volts is resized to count.
void ComputeEcho(const LineDescription& line, const EchoSettings& settings, std::vector<double>& volts);
