#pragma once

// The instrument's receiver: amplifier, converter and averaging. It turns the socket
// voltage into the 16-bit samples of an acquisition, in the units of the recorded
// waveform (a sample shifted right by 8 is the 8-bit value drawn).

#include <cstdint>
#include <vector>

// The seeded noise of the receiver: the same seed gives the same noise on every machine
// (integer arithmetic only).
class NoiseSource {
 public:
  explicit NoiseSource(std::uint64_t seed = 1) : state_(seed) {}
  // Approximately normal, mean 0, standard deviation 1.
  double Next();

 private:
  std::uint64_t NextBits();
  std::uint64_t state_;
};

struct FrontEndSettings {
  double gainDb = 0.0;
  int averaged = 1;  // acquisitions averaged (SMOOTH)
};

// 16-bit units of the launched pulse's top (1.0) at 0 dB: 57 in 8-bit units, as the
// recorded launch.
constexpr double RAW_PER_VOLT = 57.0 * 256.0;
// The base line, 4 in 8-bit units.
constexpr double RAW_BASE_LINE = 4.0 * 256.0;
// Input noise (thermal, referred to the launched pulse's top) and the converter's
// quantisation noise in 16-bit units.
constexpr double INPUT_NOISE = 2.0e-5;
constexpr double QUANTISATION_NOISE = 18.5;

// Noise standard deviation of one averaged acquisition, in 16-bit units.
double NoiseInRawUnits(const FrontEndSettings& settings);

// Amplifies, adds the noise, clips at the converter's range: count = volts.size() samples.
void Digitise(const std::vector<double>& volts, const FrontEndSettings& settings, NoiseSource& noise,
              std::int16_t* samples);
