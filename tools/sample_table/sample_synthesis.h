#pragma once

// The synthesised open-cable reflection behind data/waveform/sample_table.txt.

#include <array>
#include <cstdint>

constexpr int SAMPLE_COUNT = 1596;
constexpr std::int32_t SAMPLE_TABLE_OFFSET = 11100;

// The 1596 samples, the same on every run and every machine.
std::array<std::int16_t, SAMPLE_COUNT> SynthesiseSampleTable();
