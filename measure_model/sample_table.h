#pragma once

// The one recorded reflection of an open-ended cable from which every simulated waveform is
// made (data/waveform/sample_table.txt).

#include <cstdint>

#include "measure_model/trace_buffers.h"

// Added to every table sample before use; the shift by 8 then gives the 8-bit trace units.
constexpr std::int32_t SAMPLE_OFFSET = 11100;

extern const std::int16_t SampleTable[TRACE_LEN];
