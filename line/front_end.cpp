#include "line/front_end.h"

#include <algorithm>
#include <cmath>

std::uint64_t NoiseSource::NextBits() {
  // splitmix64
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double NoiseSource::Next() {
  // Sum of four uniform 16-bit values (Irwin-Hall), scaled to unit deviation.
  const std::uint64_t bits = NextBits();
  std::int64_t sum = 0;
  for (int i = 0; i < 4; ++i) sum += static_cast<std::int64_t>((bits >> (16 * i)) & 0xFFFF) - 32768;
  // One uniform term has deviation 65536 / sqrt(12); four have twice that.
  constexpr double UNIT = 1.0 / (2.0 * 65536.0 / 3.4641016151377544);
  return static_cast<double>(sum) * UNIT;
}

double NoiseInRawUnits(const FrontEndSettings& settings) {
  const double gain = std::pow(10.0, settings.gainDb / 20.0);
  const double thermal = RAW_PER_VOLT * gain * INPUT_NOISE;
  const double single = std::sqrt(thermal * thermal + QUANTISATION_NOISE * QUANTISATION_NOISE);
  // Averaging n acquisitions leaves 1 / sqrt(n) of the noise; drawn once per sample.
  return single / std::sqrt(static_cast<double>(std::max(1, settings.averaged)));
}

void Digitise(const std::vector<double>& volts, const FrontEndSettings& settings, NoiseSource& noise,
              std::int16_t* samples) {
  const double gain = std::pow(10.0, settings.gainDb / 20.0) * RAW_PER_VOLT;
  const double deviation = NoiseInRawUnits(settings);
  for (std::size_t i = 0; i < volts.size(); ++i) {
    const double value = RAW_BASE_LINE + gain * volts[i] + deviation * noise.Next();
    // (a value that is no number would be a fault of the model: the base line then)
    samples[i] = static_cast<std::int16_t>(std::isnan(value) ? RAW_BASE_LINE : std::clamp(value, -32768.0, 32767.0));
  }
}
