/*
 * Checks the global parameter table: its defaults, how a rebuild repairs stored values, and how
 * model, mode, cable and range decide what is offered. The fixture resets the instrument and
 * parses a device type but leaves the table unbuilt, so a test can check what the first
 * RebuildParamTable returns. After that the usual course is to store raw values with SetParam,
 * rebuild, and read values, access and lists. SetParam stores what it is given; clamping and
 * derived values come with the rebuild or with a direct call of ClampParamById or
 * UpdateParamDependencies.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/language.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "platform/device.h"
#include "life_cycle/instrument_reset.h"

namespace {

// Copies the entries in their order, which matters: a value outside its list is replaced by the
// first entry.
std::vector<std::uint32_t> ListOf(ParamId id) {
  std::vector<std::uint32_t> entries;
  IdList list = GetParamList(id);
  for (int i = 0; i < IdListLength(list); ++i) entries.push_back(IdListAt(list, i));
  return entries;
}

class ParamTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstrumentState();
    ParseDeviceType("00E1A");
  }
};

struct DefaultCase {
  ParamId id;
  std::uint32_t value;
};

// The values after a rebuild with defaults, for the model of the device information.
constexpr DefaultCase kDefaults[] = {
    {PARAM_DATE_TIME, 0},        {PARAM_TIME, 0},
    {PARAM_START_TIME, 0},       {PARAM_DURATION, 0},
    {PARAM_POWER_OFF_TIME, 240}, {PARAM_LIGHT_OFF_TIME, 239},
    {PARAM_KEY_BEEP, 1},         {PARAM_SAVE_WARNING, 1},
    {PARAM_LOW_BATT_BEEP, 1},    {PARAM_LANGUAGE, 245},
    {PARAM_SERVICE_FUNCTION, 0}, {PARAM_MEASURING_MODE, 3},
    {PARAM_MODE, 10},            {PARAM_RANGE, 29},
    {PARAM_PULSE, 80},           {PARAM_GAIN, 20},
    {PARAM_PV_UNIT, 25},         {PARAM_PVF, 667},
    {PARAM_VOP, 667},            {PARAM_V, 2000},
    {PARAM_V_HALF, 1000},        {PARAM_ZOOM, 88},
    {PARAM_CABLE, 68},           {PARAM_LOADED_PVF, 67},
    {PARAM_LOADED_VOP, 67},      {PARAM_LOADED_V, 200},
    {PARAM_LOADED_V_HALF, 100},  {PARAM_SETUP_TYPE, 76},
    {PARAM_SMOOTH, 88},          {PARAM_MAX, 1000},
    {PARAM_DIAMETER, 40},        {PARAM_USE_NARV5, 0},
    {PARAM_IMPED, 116},          {PARAM_ARCING_VOLTAGE, 122},
    {PARAM_ARCING_MODE, 127},
};

// Returns 1 because the non-volatile memory holds no matching stamp after the reset, so the
// defaults are loaded and the stamp is written.
TEST_F(ParamTableTest, FreshRebuildLoadsEveryDefaultAndWritesTheStamp) {
  EXPECT_EQ(RebuildParamTable(0), 1);
  for (const DefaultCase& c : kDefaults) {
    EXPECT_EQ(GetParam(c.id), c.value) << "parameter " << c.id;
  }
  EXPECT_STREQ(GetParamText(PARAM_DEVICE_TYPE), "VELKARO1");
  EXPECT_STREQ(GetParamText(PARAM_RESULT_NAME), "");
  int count = 0;
  while (ParamTable[count].id != 0) ++count;
  // A parameter added to or taken from the table changes this count, and may move the fixed
  // position 29 expected of PVF further down.
  EXPECT_EQ(count, 48);
  // "May 11 2021 11:29:17", two characters a word, the first in the low byte.
  EXPECT_EQ(NvWords()[1012], 'M' | ('a' << 8));
  // The stamp's 20 characters fill the ten words 1012 to 1021, so the last word holds characters
  // 18 and 19.
  EXPECT_EQ(NvWords()[1021], '1' | ('7' << 8));
}

// The stamp written by the first rebuild now matches, so the second returns 0 and leaves valid
// values and texts alone.
TEST_F(ParamTableTest, SecondRebuildKeepsValuesAndTexts) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  SetParam(PARAM_GAIN, 8);
  SetParam(PARAM_LANGUAGE, 247);
  std::strcpy(GetParamText(PARAM_OPERATOR_NAME), "SMITH");
  EXPECT_EQ(RebuildParamTable(0), 0);
  EXPECT_EQ(GetParam(PARAM_GAIN), 8u);
  EXPECT_EQ(GetParam(PARAM_LANGUAGE), 247u);
  EXPECT_STREQ(GetParamText(PARAM_OPERATOR_NAME), "SMITH");
}

// The result speaks of the stamp alone: it is 0 here although the argument 1 has put GAIN back
// from 8 to 20 and emptied the name. A caller can't tell from it whether defaults were loaded.
TEST_F(ParamTableTest, ForcedDefaultsClearValuesButReportTheStampMatched) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  SetParam(PARAM_GAIN, 8);
  std::strcpy(GetParamText(PARAM_OPERATOR_NAME), "SMITH");
  EXPECT_EQ(RebuildParamTable(1), 0);
  EXPECT_EQ(GetParam(PARAM_GAIN), 20u);
  EXPECT_STREQ(GetParamText(PARAM_OPERATOR_NAME), "");
}

TEST_F(ParamTableTest, DamagedStampLoadsTheDefaults) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  SetParam(PARAM_GAIN, 8);
  // One letter in the other case is enough; the remaining nine words of the stamp still match.
  const std::uint16_t damaged = 'm' | ('a' << 8);
  NvWrite(1012, &damaged, 1);
  EXPECT_EQ(RebuildParamTable(0), 1);
  EXPECT_EQ(GetParam(PARAM_GAIN), 20u);
}

struct ClampCase {
  const char* what;
  ParamId id;
  std::uint32_t stored;
  std::uint32_t expected;
};

// An enumeration falls back to the first entry of its list, not to its default: GAIN 9999 gives
// 51, while the default is 20. 0xFFFFFFF0 is -16 as a signed number and so rises to the minimum of
// 100; compared as unsigned it would fall to the maximum of 9900.
const ClampCase kClampCases[] = {
    {"enum value in its list stays", PARAM_GAIN, 8, 8},
    {"enum value outside its list becomes the first entry", PARAM_GAIN, 9999, 51},
    {"PV UNIT V is not offered and becomes V/2", PARAM_PV_UNIT, 24, 25},
    {"bool non-zero becomes 1", PARAM_KEY_BEEP, 7, 1},
    {"unsigned above its maximum", PARAM_SERVICE_FUNCTION, 70000, 65535},
    {"fixed below its minimum, compared as signed", PARAM_MAX, 0xFFFFFFF0u, 100},
    {"fixed above its maximum", PARAM_MAX, 20000, 9900},
    {"fixed below its minimum", PARAM_DIAMETER, 0, 1},
    {"no value stays when allowed", PARAM_DIAMETER, 0x8000, 0x8000},
    {"duration at its day limit", PARAM_DURATION, 1000u * 86400u, 86399999},
    {"duration below its day limit stays", PARAM_DURATION, 86399999, 86399999},
};

// SetParam takes each bad value unchanged, and the rebuild with 0 repairs it without loading
// defaults. The rows share one table, so a row must store its own value before it is checked.
TEST_F(ParamTableTest, RebuildClampsEachTypeByItsRule) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  for (const ClampCase& c : kClampCases) {
    SetParam(c.id, c.stored);
    RebuildParamTable(0);
    EXPECT_EQ(GetParam(c.id), c.expected) << c.what;
  }
  // PVF has no "no value": 0x8000 is -32768, below its minimum.
  SetParam(PARAM_PV_UNIT, PV_UNIT_VOP);  // so that PVF is not re-derived from V/2
  SetParam(PARAM_PVF, 0x8000);
  ClampParamById(PARAM_PVF);
  EXPECT_EQ(GetParam(PARAM_PVF), 300u);
}

TEST_F(ParamTableTest, ClampingRepairsTextsAndTimeOfDay) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  char* name = GetParamText(PARAM_RESULT_NAME);
  // Fills the whole buffer and leaves no terminator. Clamping has to put one into byte 15, or
  // strlen would run on past the buffer.
  std::memset(name, 'A', 16);
  ClampParamById(PARAM_RESULT_NAME);
  EXPECT_EQ(std::strlen(name), 15u);

  // In the time-of-day format TIME ends at 24 * 3600 - 1 = 86399, so 90000, which is 25 hours,
  // comes down to that.
  const ParamChange toTimeOfDay[] = {{PARAM_TIME, PC_FORMAT, TK_TIME_OF_DAY},
                                     {PARAM_TIME, PC_VALUE, 90000},
                                     {0, 0, 0}};
  ApplyParamChanges(toTimeOfDay);
  EXPECT_EQ(GetParam(PARAM_TIME), 86399u);
}

TEST_F(ParamTableTest, TextTerminatorNeverGoesPastTheBuffer) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  char* name = GetParamText(PARAM_RESULT_NAME);
  char* next = GetParamText(PARAM_SETUP_NAME);
  std::strcpy(next, "KEPT");
  // The limit of 40 is larger than the 16-byte buffer. A terminator placed by the limit alone
  // would land outside it, so it must stay at byte 15 and leave SETUP NAME as it was.
  const ParamChange widen[] = {{PARAM_RESULT_NAME, PC_HI, 40}, {0, 0, 0}};
  ApplyParamChanges(widen);
  EXPECT_STREQ(next, "KEPT");
  EXPECT_EQ(name[15], 0);
}

TEST_F(ParamTableTest, AbsentIdsReadAsZeroAndChangeNothing) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  EXPECT_EQ(FindParam(9999), -1);
  EXPECT_EQ(GetParam(9999), 0u);
  EXPECT_EQ(SetParam(9999, 5), -1);
  EXPECT_LT(SetParamAccess(9999, ACC_EDIT), 0);
  EXPECT_EQ(GetParamType(9999), 0u);
  EXPECT_EQ(GetParamList(9999), nullptr);
  EXPECT_EQ(GetParamList(PARAM_PVF), nullptr);  // not an enumeration
  // Only an id of 0 ends the list; the unknown id 9999 is passed over and the GAIN record after it
  // still applies. The unknown field 77 carries 51, a valid gain, so a write to the value by
  // mistake would show.
  const ParamChange changes[] = {{9999, PC_VALUE, 1}, {PARAM_GAIN, PC_VALUE, 8},
                                 {PARAM_GAIN, 77, 51}, {0, 0, 0}};
  ApplyParamChanges(changes);
  EXPECT_EQ(GetParam(PARAM_GAIN), 8u);
  EXPECT_EQ(FindParam(PARAM_PVF), 29);  // the first PVF of the two wins
}

TEST_F(ParamTableTest, ChangeRecordsTouchOnlyTheirOwnField) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  const int zoom = FindParam(PARAM_ZOOM);
  // A copy, while the later reference sees the live entry, so the fields that no record names can
  // be compared with their old state.
  const ParamDef before = ParamTable[zoom];
  // Access takes the low two bits of the argument, format the low five.
  const ParamChange changes[] = {{PARAM_ZOOM, PC_FORMAT, 0xFFFFFFE4u},
                                 {PARAM_ZOOM, PC_ACCESS, 0xFFFFFFFEu},
                                 {PARAM_ZOOM, PC_LINK, 74},
                                 {PARAM_ZOOM, PC_HI, 9},
                                 {0, 0, 0}};
  // The arguments have their high bits set to show the masking: 0xFFFFFFE4 keeps 4 in its low five
  // bits and 0xFFFFFFFE keeps 2 in its low two. Without the masks they would spill into the type
  // and the other flags.
  ApplyParamChanges(changes);
  const ParamDef& after = ParamTable[zoom];
  EXPECT_EQ(ParamAccessOf(after), ACC_READONLY);
  EXPECT_EQ(ParamFormatOf(after), 4u);
  EXPECT_EQ(ParamTypeOf(after), PT_ENUM);
  EXPECT_EQ(after.flags & PF_NONE_ALLOWED, 0);
  EXPECT_EQ(after.link, 74u);
  EXPECT_EQ(after.hi, 9u);
  EXPECT_EQ(after.value, before.value);
  EXPECT_EQ(after.lo, before.lo);
  // Success returns the position in the table, so 0 is a valid result and callers must test for a
  // negative one.
  EXPECT_EQ(SetParamAccess(PARAM_ZOOM, 0xFFFFFFFDu), zoom);
  EXPECT_EQ(GetParamAccess(PARAM_ZOOM), ACC_BLANK);
  EXPECT_EQ(ParamFormatOf(ParamTable[zoom]), 4u);
  // A new list clamps the value into it at once.
  static const std::uint32_t kTwoZooms[] = {56, 55, 0};
  // The table keeps the pointer and not a copy, which is why the list is static: it has to live as
  // long as the table uses it. The zoom of 88 is not in the new list, so it becomes 56, the first
  // entry.
  SetParamList(PARAM_ZOOM, kTwoZooms);
  EXPECT_EQ(GetParamList(PARAM_ZOOM), kTwoZooms);
  EXPECT_EQ(GetParam(PARAM_ZOOM), 56u);
}

struct VelocityCase {
  const char* what;
  std::uint32_t unit;
  ParamId given;
  std::uint32_t value;
  std::uint32_t pvf, vop, v, vHalf;
};

// PVF and VOP are equal, V is three times PVF, and halves round up: 999 gives 2997, and 2997 / 2 =
// 1498.5 gives 1499. All are worked out from the given member and not in a chain: V 2000 gives PVF
// 667 but stays 2000, although 3 * 667 is 2001.
const VelocityCase kVelocityCases[] = {
    {"PVF 999", PV_UNIT_PVF, PARAM_PVF, 999, 999, 999, 2997, 1499},
    {"PVF 667", PV_UNIT_PVF, PARAM_PVF, 667, 667, 667, 2001, 1001},
    {"VOP 300", PV_UNIT_VOP, PARAM_VOP, 300, 300, 300, 900, 450},
    {"V 2000", PV_UNIT_V, PARAM_V, 2000, 667, 667, 2000, 1000},
    {"V 2999", PV_UNIT_V, PARAM_V, 2999, 1000, 1000, 2999, 1500},
    {"V/2 1000", PV_UNIT_V_HALF, PARAM_V_HALF, 1000, 667, 667, 2000, 1000},
    {"V/2 450", PV_UNIT_V_HALF, PARAM_V_HALF, 450, 300, 300, 900, 450},
};

TEST_F(ParamTableTest, VelocityIsDerivedFromTheMemberThePvUnitNames) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  for (const VelocityCase& c : kVelocityCases) {
    SetParam(PARAM_PV_UNIT, c.unit);
    SetParam(c.given, c.value);
    // Called without a rebuild on purpose of the V rows: a rebuild would turn that unit into V/2,
    // as the clamp cases show, and V could not be the given member.
    UpdateParamDependencies();
    EXPECT_EQ(GetParam(PARAM_PVF), c.pvf) << c.what;
    EXPECT_EQ(GetParam(PARAM_VOP), c.vop) << c.what;
    EXPECT_EQ(GetParam(PARAM_V), c.v) << c.what;
    EXPECT_EQ(GetParam(PARAM_V_HALF), c.vHalf) << c.what;
    EXPECT_EQ(GetParamAccess(c.given), ACC_EDIT) << c.what;
  }
}

TEST_F(ParamTableTest, OnlyTheVelocityRowOfThePvUnitAndCableIsShown) {
  // Replaces the fixture's code before the first rebuild, because the model set there has no
  // loaded cable.
  ParseDeviceType("00E2A");
  ASSERT_EQ(RebuildParamTable(0), 1);
  const ParamId all[] = {PARAM_PVF,        PARAM_VOP,        PARAM_V,        PARAM_V_HALF,
                         PARAM_LOADED_PVF, PARAM_LOADED_VOP, PARAM_LOADED_V, PARAM_LOADED_V_HALF};
  // Collects the editable rows and at the same time demands that each of the others is hidden, so
  // no row can pass in a third state.
  auto shown = [&] {
    std::vector<ParamId> ids;
    for (ParamId id : all) {
      if (GetParamAccess(id) == ACC_EDIT) ids.push_back(id);
      else EXPECT_EQ(GetParamAccess(id), ACC_HIDDEN);
    }
    return ids;
  };
  EXPECT_EQ(shown(), std::vector<ParamId>{PARAM_V_HALF});
  SetParam(PARAM_PV_UNIT, PV_UNIT_VOP);
  SetParam(PARAM_CABLE, CABLE_LOADED);
  RebuildParamTable(0);
  EXPECT_EQ(shown(), std::vector<ParamId>{PARAM_LOADED_VOP});
  // The loaded set is derived from its own VOP.
  EXPECT_EQ(GetParam(PARAM_LOADED_PVF), 67u);
  // 3 * 67 = 201 shows that V now follows VOP; the default of 200 came from V/2, 2 * 100.
  EXPECT_EQ(GetParam(PARAM_LOADED_V), 201u);
}

TEST_F(ParamTableTest, LoadedCableOffersOnlyLongRangesAndThe330usPulse) {
  ParseDeviceType("00E2A");
  ASSERT_EQ(RebuildParamTable(0), 1);
  EXPECT_EQ(GetParamAccess(PARAM_CABLE), ACC_EDIT);
  SetParam(PARAM_CABLE, CABLE_LOADED);
  RebuildParamTable(0);
  // The default range 29 and pulse 80 are not offered for the loaded cable, so each becomes the
  // first entry of its new list.
  EXPECT_EQ(GetParam(PARAM_RANGE), 39u);
  EXPECT_EQ(GetParam(PARAM_PULSE), 53u);
  EXPECT_EQ(ListOf(PARAM_RANGE), (std::vector<std::uint32_t>{39, 38, 37}));
  EXPECT_EQ(ListOf(PARAM_GAIN).size(), 16u);
  EXPECT_EQ(ListOf(PARAM_IMPED), std::vector<std::uint32_t>{120});
  EXPECT_EQ(GetParam(PARAM_IMPED), 120u);
}

// Values that arcing does not offer move to the first entry of the narrowed list: range 29 to 37,
// pulse 80 to 87, gain 51 to 45. The pulse list also depends on the range and loses entries from
// its front: 87 at 640 m, and 86 as well at 320 m.
TEST_F(ParamTableTest, ArcingNarrowsRangePulseAndGain) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  SetParam(PARAM_MODE, MODE_ARCING);
  SetParam(PARAM_GAIN, 51);
  RebuildParamTable(0);
  EXPECT_EQ(GetParam(PARAM_RANGE), 37u);
  EXPECT_EQ(ListOf(PARAM_PULSE),
            (std::vector<std::uint32_t>{87, 86, 52, 85, 84, 18, 83, 82, 17}));
  EXPECT_EQ(GetParam(PARAM_PULSE), 87u);
  EXPECT_EQ(GetParam(PARAM_GAIN), 45u);
  SetParam(PARAM_RANGE, RANGE_640_M);
  RebuildParamTable(0);
  EXPECT_EQ(ListOf(PARAM_PULSE), (std::vector<std::uint32_t>{86, 52, 85, 84, 18, 83, 82, 17}));
  SetParam(PARAM_RANGE, RANGE_320_M);
  RebuildParamTable(0);
  EXPECT_EQ(ListOf(PARAM_PULSE), (std::vector<std::uint32_t>{52, 85, 84, 18, 83, 82, 17}));
}

struct PulseCase {
  std::uint32_t range;
  std::uint32_t longestPulse;
  std::size_t count;
};

// The lists run from the longest pulse to the shortest and end with 80. Each range from 29 to 35
// adds one longer pulse in front, from 5 entries to 11, and range 38 offers no more than that.
const PulseCase kPulseCases[] = {
    {29, 83, 5}, {30, 18, 6}, {31, 84, 7}, {32, 85, 8},
    {33, 52, 9}, {34, 86, 10}, {35, 87, 11}, {38, 87, 11},
};

TEST_F(ParamTableTest, ShortRangesOfferOnlyShortPulsesUnlessInServiceMode) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  for (const PulseCase& c : kPulseCases) {
    SetParam(PARAM_RANGE, c.range);
    RebuildParamTable(0);
    std::vector<std::uint32_t> pulses = ListOf(PARAM_PULSE);
    ASSERT_EQ(pulses.size(), c.count) << "range " << c.range;
    EXPECT_EQ(pulses.front(), c.longestPulse) << "range " << c.range;
    EXPECT_EQ(pulses.back(), 80u) << "range " << c.range;
  }
  SetParam(PARAM_RANGE, 38);
  SetParam(PARAM_PULSE, 87);
  // Pulse 87 was valid at range 38. After the change to 29 it is off the list, and the rebuild
  // picks the first entry, 83.
  SetParam(PARAM_RANGE, 29);
  RebuildParamTable(0);
  EXPECT_EQ(GetParam(PARAM_PULSE), 83u);  // 6 us is not on offer at 16 m
  // Service mode lifts the limit by range, so range 29 now offers all 11 pulses.
  ServiceMode = true;
  RebuildParamTable(0);
  EXPECT_EQ(ListOf(PARAM_PULSE).size(), 11u);
}

struct DeviceTypeCase {
  const char* code;
  char model;
  char impedanceSet;
  bool hasSecondPair, hasLoadedCable, coaxModel;
  const char* deviceType;
  std::uint32_t cableAccess;
  std::vector<std::uint32_t> impedances;
};

// The fourth character picks the model and the fifth the impedance set, but only where the model
// knows that letter: X on model 1, C on model 2 and B on model C all give set A. A code that is
// too short or names an unknown model gives model 0, with the second pair, the loaded cable and
// the full impedance list.
const DeviceTypeCase kDeviceTypeCases[] = {
    {"00E1A", '1', 'A', true, false, false, "VELKARO1", ACC_HIDDEN, {116, 118, 119}},
    {"00E1B", '1', 'B', true, false, false, "VELKARO1", ACC_HIDDEN, {116, 117, 118, 119}},
    {"00E1X", '1', 'A', true, false, false, "VELKARO1", ACC_HIDDEN, {116, 118, 119}},
    {"00E2C", '2', 'A', true, true, false, "VELKARO2", ACC_EDIT, {116, 118, 119}},
    {"00E3C", '3', 'C', false, false, false, "VELKARO3", ACC_HIDDEN, {116, 113, 112, 115}},
    {"00ECB", 'C', 'A', false, false, true, "VELKAROC", ACC_HIDDEN, {112, 113, 114}},
    {"00E1", 0, 0, true, true, false, "VELKARO", ACC_EDIT,
     {115, 112, 113, 114, 116, 117, 118, 119, 120}},
    {"00E9A", 0, 0, true, true, false, "VELKARO", ACC_EDIT,
     {115, 112, 113, 114, 116, 117, 118, 119, 120}},
};

TEST_F(ParamTableTest, DeviceTypeCodeChoosesModelOptionsAndLists) {
  for (const DeviceTypeCase& c : kDeviceTypeCases) {
    // Each code needs a fresh state. With the stamp of the round before still in place, the
    // rebuild would keep that round's IMPED instead of starting from the definition.
    ResetInstrumentState();
    ParseDeviceType(c.code);
    EXPECT_EQ(DeviceVariant.model, c.model) << c.code;
    EXPECT_EQ(DeviceVariant.impedanceSet, c.impedanceSet) << c.code;
    EXPECT_EQ(DeviceVariant.hasSecondPair, c.hasSecondPair) << c.code;
    EXPECT_EQ(DeviceVariant.hasLoadedCable, c.hasLoadedCable) << c.code;
    EXPECT_EQ(DeviceVariant.coaxModel, c.coaxModel) << c.code;
    RebuildParamTable(0);
    EXPECT_STREQ(GetParamText(PARAM_DEVICE_TYPE), c.deviceType) << c.code;
    EXPECT_EQ(GetParamAccess(PARAM_CABLE), c.cableAccess) << c.code;
    EXPECT_EQ(ListOf(PARAM_IMPED), c.impedances) << c.code;
    // The definition's 0 first becomes the first entry of the full list (25 Ohm), which
    // stays when the model's list holds it too.
    const std::uint32_t expected =
        IdListIndexOf(GetParamList(PARAM_IMPED), 115) >= 0 ? 115 : c.impedances.front();
    // For example, 00E3C lists 115 in last place and keeps it, while 00E1A does not list it and
    // gets its first entry, 116.
    EXPECT_EQ(GetParam(PARAM_IMPED), expected) << c.code;
  }
}

// The cable is put right within the same rebuild, so the range stays at 29 and is not moved to the
// loaded cable's list, which starts at 39.
TEST_F(ParamTableTest, ModelWithoutLoadedCableForcesNonLoaded) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  SetParam(PARAM_CABLE, CABLE_LOADED);
  RebuildParamTable(0);
  EXPECT_EQ(GetParam(PARAM_CABLE), CABLE_NON_LOADED);
  EXPECT_EQ(GetParam(PARAM_RANGE), 29u);
}

// Before the first rebuild the references show the values that a rebuild with defaults
// gives, so that a module reading them early sees the instrument's defaults.
TEST_F(ParamTableTest, ValueReferencesBeforeTheFirstRebuildShowTheDefaults) {
  const ParamId ids[] = {PARAM_KEY_BEEP,  PARAM_POWER_OFF_TIME, PARAM_LIGHT_OFF_TIME,
                         PARAM_LOW_BATT_BEEP, PARAM_LANGUAGE, PARAM_MEASURING_MODE,
                         PARAM_START_TIME, PARAM_DURATION};
  // Must stay in the order of ids, since the loop compares them by index. The entries point at the
  // reference pointers themselves, so the double dereference reads whatever a reference shows at
  // that moment.
  std::uint32_t* const* references[] = {
      &ParamValues.keyBeep,  &ParamValues.powerOffTime,  &ParamValues.lightOffTime,
      &ParamValues.lowBattBeep, &ParamValues.language, &ParamValues.measuringMode,
      &ParamValues.startTime, &ParamValues.duration};
  std::uint32_t before[8];
  // The values are copied now, because the rebuild that follows sets the table they are compared
  // with.
  for (int i = 0; i < 8; ++i) before[i] = **references[i];
  ASSERT_EQ(RebuildParamTable(1), 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(before[i], GetParam(ids[i])) << "parameter " << ids[i];
  EXPECT_EQ(before[5], 3u);  // TDR, the first entry of a list the definition leaves at 0
}

TEST_F(ParamTableTest, LanguageReferenceFollowsTheParameter) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  SetParam(PARAM_LANGUAGE, 247);
  EXPECT_EQ(LanguageIndex(), 2);
  EXPECT_EQ(*ParamValues.language, 247u);
  // The reference is the address of the table's own value, so a SetParam shows through it without
  // any update call.
  EXPECT_EQ(ParamValues.keyBeep, &ParamTable[FindParam(PARAM_KEY_BEEP)].value);
}

TEST_F(ParamTableTest, ServiceModeNeedsTheConfiguredServiceCode) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  setenv("VELKARO_SERVICE_CODE", "4321", 1);
  SetParam(PARAM_SERVICE_FUNCTION, 1234);
  // The call returns 0 for a wrong code and for the right one; ServiceMode is the only sign of
  // success here.
  EXPECT_EQ(StartServiceFunction(0), 0u);
  EXPECT_FALSE(ServiceMode);
  SetParam(PARAM_SERVICE_FUNCTION, 4321);
  EXPECT_EQ(StartServiceFunction(0), 0u);
  EXPECT_TRUE(ServiceMode);
  // The environment belongs to the whole test process, so the code is taken out again for the
  // tests that follow.
  unsetenv("VELKARO_SERVICE_CODE");
}

TEST_F(ParamTableTest, SoftKeyActionsReturnTheirArgument) {
  ASSERT_EQ(RebuildParamTable(0), 1);
  int save = FindParam(PARAM_SAVE);
  ASSERT_NE(ParamActionAt(save), nullptr);
  // A soft key's lo field is the argument of its action, and the action hands it back as its
  // result.
  EXPECT_EQ(ParamActionAt(save)(ParamTable[save].lo), 0x1001u);
  EXPECT_EQ(ParamTable[FindParam(PARAM_STD)].lo, 0x4001u);
  EXPECT_NE(ParamTable[save].flags & PF_SOFTKEY, 0);
}

}  // namespace
