#include "measure_model/acquisition.h"

#include <algorithm>

#include "measure_model/measuring_modes.h"
#include "measure_model/measuring_state.h"
#include "measure_model/sample_table.h"
#include "measure_model/sampler_request.h"
#include "params/param_ids.h"
#include "platform/device.h"

namespace {

// The output line that switches the pulse generator.
constexpr int PULSE_OUTPUT_LINE = 16;
// The arcing measurement is the first half of the table compressed by two.
constexpr int ARCING_SAMPLES = 790;

// A line's acquisition takes the sampler a tick of the clock (its pulses and their
// averaging); the recorded waveform is ready at once.
struct SamplerState {
  bool sampledLine = false;
  std::uint32_t sampledAt = 0;  // GetTicks of the last acquisition from the line
};
SamplerState sampler;

struct AcquisitionState {
  int discardsLeft = LONG_TIME_DISCARDED;
  bool nextIsSecondLine = false;  // L1 & L2: the next acquisition is L2
};
AcquisitionState state;

int AmplitudeDivisor(std::uint32_t mode, std::int32_t variant) {
  if (IsSecondPairMode(mode)) return 2;
  if (mode == MODE_L1_AND_L2 && variant == 0) return 2;
  return 1;
}

void FillArcingMeasurement() {
  for (int i = 0; i < TRACE_LEN; ++i) {
    if (i < ARCING_SAMPLES) {
      RawTrace[i] = static_cast<std::int16_t>(-(SampleTable[2 * i] + SAMPLE_OFFSET));
    } else {
      RawTrace[i] = 0;
    }
  }
}

// q = (sample + offset) / divisor, truncating, then scaled by the long-time amplitude.
// Full amplitude (1.0 x q is q exactly) and the halving need no floating point; the loops
// are split so that each runs without a division.
void FillScaledMeasurement(int divisor) {
  const float amplitude = 1.0f - static_cast<float>(LongTimePhase) * 0.2f;
  const bool half = divisor == 2;
  if (LongTimePhase == 0 && !half) {
    for (int i = 0; i < TRACE_LEN; ++i) {
      RawTrace[i] = static_cast<std::int16_t>(SampleTable[i] + SAMPLE_OFFSET);
    }
    return;
  }
  if (LongTimePhase == 0) {
    for (int i = 0; i < TRACE_LEN; ++i) {
      RawTrace[i] = static_cast<std::int16_t>((SampleTable[i] + SAMPLE_OFFSET) / 2);
    }
    return;
  }
  for (int i = 0; i < TRACE_LEN; ++i) {
    const std::int32_t raw = SampleTable[i] + SAMPLE_OFFSET;
    const std::int32_t q = half ? raw / 2 : raw;
    RawTrace[i] = static_cast<std::int16_t>(amplitude * static_cast<float>(q));
  }
}

}  // namespace

void SimulateAcquisition(std::int32_t variant) {
  const std::uint32_t mode = CurrentMode();
  const int divisor = AmplitudeDivisor(mode, variant);
  LongTimePhase = IsLongTimeMode(mode) ? (LongTimePhase + 1) % 3 : 0;
  // A line under test connected to the host answers the sampler; without one, the
  // recorded waveform shaped by the mode.
  const bool sampled = HostAcquire(SamplerRequest(mode, variant), RawTrace.data(), TRACE_LEN) == 1;
  sampler.sampledLine = sampled;
  if (sampled) {
    sampler.sampledAt = GetTicks();
  } else if (mode == MODE_ARCING && variant != 0) {
    FillArcingMeasurement();
  } else {
    FillScaledMeasurement(divisor);
  }
  PulseOutput(1);
}

void StoreTrace(Trace& destination) {
  for (int i = 0; i < TRACE_LEN; ++i) {
    destination[i] = static_cast<std::int8_t>(RawTrace[i] >> 8);
  }
}

bool AcquisitionReady() { return !sampler.sampledLine || GetTicks() != sampler.sampledAt; }

void PulseOutput(std::int32_t on) {
  if (on == 0 || on == 1) SetOutputLine(PULSE_OUTPUT_LINE, on);
}

void BeginAcquisitions() {
  DiscardWaveform();
  state = AcquisitionState{};
}

void FoldEnvelopes() {
  for (int i = 0; i < TRACE_LEN; ++i) {
    MinEnvelope[i] = std::min(MinEnvelope[i], MainTrace[i]);
    MaxEnvelope[i] = std::max(MaxEnvelope[i], MainTrace[i]);
  }
}

void SubtractStoredTrace() {
  for (int i = 0; i < TRACE_LEN; ++i) {
    const int difference = MainTrace[i] - SecondTrace[i];
    MainTrace[i] = static_cast<std::int8_t>(std::clamp(difference, -127, 127));
  }
}

namespace {

// Armed arcing: the second measurement, simulated during the arc, into SecondTrace; the
// next one is prepared for the next arc.
int TakeArcedMeasurement() {
  StoreTrace(SecondTrace);
  MarkArced();
  SimulateAcquisition(1);
  AcquisitionHook();
  return ACQUISITION_PICTURE;
}

// The waveform was simulated when the measurement started.
int TakeSingleMeasurement() {
  StopMeasurement();
  StoreTrace(MainTrace);
  AcquisitionHook();
  MarkWaveformValid();
  return ACQUISITION_ENDED;
}

}  // namespace

int TakeAcquisition() {
  const std::uint32_t mode = CurrentMode();
  if (mode == MODE_ARCING && TraceState >= TRACE_ARMED) return TakeArcedMeasurement();
  if (ClassOfMode(mode) == ModeClass::Single) return TakeSingleMeasurement();
  int result = ACQUISITION_PICTURE;
  if (mode == MODE_L1_AND_L2) {
    const bool secondLine = state.nextIsSecondLine;
    SimulateAcquisition(secondLine ? 0 : 1);
    StoreTrace(secondLine ? SecondTrace : MainTrace);
    state.nextIsSecondLine = !secondLine;
    if (!secondLine) result = ACQUISITION_PARTIAL;
  } else {
    SimulateAcquisition(0);
    StoreTrace(MainTrace);
    if (IsLongTimeMode(mode)) {
      if (state.discardsLeft > 0) {
        --state.discardsLeft;
        result = ACQUISITION_DISCARDED;
      } else {
        FoldEnvelopes();
      }
    } else if (IsMemoryDifferenceMode(mode)) {
      SubtractStoredTrace();
    }
  }
  if (result == ACQUISITION_PICTURE) MarkWaveformValid();
  AcquisitionHook();
  if (result == ACQUISITION_PICTURE && IsLongTimeMode(mode)) MarkResultUnsaved();
  return result;
}

void ResetAcquisition() {
  state = AcquisitionState{};
  sampler = SamplerState{};
}
