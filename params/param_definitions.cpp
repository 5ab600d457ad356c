/*
 * Supplies the fixed data from which the run-time parameter table is built. A definition record
 * holds small reference numbers instead of addresses, and those numbers index the arrays for
 * choice lists, text buffers and action handlers. Index 0 of the list and handler arrays is null,
 * so a zero field means that nothing is attached. The order of each array has to follow its enum
 * in the header, because position is the only link between the two. The text buffers are the only
 * data here that changes at run time; the lists, handlers and definitions are constant.
 */
#include "params/param_definitions.h"

#include "gfx/string_ids.h"
#include "params/param_ids.h"
#include "params/param_actions.h"

// Enumeration values are string ids.
namespace {

// Shared by POWER OFF TIME and LIGHT OFF TIME, which differ only in their defaults, 15 and 5
// minutes. A change to this list therefore affects both settings.
constexpr std::uint32_t kOffTimes[] = {STR_TIME_OFF, STR_TIME_5_MIN, STR_TIME_15_MIN,
                                       STR_TIME_60_MIN, 0};
// English is both the explicit default and the first entry, so a value of 0 would lead to the same
// language.
constexpr std::uint32_t kLanguages[] = {STR_ENGLISH, STR_RUSSIAN, STR_GERMAN, STR_ITALIAN,
                                        STR_FRENCH, 0};
// With a single entry there is nothing to choose: MEASURING MODE starts at 0 and clamping turns
// that into STR_TDR.
constexpr std::uint32_t kMeasuringModes[] = {STR_TDR, 0};
// MODE is defined with the value 0, so the first entry, STR_L1_CONTINUOUS, is its effective
// default. Putting another mode in front would change that default without any edit to the
// definition.
constexpr std::uint32_t kModes[] = {STR_L1_CONTINUOUS, STR_L1_AUTO, STR_L2_CONTINUOUS,
                                    STR_L1_SINGLE, STR_L2_SINGLE, STR_L1_LONG_TIME,
                                    STR_L2_LONG_TIME, STR_L1_AND_L2, STR_L1_MINUS_L2, STR_XTALK,
                                    STR_XTALK_AUTO, STR_L1_AND_MEMORY, STR_L1_MINUS_MEMORY,
                                    STR_CONTINUOUS, STR_AUTO, STR_SINGLE, STR_LONG_TIME,
                                    STR_CABLE_AND_MEMORY, STR_CABLE_MINUS_MEMORY, STR_ARCING, 0};
// Ordered from longest to shortest. RANGE names STR_RANGE_16_M, the last entry, as its default; a
// 0 there would select 32000 m instead.
constexpr std::uint32_t kRanges[] = {STR_RANGE_32000_M, STR_RANGE_16000_M, STR_RANGE_6400_M,
                                     STR_RANGE_3200_M, STR_RANGE_1600_M, STR_RANGE_640_M,
                                     STR_RANGE_320_M, STR_RANGE_160_M, STR_RANGE_64_M,
                                     STR_RANGE_32_M, STR_RANGE_16_M, 0};
// The full set of twelve pulses, longest first: the 330 us pulse of the loaded list followed by
// the eleven pulses of the normal list. PULSE defaults to the last entry, 3 ns, and so has to name
// it explicitly.
constexpr std::uint32_t kPulses[] = {STR_PULSE_330_US, STR_PULSE_6_US, STR_PULSE_3_US,
                                     STR_PULSE_1_US, STR_PULSE_600_NS, STR_PULSE_300_NS,
                                     STR_PULSE_100_NS, STR_PULSE_60_NS, STR_PULSE_30_NS,
                                     STR_PULSE_10_NS, STR_PULSE_6_NS, STR_PULSE_3_NS, 0};
// Falls from 90 to 0 dB in steps of 6 dB, which makes 90 / 6 + 1 = 16 entries before the end mark.
// GAIN starts at the last of them, 0 dB.
constexpr std::uint32_t kGains[] = {STR_GAIN_90_DB, STR_GAIN_84_DB, STR_GAIN_78_DB, STR_GAIN_72_DB,
                                    STR_GAIN_66_DB, STR_GAIN_60_DB, STR_GAIN_54_DB, STR_GAIN_48_DB,
                                    STR_GAIN_42_DB, STR_GAIN_36_DB, STR_GAIN_30_DB, STR_GAIN_24_DB,
                                    STR_GAIN_18_DB, STR_GAIN_12_DB, STR_GAIN_6_DB, STR_GAIN_0_DB, 0};
// PV UNIT starts at 0, so V/2 becomes the unit in force after clamping. VOP is the only other
// choice this list gives.
constexpr std::uint32_t kPvUnits[] = {STR_V_HALF, STR_VOP, 0};
// STR_OFF comes last here, so ZOOM must name it as its default; a 0 would clamp to the 5x entry.
constexpr std::uint32_t kZooms[] = {STR_ZOOM_5X, STR_ZOOM_2_5X, STR_OFF, 0};
// Non-loaded comes first and is thus what CABLE takes from its initial 0.
constexpr std::uint32_t kCables[] = {STR_NON_LOADED, STR_LOADED, 0};
// SETUP TYPE is defined as hidden, so this choice has no row on a page unless its access is
// changed. Its initial 0 resolves to the first entry.
constexpr std::uint32_t kSetupTypes[] = {STR_SETUP_TYPE_SETUP, STR_SETUP_TYPE_PROP_VELOCITY,
                                         STR_SETUP_TYPE_CABLE, 0};
// Runs from 10 down to 1 with off at the end. SMOOTH names STR_OFF as its default for the same
// reason as ZOOM.
constexpr std::uint32_t kSmoothing[] = {STR_SMOOTH_10, STR_SMOOTH_9, STR_SMOOTH_8, STR_SMOOTH_7,
                                        STR_SMOOTH_6, STR_SMOOTH_5, STR_SMOOTH_4, STR_SMOOTH_3,
                                        STR_SMOOTH_2, STR_SMOOTH_1, STR_OFF, 0};
// The complete list given to IMPED by its definition. Its initial 0 clamps to 25 ohm against this
// list, but to another value once a narrower list below has taken its place.
constexpr std::uint32_t kImpedances[] = {STR_IMPED_25_OHM, STR_IMPED_50_OHM, STR_IMPED_75_OHM,
                                         STR_IMPED_93_OHM, STR_IMPED_100_OHM, STR_IMPED_120_OHM,
                                         STR_IMPED_135_OHM, STR_IMPED_150_OHM, STR_IMPED_600_OHM, 0};
// ARCING VOLTAGE starts at 0 and so takes the first and lowest entry, 1 kV.
constexpr std::uint32_t kArcingVoltages[] = {STR_ARCING_1_KV, STR_ARCING_2_KV, STR_ARCING_3_KV,
                                             STR_ARCING_4_KV, 0};
// Single arcing is first and is therefore the default reached from 0.
constexpr std::uint32_t kArcingModes[] = {STR_ARCING_SINGLE, STR_REPEATED, 0};

// Lists that the dependency rules put in place.
constexpr std::uint32_t kImpedancesCoax[] = {STR_IMPED_50_OHM, STR_IMPED_75_OHM, STR_IMPED_93_OHM,
                                             0};
// One entry only, so 600 ohm is the sole value that belongs to this list.
constexpr std::uint32_t kImpedancesLoaded[] = {STR_IMPED_600_OHM, 0};
// Starts with 100 ohm, as do sets B and C, so a zero value clamps to the same impedance whichever
// of the three is in place.
constexpr std::uint32_t kImpedancesSetA[] = {STR_IMPED_100_OHM, STR_IMPED_135_OHM,
                                             STR_IMPED_150_OHM, 0};
// Set A with 120 ohm added; the other entries and their order are the same.
constexpr std::uint32_t kImpedancesSetB[] = {STR_IMPED_100_OHM, STR_IMPED_120_OHM,
                                             STR_IMPED_135_OHM, STR_IMPED_150_OHM, 0};
// Listed downwards, unlike sets A and B, which keeps 100 ohm at the front as the entry a zero
// value falls back to.
constexpr std::uint32_t kImpedancesSetC[] = {STR_IMPED_100_OHM, STR_IMPED_75_OHM, STR_IMPED_50_OHM,
                                             STR_IMPED_25_OHM, 0};
// The three longest ranges of the full list. The 32000 m range appears in no other list except
// that full one.
constexpr std::uint32_t kRangesLoaded[] = {STR_RANGE_32000_M, STR_RANGE_16000_M, STR_RANGE_6400_M,
                                           0};
// The 330 us pulse is absent from the normal and arcing lists, so a change between those lists and
// this one leaves no pulse in common.
constexpr std::uint32_t kPulsesLoaded[] = {STR_PULSE_330_US, 0};
// The middle five ranges of the full list, from 6400 m down to 320 m; both the longest two and the
// shortest four are left out.
constexpr std::uint32_t kRangesArcing[] = {STR_RANGE_6400_M, STR_RANGE_3200_M, STR_RANGE_1600_M,
                                           STR_RANGE_640_M, STR_RANGE_320_M, 0};
// The arcing pulses run from 6 us down to 10 ns; shorter ranges use a tail of the list.
constexpr std::uint32_t kPulsesArcing[] = {STR_PULSE_6_US, STR_PULSE_3_US, STR_PULSE_1_US,
                                           STR_PULSE_600_NS, STR_PULSE_300_NS, STR_PULSE_100_NS,
                                           STR_PULSE_60_NS, STR_PULSE_30_NS, STR_PULSE_10_NS, 0};
// The last nine entries of the full gain list, so arcing tops out at 48 dB instead of 90 dB.
constexpr std::uint32_t kGainsArcing[] = {STR_GAIN_48_DB, STR_GAIN_42_DB, STR_GAIN_36_DB,
                                          STR_GAIN_30_DB, STR_GAIN_24_DB, STR_GAIN_18_DB,
                                          STR_GAIN_12_DB, STR_GAIN_6_DB, STR_GAIN_0_DB, 0};
// The full range list without 32000 m, which is kept for the loaded list.
constexpr std::uint32_t kRangesNormal[] = {STR_RANGE_16000_M, STR_RANGE_6400_M, STR_RANGE_3200_M,
                                           STR_RANGE_1600_M, STR_RANGE_640_M, STR_RANGE_320_M,
                                           STR_RANGE_160_M, STR_RANGE_64_M, STR_RANGE_32_M,
                                           STR_RANGE_16_M, 0};
// The normal pulses run from 6 us down to 3 ns; shorter ranges use a tail of the list.
constexpr std::uint32_t kPulsesNormal[] = {STR_PULSE_6_US, STR_PULSE_3_US, STR_PULSE_1_US,
                                           STR_PULSE_600_NS, STR_PULSE_300_NS, STR_PULSE_100_NS,
                                           STR_PULSE_60_NS, STR_PULSE_30_NS, STR_PULSE_10_NS,
                                           STR_PULSE_6_NS, STR_PULSE_3_NS, 0};

// Zero is no string id, so it can mark a definition without help text.
constexpr std::uint32_t kNoHelp = 0;
// DATE TIME is the only definition that carries a help text.
constexpr std::uint32_t kClockHelp = STR_DATE_TIME_HELP;
// Unit strings go in the link field. PVF leaves that field 0 because it is a plain fraction
// without a unit.
constexpr std::uint32_t kUnitPercent = STR_PERCENT;
constexpr std::uint32_t kUnitMetresPerMicrosecond = STR_M_PER_US;
constexpr std::uint32_t kUnitMetres = STR_UNIT_M;
constexpr std::uint32_t kUnitMillimetres = STR_UNIT_MM;

}  // namespace

// The index is the reference number stored in a record, so entries must stand in
// ParamListReference order. Too few entries would compile and leave null pointers at the end. The
// offset entries point into the middle of a list and share its end mark: kPulsesNormal + 6 skips 6
// us to 100 ns and leaves 60, 30, 10, 6 and 3 ns. Adding a pulse at the front of such a list
// shifts every tail, so the offsets must be adjusted with it.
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

// A text record stores only a row number, so copying the record does not copy its text, and two
// records with the same number would share one buffer. Rows have static storage and start as zero
// bytes. Row 0 belongs to TEXT_NONE and is named by no definition.
char ParamTextBuffers[TEXT_BUFFER_COUNT][PARAM_TEXT_BYTES];

// Indexed by the value field of a PT_ACTION record; the lo field is the argument. SAVE, USER and
// STD share one handler and are told apart by that argument. For SAVE, 0x1001 has the non-zero low
// byte that closes the page, and with no other result bits the page then returns 0x1001 - 1 =
// 0x1000.
const ParamAction ParamActions[ACTION_COUNT] = {
    nullptr,
    StartServiceFunction,
    ReturnActionArgument,
};

namespace {

// Text needs no format bits. An editable text comes out as 2 | 0x60 = 0x62 and a read-only one as
// 2 | 0x40 = 0x42.
constexpr std::uint16_t Text(std::uint32_t access) { return ParamFlags(PT_TEXT, access); }
// The time kind takes the place of the format, so an editable TK_CLOCK gives 7 | 0x60 | 0x80 =
// 0xE7.
constexpr std::uint16_t Time(std::uint32_t kind, std::uint32_t access) {
  return ParamFlags(PT_TIME, access, kind);
}
constexpr std::uint16_t Fixed(std::uint32_t decimals, std::uint16_t extra = 0) {
  return ParamFlags(PT_FIXED, ACC_EDIT, decimals, extra);
}
// For these records lo is a list reference and not a minimum, and value is a string id from that
// list or 0.
constexpr std::uint16_t kEnum = ParamFlags(PT_ENUM, ACC_EDIT);
// A boolean uses neither lo nor hi. Its value is 1 for on, as for KEY BEEP, or 0 for off, as for
// USE NARV5.
constexpr std::uint16_t kBool = ParamFlags(PT_BOOL, ACC_EDIT);
// PF_SOFTKEY is already a bit in its final place, so it must be passed as extra. Passed as the
// format it would be masked with 0x1F, and 0x200 & 0x1F is 0, which would lose the flag. START
// SERVICE FUNCTION is built without it and so is not a soft key.
constexpr std::uint16_t kSoftKeyAction = ParamFlags(PT_ACTION, ACC_EDIT, 0, PF_SOFTKEY);
// Fills hi, the capacity of a text record, from the constant that also sizes the buffers, so the
// two cannot drift apart.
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
    {PARAM_POWER_OFF_TIME,    kNoHelp,   STR_TIME_15_MIN,     LIST_OFF_TIMES,    0,          0,                          kEnum},
    {PARAM_LIGHT_OFF_TIME,    kNoHelp,   STR_TIME_5_MIN,      LIST_OFF_TIMES,    0,          0,                          kEnum},
    {PARAM_KEY_BEEP,          kNoHelp,   1,                   0,                 0,          0,                          kBool},
    {PARAM_SAVE_WARNING,      kNoHelp,   1,                   0,                 0,          0,                          kBool},
    {PARAM_LOW_BATT_BEEP,     kNoHelp,   1,                   0,                 0,          0,                          kBool},
    {PARAM_LANGUAGE,          kNoHelp,   STR_ENGLISH,         LIST_LANGUAGES,    0,          0,                          kEnum},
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
    {PARAM_RANGE,             kNoHelp,   STR_RANGE_16_M,      LIST_RANGES,       0,          0,                          kEnum},
    {PARAM_PULSE,             kNoHelp,   STR_PULSE_3_NS,      LIST_PULSES,       0,          0,                          kEnum},
    {PARAM_GAIN,              kNoHelp,   STR_GAIN_0_DB,       LIST_GAINS,        0,          0,                          kEnum},
    {PARAM_PV_UNIT,           kNoHelp,   0,                   LIST_PV_UNITS,     0,          0,                          kEnum},
    {PARAM_PVF,               kNoHelp,   667,                 300,               999,        0,                          Fixed(3)},
    {PARAM_VOP,               kNoHelp,   667,                 300,               999,        kUnitPercent,               Fixed(1)},
    {PARAM_V,                 kNoHelp,   2000,                900,               2999,       kUnitMetresPerMicrosecond,  Fixed(1)},
    {PARAM_V_HALF,            kNoHelp,   1000,                450,               1499,       kUnitMetresPerMicrosecond,  Fixed(1)},
    {PARAM_ZOOM,              kNoHelp,   STR_OFF,             LIST_ZOOMS,        0,          0,                          kEnum},
    {PARAM_CABLE,             kNoHelp,   0,                   LIST_CABLES,       0,          0,                          kEnum},
    {PARAM_LOADED_PVF,        kNoHelp,   67,                  8,                 200,        0,                          Fixed(3)},
    {PARAM_LOADED_VOP,        kNoHelp,   67,                  8,                 200,        kUnitPercent,               Fixed(1)},
    {PARAM_LOADED_V,          kNoHelp,   200,                 24,                600,        kUnitMetresPerMicrosecond,  Fixed(1)},
    {PARAM_LOADED_V_HALF,     kNoHelp,   100,                 12,                300,        kUnitMetresPerMicrosecond,  Fixed(1)},
    {PARAM_SETUP_TYPE,        kNoHelp,   0,                   LIST_SETUP_TYPES,  0,          0,                          ParamFlags(PT_ENUM, ACC_HIDDEN)},
    {PARAM_CABLE_TYPE,        kNoHelp,   TEXT_CABLE_TYPE,     0,                 kTextBytes, 0,                          Text(ACC_EDIT)},
    {PARAM_SMOOTH,            kNoHelp,   STR_OFF,             LIST_SMOOTHING,    0,          0,                          kEnum},
    {PARAM_MAX,               kNoHelp,   1000,                100,               9900,       kUnitMetres,                Fixed(0)},
    {PARAM_DIAMETER,          kNoHelp,   40,                  1,                 9999,       kUnitMillimetres,           Fixed(2, PF_NONE_ALLOWED)},
    {PARAM_USE_NARV5,         kNoHelp,   0,                   0,                 0,          0,                          kBool},
    {PARAM_IMPED,             kNoHelp,   0,                   LIST_IMPEDANCES,   0,          0,                          kEnum},
    {PARAM_ARCING_VOLTAGE,    kNoHelp,   0,                   LIST_ARCING_VOLTAGES, 0,       0,                          kEnum},
    {PARAM_ARCING_MODE,       kNoHelp,   0,                   LIST_ARCING_MODES, 0,          0,                          kEnum},
    {0, 0, 0, 0, 0, 0, 0},
};
