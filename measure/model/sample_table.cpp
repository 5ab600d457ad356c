#include "measure/model/sample_table.h"

// Placeholder until the table is generated from data/waveform.
const std::int16_t SampleTable[TRACE_LEN] = {};
