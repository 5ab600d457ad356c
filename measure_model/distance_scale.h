#pragma once

// The distance the waveform spans for the current range, mode, cable and velocity. Every
// operation reads the parameters when called and keeps no state.

#include <cstdint>

#include "params/param_table.h"

// Metres of a RANGE value; 0 for a value that is no range.
std::int32_t RangeMetresOf(std::uint32_t range);
// Metres of the current RANGE.
std::int32_t RangeMetres();

// Duration of the time window of the current range, in seconds.
float TimeWindow();

// Metres from sample 0 to sample TRACE_LEN - 1 at the current velocity.
float FullScaleDistance();

// Metres per sample: FullScaleDistance / (TRACE_LEN - 1).
float MetresPerSample();

// The velocity parameter in use for the current CABLE and PV UNIT.
ParamId ActiveVelocityParam();
