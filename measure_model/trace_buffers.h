#pragma once

// The waveforms every measuring screen shares: the latest raw acquisition, the four 8-bit
// trace buffers with their fixed roles, the trace state and the found points of the
// automatic search. All of it lives for the whole run; a saved result carries it.

#include <array>
#include <cstdint>

// Samples in every waveform: index 0 is the launch instant, TRACE_LEN - 1 the far end of
// the time window.
constexpr int TRACE_LEN = 1596;

using RawSamples = std::array<std::int16_t, TRACE_LEN>;
using Trace = std::array<std::int8_t, TRACE_LEN>;

// The latest acquisition, before StoreTrace turns it into a Trace.
extern RawSamples RawTrace;

extern Trace MainTrace;    // the current measurement (line L1, or the only line)
extern Trace SecondTrace;  // L2, the stored waveform, or the arcing measurement; drawn blue
extern Trace MinEnvelope;  // per-sample minimum of a long-time test
extern Trace MaxEnvelope;  // per-sample maximum of a long-time test

// Reset values of the envelopes.
constexpr std::int8_t MIN_ENVELOPE_RESET = 127;
constexpr std::int8_t MAX_ENVELOPE_RESET = -127;

constexpr std::int32_t TRACE_NONE = 0;   // no valid waveform; nothing is drawn
constexpr std::int32_t TRACE_VALID = 1;  // MainTrace (and SecondTrace where used) hold one
constexpr std::int32_t TRACE_ARMED = 2;  // arcing: first measurement taken, sequence armed
constexpr std::int32_t TRACE_ARCED = 3;  // arcing: second measurement taken
extern std::int32_t TraceState;

// Two values of the arcing sequence; 0 when it is armed, saved with a result.
extern std::int16_t ArcingValue1;
extern std::int16_t ArcingValue2;

// Position in the long-time amplitude cycle 1.0, 0.8, 0.6: 0, 1 or 2.
extern std::int32_t LongTimePhase;

// One point reported by the automatic search. Field order is that of a saved result.
struct FoundPoint {
  std::int32_t cursor;  // sample index
  std::int32_t range;   // RANGE value (string id)
  std::int32_t pulse;   // PULSE value
  std::int32_t gain;    // GAIN value
};
constexpr int FOUND_POINT_CAPACITY = 2;
extern std::int32_t FoundCount;  // 0 = no list
extern std::int32_t FoundIndex;  // 0-based index of the point in use
extern FoundPoint FoundPoints[FOUND_POINT_CAPACITY];

// No list of found points any more (FoundCount 0).
void ForgetFoundPoints();

// Sets every MinEnvelope sample to 127 and every MaxEnvelope sample to -127.
void ResetEnvelopes();

// All of the above back to program start (zero traces, TRACE_NONE, no found points).
void ResetTraceBuffers();
