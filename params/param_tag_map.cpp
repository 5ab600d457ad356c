#include "params/param_tag_map.h"

// Tags are what stored results hold: a pair is never renumbered or reordered, or results
// already stored would read back as other settings. The English text of each id follows.
const TagPair TagMap[TAG_MAP_PAIRS] = {
    {1, 258},  // RESULT NAME
    {2, 287},  // START TIME
    {3, 288},  // DURATION
    {4, 233},  // OPERATOR'S NAME
    {5, 259},  // SETUP NAME
    {6, 250},  // TIME
    {10, 2},  // MEASURING MODE
    {47, 88},  // OFF
    {304, 7},  // NONE
    {594, 8},  // 6 dB
    {742, 9},  // MODE
    {743, 10},  // L1 CONTINUOUS
    {744, 11},  // L1 LONG TIME
    {745, 12},  // XTALK
    {746, 13},  // L1 & MEMORY
    {747, 14},  // L1 - MEMORY
    {748, 15},  // RANGE
    {753, 16},  // PULSE
    {754, 17},  // 10 ns
    {757, 18},  // 100 ns
    {760, 19},  // GAIN
    {761, 20},  // 0 dB
    {762, 21},  // 30 dB
    {788, 22},  // 60 dB
    {765, 23},  // PVF
    {766, 24},  // V
    {767, 25},  // V/2
    {768, 26},  // PV UNIT
    {739, 3},  // TDR
    {895, 29},  // 16 m
    {896, 30},  // 32 m
    {897, 31},  // 64 m
    {898, 32},  // 160 m
    {899, 33},  // 320 m
    {900, 34},  // 640 m
    {901, 35},  // 1600 m
    {902, 36},  // 3200 m
    {903, 37},  // 6400 m
    {904, 38},  // 16000 m
    {905, 39},  // 32000 m
    {906, 40},  // 12 dB
    {907, 41},  // 18 dB
    {908, 42},  // 24 dB
    {909, 43},  // 36 dB
    {910, 44},  // 42 dB
    {911, 45},  // 48 dB
    {912, 46},  // 54 dB
    {913, 47},  // 66 dB
    {914, 48},  // 72 dB
    {915, 49},  // 78 dB
    {916, 50},  // 84 dB
    {917, 51},  // 90 dB
    {919, 52},  // 1 us
    {922, 53},  // 330 us
    {923, 54},  // 1x
    {924, 55},  // 2.5x
    {925, 56},  // 5x
    {926, 57},  // L2 CONTINUOUS
    {927, 58},  // L2 LONG TIME
    {928, 59},  // L1 & L2
    {929, 60},  // L1 - L2
    {930, 66},  // CABLE
    {931, 67},  // LOADED
    {932, 68},  // NON-LOADED
    {933, 69},  // VOP
    {934, 70},  // VOP
    {935, 71},  // PVF
    {936, 72},  // V
    {937, 73},  // V/2
    {938, 75},  // SETUP TYPE
    {939, 76},  // SETUP
    {940, 77},  // PROP VELOCITY
    {941, 79},  // CABLE TYPE
    {943, 80},  // 3 ns
    {944, 81},  // 6 ns
    {945, 82},  // 30 ns
    {946, 83},  // 60 ns
    {947, 84},  // 300 ns
    {948, 85},  // 600 ns
    {949, 86},  // 3 us
    {950, 87},  // 6 us
    {412, 90},  // 1
    {413, 91},  // 2
    {664, 92},  // 3
    {665, 93},  // 4
    {410, 94},  // 5
    {409, 95},  // 6
    {408, 96},  // 7
    {407, 97},  // 8
    {951, 98},  // 9
    {666, 99},  // 10
    {952, 89},  // SMOOTH
    {953, 100},  // DIAMETER
    {207, 103},  // USE NARV5
    {210, 106},  // CONTINUOUS
    {211, 107},  // LONG TIME
    {212, 108},  // CABLE & MEMORY
    {213, 109},  // CABLE - MEMORY
    {214, 111},  // IMPED
    {215, 112},  // 50 Ohm
    {216, 113},  // 75 Ohm
    {217, 114},  // 93 Ohm
    {223, 61},  // L1 SINGLE
    {224, 62},  // L2 SINGLE
    {229, 63},  // L1 AUTO
    {230, 64},  // XTALK AUTO
    {231, 115},  // 25 Ohm
    {232, 116},  // 100 Ohm
    {233, 117},  // 120 Ohm
    {234, 118},  // 135 Ohm
    {235, 119},  // 150 Ohm
    {236, 120},  // 600 Ohm
    {237, 105},  // SINGLE
    {238, 104},  // AUTO
    {239, 110},  // ARCING
    {240, 121},  // ARCING VOLTAGE
    {241, 122},  // 1 kV
    {242, 123},  // 2 kV
    {243, 124},  // 3 kV
    {244, 125},  // 4 kV
    {245, 126},  // ARCING MODE
    {246, 127},  // SINGLE
    {247, 128},  // REPEATED
    {1071, 325},  // Serial number
    {1074, 326},  // Software version
};
