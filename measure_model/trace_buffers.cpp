/*
 * Defines the storage that acquisition, drawing and saving share, zeroed at program start, and the
 * functions that clear parts or all of it.
 */
#include "measure_model/trace_buffers.h"

RawSamples RawTrace{};
Trace MainTrace{};
Trace SecondTrace{};
Trace MinEnvelope{};
Trace MaxEnvelope{};
std::int32_t TraceState = TRACE_NONE;
std::int16_t ArcingValue1 = 0;
std::int16_t ArcingValue2 = 0;
std::int32_t LongTimePhase = 0;
std::int32_t FoundCount = 0;
std::int32_t FoundIndex = 0;
FoundPoint FoundPoints[FOUND_POINT_CAPACITY]{};

// FoundIndex and the points keep their old contents, so they mean something only while FoundCount
// is above 0.
void ForgetFoundPoints() { FoundCount = 0; }

// Opposite extremes let the first sample folded in replace both: 20 becomes minimum and maximum.
void ResetEnvelopes() {
  MinEnvelope.fill(MIN_ENVELOPE_RESET);
  MaxEnvelope.fill(MAX_ENVELOPE_RESET);
}

void ResetTraceBuffers() {
  RawTrace.fill(0);
  MainTrace.fill(0);
  SecondTrace.fill(0);
  MinEnvelope.fill(0);
  MaxEnvelope.fill(0);
  TraceState = TRACE_NONE;
  ArcingValue1 = 0;
  ArcingValue2 = 0;
  LongTimePhase = 0;
  FoundCount = 0;
  FoundIndex = 0;
  for (FoundPoint& point : FoundPoints) point = FoundPoint{};
}
