#include "measure_model/echo_finder.h"

#include <algorithm>
#include <cmath>

namespace {

// An edge stands out when it is this many times the noise of the edge measure.
constexpr double NOISE_MARGIN = 8.0;
// MAD of normally distributed values times this is their standard deviation.
constexpr double MAD_TO_DEVIATION = 1.4826;
// An edge of the other sign behind an echo and this much weaker is the echo's own tail.
constexpr double TAIL_SHARE = 0.3;

// The edge measure at i: the mean of the h samples after i less the mean of the h before,
// in units of the pulse's top. A step of height a gives a at the step.
std::vector<double> EdgeMeasure(const std::int16_t* samples, int count, const EchoSearchWindow& window, int h) {
  const double scale = std::pow(10.0, window.gainDb / 20.0) * SAMPLER_PER_PULSE_TOP * h;
  std::vector<double> edge(static_cast<std::size_t>(window.last - window.first + 1), 0.0);
  for (int i = window.first; i <= window.last; ++i) {
    if (i - h < 0 || i + h >= count) continue;
    double before = 0.0;
    double after = 0.0;
    for (int k = 1; k <= h; ++k) {
      before += samples[i - k];
      after += samples[i + k];
    }
    edge[static_cast<std::size_t>(i - window.first)] = (after - before) / scale;
  }
  return edge;
}

double NoiseDeviation(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  const double median = *middle;
  for (double& v : values) v = std::abs(v - median);
  std::nth_element(values.begin(), middle, values.end());
  return *middle * MAD_TO_DEVIATION;
}

// The strongest point of each run of the edge measure beyond the threshold with one sign.
std::vector<FoundEcho> EdgePeaks(const std::vector<double>& edge, int first, double threshold) {
  std::vector<FoundEcho> peaks;
  FoundEcho run;
  for (std::size_t k = 0; k <= edge.size(); ++k) {
    const double e = k < edge.size() ? edge[k] : 0.0;
    const int sign = e >= threshold ? 1 : (e <= -threshold ? -1 : 0);
    if (sign != run.polarity && run.polarity != 0) {
      peaks.push_back(run);
      run = FoundEcho{};
    }
    if (sign != 0 && std::abs(e) > run.strength) run = {first + static_cast<int>(k), sign, std::abs(e)};
  }
  return peaks;
}

// An echo's pulse ends in an edge of the other sign a pulse width later (longer where the
// line has spread it), and an edge has some width of its own.
bool InShadowOf(const FoundEcho& weaker, const FoundEcho& stronger, int pulseSamples, int h) {
  const int after = weaker.sample - stronger.sample;
  if (weaker.polarity == stronger.polarity) return std::abs(after) <= 2 * h;
  if (after <= 0) return false;
  if (after <= 2 * pulseSamples + 4 * h) return true;
  // The slow return of a spread echo to the base line.
  return after <= 10 * pulseSamples + 20 * h && weaker.strength < TAIL_SHARE * stronger.strength;
}

}  // namespace

bool AnyClipped(const std::int16_t* samples, int first, int last) {
  for (int i = first; i <= last; ++i) {
    if (samples[i] >= SAMPLER_CLIP_HIGH || samples[i] <= SAMPLER_CLIP_LOW) return true;
  }
  return false;
}

double LargestExcursion(const std::int16_t* samples, int first, int last) {
  double largest = 0.0;
  for (int i = first; i <= last; ++i) largest = std::max(largest, std::abs(samples[i] - SAMPLER_ZERO));
  return largest;
}

std::vector<FoundEcho> FindEchoes(const std::int16_t* samples, int count, const EchoSearchWindow& window) {
  if (window.first > window.last || window.first < 0 || window.last >= count) return {};
  const int h = std::max(1, window.pulseSamples / 2);
  const std::vector<double> edge = EdgeMeasure(samples, count, window, h);
  const double threshold = std::max(WEAKEST_ECHO, NOISE_MARGIN * NoiseDeviation(edge));
  std::vector<FoundEcho> peaks = EdgePeaks(edge, window.first, threshold);
  std::stable_sort(peaks.begin(), peaks.end(),
                   [](const FoundEcho& a, const FoundEcho& b) { return a.strength > b.strength; });
  std::vector<FoundEcho> echoes;
  for (const FoundEcho& peak : peaks) {
    const bool shadowed = std::any_of(echoes.begin(), echoes.end(), [&](const FoundEcho& echo) {
      return InShadowOf(peak, echo, window.pulseSamples, h);
    });
    if (!shadowed) echoes.push_back(peak);
  }
  std::sort(echoes.begin(), echoes.end(), [](const FoundEcho& a, const FoundEcho& b) { return a.sample < b.sample; });
  return echoes;
}
