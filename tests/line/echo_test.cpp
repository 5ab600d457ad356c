// The echo of lines whose answer is known: lossless lines with their reflection
// coefficients, and the physics of real cables (attenuation, dispersion, load coils, wet
// sections, bridged taps, crosstalk, arcing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "line/front_end.h"
#include "tests/line/line_fixture.h"

namespace {

// A 100 Ohm lossless line of 100 m at velocity factor 0.66 seen from a 100 Ohm source: the
// echo arrives at 2 L / v = 1010.1 ns, 1010.1 samples of 1 ns.
constexpr double SAMPLE = 1e-9;
constexpr double ECHO_SAMPLE = 2.0 * 100.0 / (0.66 * LIGHT_VELOCITY) / SAMPLE;

EchoSettings LosslessSettings() {
  EchoSettings settings;
  settings.pulseSeconds = 20e-9;
  settings.secondsPerSample = SAMPLE;
  settings.sourceOhms = 100.0;
  return settings;
}

struct TerminationCase {
  const char* name;
  FarEnd end;
  double ohms;
  double reflection;
};

class LosslessTermination : public testing::TestWithParam<TerminationCase> {};

TEST_P(LosslessTermination, EchoIsTheReflectionCoefficientAtTwiceTheLengthOverTheVelocity) {
  const TerminationCase& c = GetParam();
  const std::vector<double> v = EchoOf(OnePair({Section(IdealCable(100.0), 100.0)}, c.end, c.ohms), LosslessSettings());
  // The top of the 20 ns echo, away from its edges.
  double top = 0.0;
  for (int i = 1016; i < 1026; ++i) top += v[i] / 10.0;
  EXPECT_NEAR(top, c.reflection, 0.02);
  // Nothing between the launch and the echo.
  for (int i = 30; i < 1000; ++i) ASSERT_NEAR(v[i], 0.0, 1e-3) << "sample " << i;
  if (c.reflection != 0.0) {
    // The middle of the echo's leading edge.
    std::vector<double> upright(v.size());
    std::transform(v.begin(), v.end(), upright.begin(), [&](double x) { return c.reflection > 0 ? x : -x; });
    EXPECT_NEAR(RisesThrough(upright, std::abs(c.reflection) / 2.0, 500), ECHO_SAMPLE, 1.0);
  } else {
    // Matched: nothing above the receiver's noise at 0 dB.
    const double noise = NoiseInRawUnits(FrontEndSettings{}) / RAW_PER_VOLT;
    for (int i = 30; i < static_cast<int>(v.size()); ++i) ASSERT_LT(std::abs(v[i]), noise) << "sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, LosslessTermination,
                         testing::Values(TerminationCase{"Open", FarEnd::Open, 0.0, 1.0},
                                         TerminationCase{"Short", FarEnd::Short, 0.0, -1.0},
                                         TerminationCase{"Matched", FarEnd::Resistance, 100.0, 0.0},
                                         TerminationCase{"FiftyOhm", FarEnd::Resistance, 50.0, -1.0 / 3.0},
                                         TerminationCase{"TwoHundredOhm", FarEnd::Resistance, 200.0, 1.0 / 3.0},
                                         TerminationCase{"ThreeHundredOhm", FarEnd::Resistance, 300.0, 0.5}),
                         [](const testing::TestParamInfo<TerminationCase>& info) { return info.param.name; });

TEST(LosslessLine, StepFromHundredToFiftyOhmReflectsMinusOneThird) {
  const LineDescription line =
      OnePair({Section(IdealCable(100.0), 100.0), Section(IdealCable(50.0), 200.0)}, FarEnd::Resistance, 50.0);
  const std::vector<double> v = EchoOf(line, LosslessSettings());
  double top = 0.0;
  for (int i = 1016; i < 1026; ++i) top += v[i] / 10.0;
  EXPECT_NEAR(top, -1.0 / 3.0, 0.02 / 3.0);
}

TEST(LosslessLine, LaunchIsThePulseIntoAMatchedLineAndAnEchoBeyondTheWindowNeverWrapsAround) {
  // The open end's echo comes at 2 x 1010 samples, after the 1596 of the window, and
  // (without damping) a tenth of a record later its next round trip.
  EchoSettings settings = LosslessSettings();
  settings.sourceOhms = 50.0;  // mismatched: the echoes go back and forth for ever
  const std::vector<double> v = EchoOf(OnePair({Section(IdealCable(100.0), 200.0)}), settings);
  // 50 Ohm into 100 Ohm: 2 x 100 / 150 of the pulse.
  EXPECT_NEAR(v[10], 4.0 / 3.0, 0.02);
  for (int i = 30; i < static_cast<int>(v.size()); ++i) ASSERT_NEAR(v[i], 0.0, 1e-3) << "sample " << i;
}

// The echo of an open pair alone: the same pair made too long to answer within the
// window is subtracted.
std::vector<double> OpenEchoAlone(const Cable& cable, double metres, const EchoSettings& base) {
  LineDescription line = OnePair({Section(cable, metres)});
  line.pair2.elements[0].length = 50000.0;
  EchoSettings settings = base;
  settings.path = LinePath::Pair1MinusPair2;
  return EchoOf(line, settings);
}

std::complex<double> ComponentAt(const std::vector<double>& v, double f, double dt) {
  std::complex<double> sum = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) sum += v[i] * std::polar(1.0, -2.0 * std::numbers::pi * f * i * dt);
  return sum;
}

TEST(CablePhysics, OpenEchoFallsWithLengthByTheAttenuationAtThePulsesCentreFrequency) {
  const Cable pe04 = NamedCable(CableKind::PE04);
  EchoSettings settings;
  settings.pulseSeconds = 1e-6;
  settings.secondsPerSample = 20e-9;
  const double centre = 0.443 / settings.pulseSeconds;  // half-power frequency of the pulse
  const std::vector<double> echo = OpenEchoAlone(pe04, 1000.0, settings);
  LineDescription endless = OnePair({Section(pe04, 50000.0)});
  const std::vector<double> launch = EchoOf(endless, settings);
  const double measuredDb = 20.0 * std::log10(std::abs(ComponentAt(echo, centre, settings.secondsPerSample)) /
                                              std::abs(ComponentAt(launch, centre, settings.secondsPerSample)));
  const double modelDb = -2.0 * 1000.0 * AttenuationDbPerMetre(pe04, centre);
  EXPECT_NEAR(measuredDb, modelDb, 1.0);
}

TEST(CablePhysics, LongerPairsGiveSmallerEchoesWithWiderRises) {
  EchoSettings settings;
  settings.pulseSeconds = 100e-9;
  settings.secondsPerSample = 10e-9;
  double lastPeak = 2.0;
  double lastRise = 0.0;
  for (double metres : {100.0, 250.0, 500.0, 1000.0}) {
    const std::vector<double> v = OpenEchoAlone(NamedCable(CableKind::PE04), metres, settings);
    const double peak = *std::max_element(v.begin(), v.end());
    const double rise = RisesThrough(v, 0.9 * peak) - RisesThrough(v, 0.1 * peak);
    EXPECT_LT(peak, lastPeak) << metres << " m";
    EXPECT_GT(rise, lastRise) << metres << " m";
    lastPeak = peak;
    lastRise = rise;
  }
}

// The first sample from which the two pairs differ by more than level, and the value there.
int FirstDifference(const std::vector<double>& v, double level) {
  for (int i = 0; i < static_cast<int>(v.size()); ++i) {
    if (std::abs(v[i]) > level) return i;
  }
  return -1;
}

TEST(CablePhysics, FirstLoadCoilReflectsAtHalfASpacingLikeAnOpen) {
  const Cable pe06 = NamedCable(CableKind::PE06);
  LineElement coils;
  coils.kind = ElementKind::LoadCoils;
  coils.henries = 0.088;
  coils.spacing = 1830.0;
  LineDescription line = OnePair({coils, Section(pe06, 5000.0)});
  line.pair2.elements = {Section(pe06, 5000.0)};
  EchoSettings settings;
  settings.pulseSeconds = 1e-6;
  settings.secondsPerSample = 20e-9;
  settings.path = LinePath::Pair1MinusPair2;
  const std::vector<double> coil = EchoOf(line, settings);
  const std::vector<double> open = OpenEchoAlone(pe06, 915.0, settings);
  const double coilSample = 2.0 * 915.0 / HighFrequencyVelocity(pe06) / settings.secondsPerSample;
  const int first = FirstDifference(coil, 0.002);
  EXPECT_NEAR(first, FirstDifference(open, 0.002), 3.0);
  EXPECT_NEAR(first, coilSample, 0.05 * coilSample);
  EXPECT_GT(coil[first], 0.0);
  // At these frequencies the coil is nearly an open.
  EXPECT_GT(*std::max_element(coil.begin(), coil.end()), 0.6 * *std::max_element(open.begin(), open.end()));
}

TEST(CablePhysics, WetSectionDipsAtItsStartAndRisesAtItsEnd) {
  const Cable pe04 = NamedCable(CableKind::PE04);
  LineElement wet = Section(pe04, 100.0, ElementKind::WetSection);
  wet.factor = 4.0;
  LineDescription line = OnePair({Section(pe04, 200.0), wet, Section(pe04, 1000.0)});
  line.pair2.elements = {Section(pe04, 1300.0)};
  EchoSettings settings;
  settings.pulseSeconds = 30e-9;
  settings.secondsPerSample = 4e-9;
  settings.path = LinePath::Pair1MinusPair2;
  const std::vector<double> v = EchoOf(line, settings);
  const double perMetre = 2.0 / HighFrequencyVelocity(pe04) / settings.secondsPerSample;
  const int start = static_cast<int>(200.0 * perMetre);
  // The wet length is slower: four times the capacitance, half the velocity.
  const int end = static_cast<int>((200.0 + 2.0 * 100.0) * perMetre);
  const auto dip = std::min_element(v.begin() + start - 5, v.begin() + end - 5);
  const auto rise = std::max_element(v.begin() + end - 5, v.begin() + end + 150);
  EXPECT_LT(*dip, -0.01);
  EXPECT_GT(*rise, 0.002);  // smaller: it comes back through the lossy wet length
  EXPECT_LT(dip - v.begin(), start + 60);
  EXPECT_GT(rise - v.begin(), end - 5);
}

TEST(CablePhysics, BridgedTapDipsWhereItHangsAndEchoesFromItsOpenEnd) {
  const Cable pe05 = NamedCable(CableKind::PE05);
  LineElement tap = Section(pe05, 150.0, ElementKind::BridgedTap);
  LineDescription line = OnePair({Section(pe05, 200.0), tap, Section(pe05, 2000.0)});
  line.pair2.elements = {Section(pe05, 2200.0)};
  EchoSettings settings;
  settings.pulseSeconds = 30e-9;
  settings.secondsPerSample = 4e-9;
  settings.path = LinePath::Pair1MinusPair2;
  const std::vector<double> v = EchoOf(line, settings);
  const double perMetre = 2.0 / HighFrequencyVelocity(pe05) / settings.secondsPerSample;
  const int first = FirstDifference(v, 0.01);
  EXPECT_NEAR(first, 200.0 * perMetre, 8.0);
  EXPECT_LT(v[first], 0.0);
  const int tapEnd = static_cast<int>(350.0 * perMetre);
  EXPECT_GT(*std::max_element(v.begin() + tapEnd - 5, v.begin() + tapEnd + 100), 0.01);
}

TEST(CablePhysics, SplitPairCrosstalkDwarfsThatOfTwistedPairs) {
  const Cable pe04 = NamedCable(CableKind::PE04);
  EchoSettings settings;
  settings.pulseSeconds = 30e-9;
  settings.secondsPerSample = 4e-9;
  settings.path = LinePath::Crosstalk;
  const std::vector<double> twisted = EchoOf(OnePair({Section(pe04, 600.0)}), settings);
  const std::vector<double> split = EchoOf(
      OnePair({Section(pe04, 200.0), Section(pe04, 50.0, ElementKind::SplitSection), Section(pe04, 350.0)}), settings);
  const auto largest = [](const std::vector<double>& v, int from, int to) {
    double m = 0.0;
    for (int i = from; i < to; ++i) m = std::max(m, std::abs(v[i]));
    return m;
  };
  const double perMetre = 2.0 / HighFrequencyVelocity(pe04) / settings.secondsPerSample;
  const int splitStart = static_cast<int>(200.0 * perMetre);
  EXPECT_GT(largest(split, splitStart - 5, splitStart + 80), 20.0 * largest(twisted, 10, 1596));
  EXPECT_LT(largest(split, 10, splitStart - 10), 0.01);
}

TEST(CablePhysics, ShuntFaultArcsOnlyFromItsBreakdownVoltage) {
  const Cable pe04 = NamedCable(CableKind::PE04);
  LineElement fault;
  fault.kind = ElementKind::ShuntFault;
  fault.ohms = 200000.0;
  fault.breakdownVolts = 2500.0;
  const LineDescription line = OnePair({Section(pe04, 300.0), fault, Section(pe04, 300.0)});
  EchoSettings settings;
  settings.pulseSeconds = 30e-9;
  settings.secondsPerSample = 4e-9;
  const std::vector<double> off = EchoOf(line, settings);
  settings.arcingVolts = 2000.0;
  const std::vector<double> below = EchoOf(line, settings);
  settings.arcingVolts = 3000.0;
  const std::vector<double> arced = EchoOf(line, settings);
  fault.breakdownVolts = 0.0;
  fault.ohms = 0.0;
  settings.arcingVolts = 0.0;
  const std::vector<double> shorted =
      EchoOf(OnePair({Section(pe04, 300.0), fault, Section(pe04, 300.0)}), settings);
  double deepest = 0.0;
  double shortest = 0.0;
  for (int i = 0; i < static_cast<int>(off.size()); ++i) {
    ASSERT_EQ(off[i], below[i]);
    deepest = std::min(deepest, arced[i] - off[i]);
    shortest = std::min(shortest, shorted[i] - off[i]);
  }
  // A few ohms across a 100 Ohm pair: nearly a short.
  EXPECT_LT(deepest, 0.9 * shortest);
  EXPECT_LT(shortest, -0.005);
}

}  // namespace
