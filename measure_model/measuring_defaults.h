#pragma once

// The measuring parameters that follow a change of range, the start-up defaults and the
// automatic search.

#include <cstdint>

// What follows a change of the on-screen item changed (a parameter id): for RANGE the
// defaults of the new range; in every case RebuildParamTable(0).
void ApplyRangeDefaults(std::int32_t changed);

// Called once by the start-up sequence; defaultsLoaded is true when the parameter block was
// just initialised to its defaults: then RANGE "1600 m" with the 1600 m row of PULSE, GAIN
// and SMOOTH. ZOOM is "OFF" in every case.
void SetStartupMeasuringDefaults(bool defaultsLoaded);

// Results of AutoSearch.
constexpr int AUTO_SEARCH_FOUND = 0;
constexpr int AUTO_SEARCH_NOT_FOUND = 1;
constexpr int AUTO_SEARCH_ABANDONED = 2;
constexpr int AUTO_SEARCH_LEAVE = 3;

// The automatic search, after one second: on a connected line its strongest echoes
// (line_search.h); on the recorded waveform always two points, at samples 205 and 1120.
int AutoSearch();

// Takes the found point at FoundIndex into cursor, marker, RANGE, PULSE, GAIN, SMOOTH and
// ZOOM. Does not rebuild the parameter table.
void ApplyFoundPoint();
