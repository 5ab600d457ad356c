#include "params/param_definitions.h"

#include "params/param_ids.h"

// Enumeration values are string ids; the English text follows each number.
namespace {

constexpr std::uint32_t kOffTimes[] = {238 /* OFF */, 239 /* 5 min */, 240 /* 15 min */,
                                       241 /* 60 min */, 0};
constexpr std::uint32_t kLanguages[] = {245 /* ENGLISH */, 246 /* RUSSIAN */, 247 /* GERMAN */,
                                        248 /* ITALIAN */, 249 /* FRENCH */, 0};
constexpr std::uint32_t kMeasuringModes[] = {3 /* TDR */, 0};
constexpr std::uint32_t kModes[] = {
    10 /* L1 CONTINUOUS */, 63 /* L1 AUTO */,        57 /* L2 CONTINUOUS */,
    61 /* L1 SINGLE */,     62 /* L2 SINGLE */,      11 /* L1 LONG TIME */,
    58 /* L2 LONG TIME */,  59 /* L1 & L2 */,        60 /* L1 - L2 */,
    12 /* XTALK */,         64 /* XTALK AUTO */,     13 /* L1 & MEMORY */,
    14 /* L1 - MEMORY */,   106 /* CONTINUOUS */,    104 /* AUTO */,
    105 /* SINGLE */,      107 /* LONG TIME */,     108 /* CABLE & MEMORY */,
    109 /* CABLE - MEMORY */, 110 /* ARCING */,      0};
constexpr std::uint32_t kRanges[] = {39 /* 32000 m */, 38 /* 16000 m */, 37 /* 6400 m */,
                                     36 /* 3200 m */,  35 /* 1600 m */,  34 /* 640 m */,
                                     33 /* 320 m */,   32 /* 160 m */,   31 /* 64 m */,
                                     30 /* 32 m */,    29 /* 16 m */,    0};
constexpr std::uint32_t kPulses[] = {53 /* 330 us */, 87 /* 6 us */,   86 /* 3 us */,
                                     52 /* 1 us */,   85 /* 600 ns */, 84 /* 300 ns */,
                                     18 /* 100 ns */, 83 /* 60 ns */,  82 /* 30 ns */,
                                     17 /* 10 ns */,  81 /* 6 ns */,   80 /* 3 ns */,
                                     0};
constexpr std::uint32_t kGains[] = {51 /* 90 dB */, 50 /* 84 dB */, 49 /* 78 dB */,
                                    48 /* 72 dB */, 47 /* 66 dB */, 22 /* 60 dB */,
                                    46 /* 54 dB */, 45 /* 48 dB */, 44 /* 42 dB */,
                                    43 /* 36 dB */, 21 /* 30 dB */, 42 /* 24 dB */,
                                    41 /* 18 dB */, 40 /* 12 dB */, 8 /* 6 dB */,
                                    20 /* 0 dB */,  0};
constexpr std::uint32_t kPvUnits[] = {25 /* V/2 */, 69 /* VOP */, 0};
constexpr std::uint32_t kZooms[] = {56 /* 5x */, 55 /* 2.5x */, 88 /* OFF */, 0};
constexpr std::uint32_t kCables[] = {68 /* NON-LOADED */, 67 /* LOADED */, 0};
constexpr std::uint32_t kSetupTypes[] = {76 /* SETUP */, 77 /* PROP VELOCITY */,
                                         78 /* CABLE */, 0};
constexpr std::uint32_t kSmoothing[] = {99 /* 10 */, 98 /* 9 */, 97 /* 8 */, 96 /* 7 */,
                                        95 /* 6 */,  94 /* 5 */, 93 /* 4 */, 92 /* 3 */,
                                        91 /* 2 */,  90 /* 1 */, 88 /* OFF */, 0};
constexpr std::uint32_t kImpedances[] = {115 /* 25 Ohm */,  112 /* 50 Ohm */,
                                         113 /* 75 Ohm */,  114 /* 93 Ohm */,
                                         116 /* 100 Ohm */, 117 /* 120 Ohm */,
                                         118 /* 135 Ohm */, 119 /* 150 Ohm */,
                                         120 /* 600 Ohm */, 0};
constexpr std::uint32_t kArcingVoltages[] = {122 /* 1 kV */, 123 /* 2 kV */, 124 /* 3 kV */,
                                             125 /* 4 kV */, 0};
constexpr std::uint32_t kArcingModes[] = {127 /* SINGLE */, 128 /* REPEATED */, 0};

// Lists that the dependency rules put in place.
constexpr std::uint32_t kImpedancesCoax[] = {112 /* 50 Ohm */, 113 /* 75 Ohm */,
                                             114 /* 93 Ohm */, 0};
constexpr std::uint32_t kImpedancesLoaded[] = {120 /* 600 Ohm */, 0};
constexpr std::uint32_t kImpedancesSetA[] = {116 /* 100 Ohm */, 118 /* 135 Ohm */,
                                             119 /* 150 Ohm */, 0};
constexpr std::uint32_t kImpedancesSetB[] = {116 /* 100 Ohm */, 117 /* 120 Ohm */,
                                             118 /* 135 Ohm */, 119 /* 150 Ohm */, 0};
constexpr std::uint32_t kImpedancesSetC[] = {116 /* 100 Ohm */, 113 /* 75 Ohm */,
                                             112 /* 50 Ohm */, 115 /* 25 Ohm */, 0};
constexpr std::uint32_t kRangesLoaded[] = {39 /* 32000 m */, 38 /* 16000 m */,
                                           37 /* 6400 m */, 0};
constexpr std::uint32_t kPulsesLoaded[] = {53 /* 330 us */, 0};
constexpr std::uint32_t kRangesArcing[] = {37 /* 6400 m */, 36 /* 3200 m */, 35 /* 1600 m */,
                                           34 /* 640 m */,  33 /* 320 m */,  0};
// The arcing pulses run from 6 us down to 10 ns; shorter ranges use a tail of the list.
constexpr std::uint32_t kPulsesArcing[] = {87 /* 6 us */,   86 /* 3 us */,   52 /* 1 us */,
                                           85 /* 600 ns */, 84 /* 300 ns */, 18 /* 100 ns */,
                                           83 /* 60 ns */,  82 /* 30 ns */,  17 /* 10 ns */,
                                           0};
constexpr std::uint32_t kGainsArcing[] = {45 /* 48 dB */, 44 /* 42 dB */, 43 /* 36 dB */,
                                          21 /* 30 dB */, 42 /* 24 dB */, 41 /* 18 dB */,
                                          40 /* 12 dB */, 8 /* 6 dB */,   20 /* 0 dB */,
                                          0};
constexpr std::uint32_t kRangesNormal[] = {38 /* 16000 m */, 37 /* 6400 m */, 36 /* 3200 m */,
                                           35 /* 1600 m */,  34 /* 640 m */,  33 /* 320 m */,
                                           32 /* 160 m */,   31 /* 64 m */,   30 /* 32 m */,
                                           29 /* 16 m */,    0};
// The normal pulses run from 6 us down to 3 ns; shorter ranges use a tail of the list.
constexpr std::uint32_t kPulsesNormal[] = {87 /* 6 us */,   86 /* 3 us */,   52 /* 1 us */,
                                           85 /* 600 ns */, 84 /* 300 ns */, 18 /* 100 ns */,
                                           83 /* 60 ns */,  82 /* 30 ns */,  17 /* 10 ns */,
                                           81 /* 6 ns */,   80 /* 3 ns */,   0};

constexpr std::uint32_t kNoHelp = 0;
constexpr std::uint32_t kClockHelp = 293;  // "Set the clock of the instrument. ..."
constexpr std::uint32_t kUnitPercent = 74;
constexpr std::uint32_t kUnitMetresPerMicrosecond = 27;
constexpr std::uint32_t kUnitMetres = 300;
constexpr std::uint32_t kUnitMillimetres = 101;

}  // namespace

const IdList ParamBuiltInLists[LIST_BUILT_IN_COUNT] = {
    nullptr,
    kOffTimes,
    kLanguages,
    kMeasuringModes,
    kModes,
    kRanges,
    kPulses,
    kGains,
    kPvUnits,
    kZooms,
    kCables,
    kSetupTypes,
    kSmoothing,
    kImpedances,
    kArcingVoltages,
    kArcingModes,
    kImpedancesCoax,
    kImpedancesLoaded,
    kImpedancesSetA,
    kImpedancesSetB,
    kImpedancesSetC,
    kRangesLoaded,
    kPulsesLoaded,
    kRangesArcing,
    kPulsesArcing,
    kPulsesArcing + 1,  // 3 us .. 10 ns
    kPulsesArcing + 2,  // 1 us .. 10 ns
    kGainsArcing,
    kRangesNormal,
    kPulsesNormal,
    kPulsesNormal + 1,  // 3 us .. 3 ns
    kPulsesNormal + 2,  // 1 us .. 3 ns
    kPulsesNormal + 3,  // 600 ns .. 3 ns
    kPulsesNormal + 4,  // 300 ns .. 3 ns
    kPulsesNormal + 5,  // 100 ns .. 3 ns
    kPulsesNormal + 6,  // 60 ns .. 3 ns
};

char ParamTextBuffers[TEXT_BUFFER_COUNT][PARAM_TEXT_BYTES];

const ParamAction ParamActions[ACTION_COUNT] = {
    nullptr,
    StartServiceFunction,
    ReturnActionArgument,
};

namespace {

constexpr std::uint16_t Text(std::uint32_t access) { return ParamFlags(PT_TEXT, access); }
constexpr std::uint16_t Time(std::uint32_t kind, std::uint32_t access) {
  return ParamFlags(PT_TIME, access, kind);
}
constexpr std::uint16_t Fixed(std::uint32_t decimals, std::uint16_t extra = 0) {
  return ParamFlags(PT_FIXED, ACC_EDIT, decimals, extra);
}
constexpr std::uint16_t kEnum = ParamFlags(PT_ENUM, ACC_EDIT);
constexpr std::uint16_t kBool = ParamFlags(PT_BOOL, ACC_EDIT);
constexpr std::uint16_t kSoftKeyAction = ParamFlags(PT_ACTION, ACC_EDIT, 0, PF_SOFTKEY);
constexpr std::uint32_t kTextBytes = PARAM_TEXT_BYTES;

}  // namespace

// The order is also the order of a stored setup image. Enumerations that hold 0 take the
// first entry of their list when the table is clamped.
const ParamDef ParamDefinitions[PARAM_DEFINITION_COUNT + 1] = {
    //  id                    help        value                lo                 hi          link                       flags
    {PARAM_RESULT_NAME,       kNoHelp,   TEXT_RESULT_NAME,    0,                 kTextBytes, 0,                          Text(ACC_EDIT)},
    {PARAM_SETUP_NAME,        kNoHelp,   TEXT_SETUP_NAME,     0,                 kTextBytes, 0,                          Text(ACC_EDIT)},
    {PARAM_OPERATOR_NAME,     kNoHelp,   TEXT_OPERATOR_NAME,  0,                 kTextBytes, 0,                          Text(ACC_EDIT)},
    {PARAM_DATE_TIME,         kClockHelp, 0,                  0,                 0,          0,                          Time(TK_CLOCK, ACC_EDIT)},
    {PARAM_TIME,              kNoHelp,   0,                   0,                 0,          0,                          Time(TK_DATETIME, ACC_EDIT)},
    {PARAM_START_TIME,        kNoHelp,   0,                   0,                 0,          0,                          Time(TK_DATETIME, ACC_READONLY)},
    {PARAM_DURATION,          kNoHelp,   0,                   0,                 1000,       0,                          Time(TK_DURATION, ACC_READONLY)},
    {PARAM_POWER_OFF_TIME,    kNoHelp,   240 /* 15 min */,    LIST_OFF_TIMES,    0,          0,                          kEnum},
    {PARAM_LIGHT_OFF_TIME,    kNoHelp,   239 /* 5 min */,     LIST_OFF_TIMES,    0,          0,                          kEnum},
    {PARAM_KEY_BEEP,          kNoHelp,   1,                   0,                 0,          0,                          kBool},
    {PARAM_SAVE_WARNING,      kNoHelp,   1,                   0,                 0,          0,                          kBool},
    {PARAM_LOW_BATT_BEEP,     kNoHelp,   1,                   0,                 0,          0,                          kBool},
    {PARAM_LANGUAGE,          kNoHelp,   245 /* ENGLISH */,   LIST_LANGUAGES,    0,          0,                          kEnum},
    {PARAM_SERVICE_FUNCTION,  kNoHelp,   0,                   0,                 65535,      0,                          ParamFlags(PT_UINT, ACC_EDIT)},
    {PARAM_START_SERVICE_FUNCTION, kNoHelp, ACTION_START_SERVICE_FUNCTION, 0,    0,          0,                          ParamFlags(PT_ACTION, ACC_EDIT)},
    {PARAM_DEVICE_TYPE,       kNoHelp,   TEXT_DEVICE_TYPE,    0,                 kTextBytes, 0,                          Text(ACC_READONLY)},
    {PARAM_SERIAL_NUMBER,     kNoHelp,   TEXT_SERIAL_NUMBER,  0,                 kTextBytes, 0,                          Text(ACC_READONLY)},
    {PARAM_SOFTWARE_VERSION,  kNoHelp,   TEXT_SOFTWARE_VERSION, 0,               kTextBytes, 0,                          Text(ACC_READONLY)},
    {PARAM_SAVE,              kNoHelp,   ACTION_RETURN_ARGUMENT, 0x1001,         0,          0,                          kSoftKeyAction},
    {PARAM_USER,              kNoHelp,   ACTION_RETURN_ARGUMENT, 0x2001,         0,          0,                          kSoftKeyAction},
    {PARAM_STD,               kNoHelp,   ACTION_RETURN_ARGUMENT, 0x4001,         0,          0,                          kSoftKeyAction},
    {PARAM_MEASURING_MODE,    kNoHelp,   0,                   LIST_MEASURING_MODES, 0,       0,                          kEnum},
    {PARAM_BLANK_SOFT_KEY,    kNoHelp,   LIST_NONE,           0,                 0,          0,                          ParamFlags(PT_PAGE, ACC_BLANK, 0, PF_SOFTKEY)},
    {PARAM_BLANK_ROW,         kNoHelp,   LIST_NONE,           0,                 0,          0,                          ParamFlags(PT_PAGE, ACC_BLANK)},
    {PARAM_MODE,              kNoHelp,   0,                   LIST_MODES,        0,          0,                          kEnum},
    {PARAM_RANGE,             kNoHelp,   29 /* 16 m */,       LIST_RANGES,       0,          0,                          kEnum},
    {PARAM_PULSE,             kNoHelp,   80 /* 3 ns */,       LIST_PULSES,       0,          0,                          kEnum},
    {PARAM_GAIN,              kNoHelp,   20 /* 0 dB */,       LIST_GAINS,        0,          0,                          kEnum},
    {PARAM_PV_UNIT,           kNoHelp,   0,                   LIST_PV_UNITS,     0,          0,                          kEnum},
    {PARAM_PVF,               kNoHelp,   667,                 300,               999,        0,                          Fixed(3)},
    {PARAM_VOP,               kNoHelp,   667,                 300,               999,        kUnitPercent,               Fixed(1)},
    {PARAM_V,                 kNoHelp,   2000,                900,               2999,       kUnitMetresPerMicrosecond,  Fixed(1)},
    {PARAM_V_HALF,            kNoHelp,   1000,                450,               1499,       kUnitMetresPerMicrosecond,  Fixed(1)},
    {PARAM_ZOOM,              kNoHelp,   88 /* OFF */,        LIST_ZOOMS,        0,          0,                          kEnum},
    {PARAM_CABLE,             kNoHelp,   0,                   LIST_CABLES,       0,          0,                          kEnum},
    {PARAM_LOADED_PVF,        kNoHelp,   67,                  8,                 200,        0,                          Fixed(3)},
    {PARAM_LOADED_VOP,        kNoHelp,   67,                  8,                 200,        kUnitPercent,               Fixed(1)},
    {PARAM_LOADED_V,          kNoHelp,   200,                 24,                600,        kUnitMetresPerMicrosecond,  Fixed(1)},
    {PARAM_LOADED_V_HALF,     kNoHelp,   100,                 12,                300,        kUnitMetresPerMicrosecond,  Fixed(1)},
    {PARAM_SETUP_TYPE,        kNoHelp,   0,                   LIST_SETUP_TYPES,  0,          0,                          ParamFlags(PT_ENUM, ACC_HIDDEN)},
    {PARAM_CABLE_TYPE,        kNoHelp,   TEXT_CABLE_TYPE,     0,                 kTextBytes, 0,                          Text(ACC_EDIT)},
    {PARAM_SMOOTH,            kNoHelp,   88 /* OFF */,        LIST_SMOOTHING,    0,          0,                          kEnum},
    {PARAM_MAX,               kNoHelp,   1000,                100,               9900,       kUnitMetres,                Fixed(0)},
    {PARAM_DIAMETER,          kNoHelp,   40,                  1,                 9999,       kUnitMillimetres,           Fixed(2, PF_NONE_ALLOWED)},
    {PARAM_USE_NARV5,         kNoHelp,   0,                   0,                 0,          0,                          kBool},
    {PARAM_IMPED,             kNoHelp,   0,                   LIST_IMPEDANCES,   0,          0,                          kEnum},
    {PARAM_ARCING_VOLTAGE,    kNoHelp,   0,                   LIST_ARCING_VOLTAGES, 0,       0,                          kEnum},
    {PARAM_ARCING_MODE,       kNoHelp,   0,                   LIST_ARCING_MODES, 0,          0,                          kEnum},
    {0, 0, 0, 0, 0, 0, 0},
};
