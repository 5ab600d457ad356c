/*
 * Translates the on-screen parameters into the physical quantities of an acquisition request.
 * SamplerRequest looks up each string id in a small table, adds the sample time derived from
 * distance and velocity, and picks the line path from mode and variant. It reads the parameters at
 * each call and keeps nothing between calls.
 */
#include "measure_model/sampler_request.h"

#include "measure_model/distance_scale.h"
#include "measure_model/measuring_modes.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/velocity.h"
#include "params/param_ids.h"

namespace {

struct ValueOf {
  std::uint32_t value;
  double quantity;
};

constexpr ValueOf PULSE_SECONDS[] = {
    {STR_PULSE_330_US, 330e-6}, {STR_PULSE_6_US, 6e-6},     {STR_PULSE_3_US, 3e-6},   {STR_PULSE_1_US, 1e-6},
    {STR_PULSE_600_NS, 600e-9}, {STR_PULSE_300_NS, 300e-9}, {STR_PULSE_100_NS, 100e-9}, {STR_PULSE_60_NS, 60e-9},
    {STR_PULSE_30_NS, 30e-9},   {STR_PULSE_10_NS, 10e-9},   {STR_PULSE_6_NS, 6e-9},   {STR_PULSE_3_NS, 3e-9},
};

constexpr ValueOf GAIN_DB[] = {
    {STR_GAIN_90_DB, 90}, {STR_GAIN_84_DB, 84}, {STR_GAIN_78_DB, 78}, {STR_GAIN_72_DB, 72},
    {STR_GAIN_66_DB, 66}, {STR_GAIN_60_DB, 60}, {STR_GAIN_54_DB, 54}, {STR_GAIN_48_DB, 48},
    {STR_GAIN_42_DB, 42}, {STR_GAIN_36_DB, 36}, {STR_GAIN_30_DB, 30}, {STR_GAIN_24_DB, 24},
    {STR_GAIN_18_DB, 18}, {STR_GAIN_12_DB, 12}, {STR_GAIN_6_DB, 6},   {STR_GAIN_0_DB, 0},
};

constexpr ValueOf IMPED_OHMS[] = {
    {STR_IMPED_25_OHM, 25},   {STR_IMPED_50_OHM, 50},   {STR_IMPED_75_OHM, 75},
    {STR_IMPED_93_OHM, 93},   {STR_IMPED_100_OHM, 100}, {STR_IMPED_120_OHM, 120},
    {STR_IMPED_135_OHM, 135}, {STR_IMPED_150_OHM, 150}, {STR_IMPED_600_OHM, 600},
};

constexpr ValueOf ARCING_VOLTS[] = {
    {STR_ARCING_1_KV, 1000}, {STR_ARCING_2_KV, 2000}, {STR_ARCING_3_KV, 3000}, {STR_ARCING_4_KV, 4000},
};

// Searches the rows in order and returns the caller's fallback for an id that no row holds, so the
// request gets a usable number even then. An unknown PULSE, for example, gives 3 ns, the shortest
// pulse in its table.
template <std::size_t N>
double Lookup(const ValueOf (&table)[N], std::uint32_t value, double otherwise) {
  for (const ValueOf& row : table) {
    if (row.value == value) return row.quantity;
  }
  return otherwise;
}

// The velocity in use in m/s.
double ActiveVelocity() {
  // The factors bring every unit to m/s: PVF 0.667, VOP 66.7, V 200 and V/2 100 all come to about
  // 2.0e8. V/2 takes twice the factor of V because it is half the velocity.
  const double v = GetVelocity();
  const std::uint32_t unit = GetParam(PARAM_PV_UNIT);
  if (unit == PV_UNIT_PVF) return v * 3.0e8;
  if (unit == PV_UNIT_VOP) return v * 3.0e6;
  if (unit == PV_UNIT_V) return v * 1.0e6;
  if (unit == PV_UNIT_V_HALF) return v * 2.0e6;
  // Zero stands for an unknown unit and makes SecondsPerSample use the time window instead.
  return 0.0;
}

int PathOf(std::uint32_t mode, std::int32_t variant) {
  if (mode == MODE_XTALK || mode == MODE_XTALK_AUTO) return HOST_PATH_CROSSTALK;
  if (mode == MODE_L1_MINUS_L2) return HOST_PATH_L1_MINUS_L2;
  if (IsSecondPairMode(mode)) return HOST_PATH_L2;
  // L1 & L2: variant 1 is the L1 acquisition, variant 0 the L2 one.
  if (mode == MODE_L1_AND_L2 && variant == 0) return HOST_PATH_L2;
  return HOST_PATH_L1;
}

}  // namespace

int AveragedAcquisitions() {
  const std::uint32_t smooth = GetParam(PARAM_SMOOTH);
  // Relies on the ids from STR_SMOOTH_1 to STR_SMOOTH_10 being consecutive: the third one gives 1
  // << 3, that is 8 acquisitions, and the tenth 1024.
  if (smooth >= STR_SMOOTH_1 && smooth <= STR_SMOOTH_10) return 1 << (smooth - STR_SMOOTH_1 + 1);
  return 1;
}

double SecondsPerSample() {
  const double v = ActiveVelocity();
  // Keeps a zero velocity out of the division below. 1596 samples have 1595 intervals between
  // them, hence TRACE_LEN - 1.
  if (v <= 0.0) return TimeWindow() / (TRACE_LEN - 1);
  // The factor 2 is the way out and back: a full scale of 1595 m at 2.0e8 m/s gives 10 ns per
  // sample.
  return 2.0 * FullScaleDistance() / ((TRACE_LEN - 1) * v);
}

HostAcquisitionRequest SamplerRequest(std::uint32_t mode, std::int32_t variant) {
  HostAcquisitionRequest request{};
  request.pulseSeconds = Lookup(PULSE_SECONDS, GetParam(PARAM_PULSE), 3e-9);
  request.gainDb = Lookup(GAIN_DB, GetParam(PARAM_GAIN), 0.0);
  request.secondsPerSample = SecondsPerSample();
  request.sourceOhms = Lookup(IMPED_OHMS, GetParam(PARAM_IMPED), 100.0);
  request.averaged = AveragedAcquisitions();
  request.path = PathOf(mode, variant);
  // Only the second arcing measurement carries a voltage; in other modes a nonzero variant still
  // leaves it at 0.
  const bool arced = mode == MODE_ARCING && variant != 0;
  request.arcingVolts = arced ? Lookup(ARCING_VOLTS, GetParam(PARAM_ARCING_VOLTAGE), 0.0) : 0.0;
  return request;
}
