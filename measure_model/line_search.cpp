#include "measure_model/line_search.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "measure_model/distance_scale.h"
#include "measure_model/echo_finder.h"
#include "measure_model/measuring_modes.h"
#include "measure_model/sampler_request.h"
#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"
#include "platform/host_boundary.h"

namespace {

// The ranges looked at, each with its pulse: about a twentieth of the shortest distance
// the range is looked at for, long enough to carry over a lossy pair and to keep the
// echo's edge where it arrived, short enough to part the echoes the range shows.
struct SearchBand {
  std::uint32_t range;
  std::uint32_t pulse;
  double pulseSeconds;
};
constexpr SearchBand BANDS[] = {
    {RANGE_16_M, STR_PULSE_6_NS, 6e-9},     {RANGE_32_M, STR_PULSE_6_NS, 6e-9},
    {RANGE_64_M, STR_PULSE_6_NS, 6e-9},     {RANGE_160_M, STR_PULSE_10_NS, 10e-9},
    {RANGE_320_M, STR_PULSE_30_NS, 30e-9},  {RANGE_640_M, STR_PULSE_100_NS, 100e-9},
    {RANGE_1600_M, STR_PULSE_300_NS, 300e-9}, {RANGE_3200_M, STR_PULSE_1_US, 1e-6},
    {RANGE_6400_M, STR_PULSE_3_US, 3e-6},   {RANGE_16000_M, STR_PULSE_6_US, 6e-6},
};

struct GainStep {
  std::uint32_t value;
  int db;
};
constexpr GainStep GAINS[] = {
    {STR_GAIN_0_DB, 0},   {STR_GAIN_6_DB, 6},   {STR_GAIN_12_DB, 12}, {STR_GAIN_18_DB, 18},
    {STR_GAIN_24_DB, 24}, {STR_GAIN_30_DB, 30}, {STR_GAIN_36_DB, 36}, {STR_GAIN_42_DB, 42},
    {STR_GAIN_48_DB, 48}, {STR_GAIN_54_DB, 54}, {STR_GAIN_60_DB, 60}, {STR_GAIN_66_DB, 66},
    {STR_GAIN_72_DB, 72}, {STR_GAIN_78_DB, 78}, {STR_GAIN_84_DB, 84}, {STR_GAIN_90_DB, 90},
};
constexpr int GAIN_COUNT = static_cast<int>(std::size(GAINS));

// A range shows an echo best in its first three quarters, where the echo and what
// follows it are on the display.
constexpr double SHOWN_SHARE = 0.75;
// The gain brings the largest value beyond the launch to about half the display's height.
constexpr double FILLED_SHARE = 0.5;
// Acquisitions averaged while searching: the echoes stand out of a quieter base line.
constexpr int SEARCH_AVERAGED = 16;

// How near twice an echo's distance, and how much weaker, its second return lies.
constexpr double MULTIPLE_TOLERANCE = 0.08;
constexpr double MULTIPLE_WEAKER = 4.0;

struct Candidate {
  FoundEcho echo;
  double metres;
  FoundPoint point;
};

struct SavedSettings {
  std::uint32_t range, pulse, gain, smooth;
};

SavedSettings Save() {
  return {GetParam(PARAM_RANGE), GetParam(PARAM_PULSE), GetParam(PARAM_GAIN), GetParam(PARAM_SMOOTH)};
}

void Restore(const SavedSettings& saved) {
  SetParam(PARAM_RANGE, saved.range);
  SetParam(PARAM_PULSE, saved.pulse);
  SetParam(PARAM_GAIN, saved.gain);
  SetParam(PARAM_SMOOTH, saved.smooth);
}

// One acquisition at the band's settings (RANGE and PULSE set) and the gain step: 1, or 0
// when the sampler did not answer.
int Acquire(int gainStep, std::vector<std::int16_t>& samples) {
  SetParam(PARAM_GAIN, GAINS[gainStep].value);
  HostAcquisitionRequest request = SamplerRequest(CurrentMode(), 0);
  request.averaged = SEARCH_AVERAGED;
  return HostAcquire(request, samples.data(), TRACE_LEN);
}

// The largest gain step that keeps an excursion measured at 0 dB within the share.
int GainStepFor(double excursionAt0Db) {
  const double wanted = FILLED_SHARE * (SAMPLER_CLIP_HIGH - SAMPLER_ZERO);
  int step = 0;
  while (step + 1 < GAIN_COUNT && excursionAt0Db * std::pow(10.0, GAINS[step + 1].db / 20.0) <= wanted) ++step;
  return step;
}

// The samples after the launch: its pulse, both edges and the measure's own width.
int LaunchSamples(double pulseSeconds, double secondsPerSample) {
  const double rise = 0.5e-9 + 0.1 * pulseSeconds;
  return static_cast<int>(std::ceil((1.5 * pulseSeconds + 3.0 * rise) / secondsPerSample)) + 2;
}

// Looks at one band; -1 when the sampler did not answer.
int LookAtBand(const SearchBand& band, double fromMetres, double toMetres, std::vector<Candidate>& found) {
  SetParam(PARAM_RANGE, band.range);
  SetParam(PARAM_PULSE, band.pulse);
  const double metresPerSample = MetresPerSample();
  const double secondsPerSample = SecondsPerSample();
  if (!(metresPerSample > 0.0) || !(secondsPerSample > 0.0)) return 0;
  EchoSearchWindow window;
  window.pulseSamples = std::max(1, static_cast<int>(std::lround(band.pulseSeconds / secondsPerSample)));
  const int margin = std::max(1, window.pulseSamples / 2) + 1;
  // The window reaches back over the previous range's end, so that an echo astride it is
  // seen whole; it is the previous range's when its steepest point lies there.
  const int fromSample = static_cast<int>(std::ceil(fromMetres / metresPerSample));
  window.first = std::max(fromSample - 3 * window.pulseSamples - 8, LaunchSamples(band.pulseSeconds, secondsPerSample));
  window.last = std::min(static_cast<int>(toMetres / metresPerSample), TRACE_LEN - 1 - margin);
  std::vector<std::int16_t> samples(TRACE_LEN);
  if (Acquire(0, samples) == 0) return -1;
  if (window.first > window.last) return 0;
  int step = GainStepFor(LargestExcursion(samples.data(), window.first, window.last));
  if (step > 0 && Acquire(step, samples) == 0) return -1;
  // The pilot at 0 dB cannot see below its quantisation: too much gain shows as clipping.
  while (step > 0 && AnyClipped(samples.data(), window.first, window.last)) {
    --step;
    if (Acquire(step, samples) == 0) return -1;
  }
  window.gainDb = GAINS[step].db;
  for (const FoundEcho& echo : FindEchoes(samples.data(), TRACE_LEN, window)) {
    if (echo.sample < fromSample) continue;
    const FoundPoint point{echo.sample, static_cast<std::int32_t>(band.range), static_cast<std::int32_t>(band.pulse),
                           static_cast<std::int32_t>(GAINS[step].value)};
    found.push_back({echo, echo.sample * metresPerSample, point});
  }
  return 1;
}

// A strong echo comes back once more from the instrument's socket, at twice its distance
// and much weaker: no fault is there.
void DropMultipleReflections(std::vector<Candidate>& found) {
  std::vector<Candidate> kept;
  for (const Candidate& candidate : found) {
    const bool ghost = std::any_of(found.begin(), found.end(), [&](const Candidate& first) {
      return std::abs(candidate.metres - 2.0 * first.metres) <= MULTIPLE_TOLERANCE * first.metres &&
             candidate.echo.strength * MULTIPLE_WEAKER < first.echo.strength;
    });
    if (!ghost) kept.push_back(candidate);
  }
  found = kept;
}

}  // namespace

int SearchConnectedLine() {
  const SavedSettings saved = Save();
  SetParam(PARAM_SMOOTH, STR_OFF);
  const double maxMetres = GetParam(PARAM_MAX);
  std::vector<Candidate> found;
  double fromMetres = 0.0;
  int answered = 0;
  for (const SearchBand& band : BANDS) {
    if (fromMetres >= maxMetres) break;
    const double toMetres = std::min(maxMetres, SHOWN_SHARE * RangeMetresOf(band.range));
    const int result = LookAtBand(band, fromMetres, toMetres, found);
    if (result < 0) break;
    answered = 1;
    fromMetres = toMetres;
  }
  Restore(saved);
  if (answered == 0) return -1;
  DropMultipleReflections(found);
  std::stable_sort(found.begin(), found.end(),
                   [](const Candidate& a, const Candidate& b) { return a.echo.strength > b.echo.strength; });
  if (found.size() > FOUND_POINT_CAPACITY) found.resize(FOUND_POINT_CAPACITY);
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.metres < b.metres; });
  for (std::size_t i = 0; i < found.size(); ++i) FoundPoints[i] = found[i].point;
  FoundIndex = 0;
  FoundCount = static_cast<std::int32_t>(found.size());
  return FoundCount;
}
