// The receiver: gain, clipping, noise that gain raises and averaging lowers, repeatable.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "line/front_end.h"

namespace {

// Computes the population standard deviation in two passes: the mean first, then the squared
// distances from it. Subtracting the mean removes the constant base line, so what is left is noise
// alone. The samples must not be empty, as both divisions use their count.
double Deviation(const std::vector<std::int16_t>& samples) {
  double mean = 0.0;
  for (std::int16_t s : samples) mean += s;
  mean /= static_cast<double>(samples.size());
  double sum = 0.0;
  for (std::int16_t s : samples) sum += (s - mean) * (s - mean);
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Each call builds its own noise source from the seed, so a result depends on the arguments alone
// and not on earlier calls.
std::vector<std::int16_t> Digitised(const std::vector<double>& volts, double gainDb, int averaged,
                                    std::uint64_t seed = 7) {
  NoiseSource noise(seed);
  std::vector<std::int16_t> samples(volts.size());
  Digitise(volts, FrontEndSettings{gainDb, averaged}, noise, samples.data());
  return samples;
}

TEST(FrontEnd, NoiseFallsWithTheSquareRootOfTheAcquisitionsAveraged) {
  const std::vector<double> quiet(20000, 0.0);
  const double single = Deviation(Digitised(quiet, 60.0, 1));
  for (int n : {4, 16, 64}) {
    // For 16 acquisitions the noise must fall by a factor of 4, give or take 5 percent, that is
    // 0.2.
    EXPECT_NEAR(single / Deviation(Digitised(quiet, 60.0, n)), std::sqrt(n), 0.05 * std::sqrt(n)) << n;
  }
}

TEST(FrontEnd, GainRaisesNoiseWithTheSignalAndTheConverterClips) {
  const std::vector<double> quiet(20000, 0.0);
  EXPECT_GT(Deviation(Digitised(quiet, 84.0, 1)), 10.0 * Deviation(Digitised(quiet, 36.0, 1)));
  const std::vector<double> pulse{1.0, -1.0, 0.001};
  const std::vector<std::int16_t> low = Digitised(pulse, 0.0, 1024);
  EXPECT_NEAR(low[0] >> 8, 61, 1);  // 57 for the pulse on the base line of 4
  EXPECT_NEAR(low[1] >> 8, -53, 1);
  const std::vector<std::int16_t> high = Digitised(pulse, 60.0, 1024);
  EXPECT_EQ(high[0], 32767);
  EXPECT_EQ(high[1], -32768);
  // At 60 dB, a factor of 1000, 0.001 V reaches the level that 1 V has at 0 dB: 57 steps of 256
  // above the base line of 4 * 256 = 1024, so 15616.
  EXPECT_NEAR(high[2], 1024 + 57 * 256, 100);
}

TEST(FrontEnd, SameSeedGivesTheSameSamples) {
  const std::vector<double> quiet(1596, 0.0);
  EXPECT_EQ(Digitised(quiet, 90.0, 1, 3), Digitised(quiet, 90.0, 1, 3));
  EXPECT_NE(Digitised(quiet, 90.0, 1, 3), Digitised(quiet, 90.0, 1, 4));
}

}  // namespace
