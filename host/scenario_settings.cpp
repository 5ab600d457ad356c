/*
 * Turns a scenario's plain numbers and mode name into the instrument's parameter values and sets
 * those its lists offer. ApplyScenarioSettings looks each number up in a table, checks the result
 * against the parameter's list, and either sets it or adds its name to skipped; mode and range go
 * first, and the table is rebuilt before the pulse is checked. ScenarioMenuKeys sets nothing: it
 * walks the model's main menu and spells out the key presses that lead to the mode.
 */
#include "host/scenario_settings.h"

#include <cmath>

#include "measure_model/measuring_modes.h"
#include "menus/menu.h"
#include "menus/menu_tables.h"
#include "params/device_variant.h"
#include "measure_model/velocity.h"
#include "params/param_ids.h"
#include "params/param_table.h"

namespace {

struct Mapping {
  int number;
  std::uint32_t value;
};

const Mapping RANGES[] = {{16, STR_RANGE_16_M},       {32, STR_RANGE_32_M},     {64, STR_RANGE_64_M},
                          {160, STR_RANGE_160_M},     {320, STR_RANGE_320_M},   {640, STR_RANGE_640_M},
                          {1600, STR_RANGE_1600_M},   {3200, STR_RANGE_3200_M}, {6400, STR_RANGE_6400_M},
                          {16000, STR_RANGE_16000_M}, {32000, STR_RANGE_32000_M}};
const Mapping PULSES[] = {{3, STR_PULSE_3_NS},     {6, STR_PULSE_6_NS},     {10, STR_PULSE_10_NS},
                          {30, STR_PULSE_30_NS},   {60, STR_PULSE_60_NS},   {100, STR_PULSE_100_NS},
                          {300, STR_PULSE_300_NS}, {600, STR_PULSE_600_NS}, {1000, STR_PULSE_1_US},
                          {3000, STR_PULSE_3_US},  {6000, STR_PULSE_6_US}};
const Mapping GAINS[] = {{0, STR_GAIN_0_DB},   {6, STR_GAIN_6_DB},   {12, STR_GAIN_12_DB}, {18, STR_GAIN_18_DB},
                         {24, STR_GAIN_24_DB}, {30, STR_GAIN_30_DB}, {36, STR_GAIN_36_DB}, {42, STR_GAIN_42_DB},
                         {48, STR_GAIN_48_DB}, {54, STR_GAIN_54_DB}, {60, STR_GAIN_60_DB}, {66, STR_GAIN_66_DB},
                         {72, STR_GAIN_72_DB}, {78, STR_GAIN_78_DB}, {84, STR_GAIN_84_DB}, {90, STR_GAIN_90_DB}};

// Exact matches only. 0 stands for no match, and Offered turns it down: a pulse of 20 ns is in no
// row, so it is named as skipped and not rounded to a neighbour.
std::uint32_t Lookup(const Mapping* table, int count, int number) {
  for (int i = 0; i < count; ++i) {
    if (table[i].number == number) return table[i].value;
  }
  return 0;
}

bool Offered(ParamId id, std::uint32_t value) {
  const IdList list = GetParamList(id);
  return value != 0 && list != nullptr && IdListIndexOf(list, value) >= 0;
}

// The mode's values, the two-pair model's first and the single-pair model's after it.
struct NamedMode {
  const char* name;
  // 0 marks a mode without a second value, so code that goes through both has to pass over it.
  std::uint32_t values[2];
};
const NamedMode MODES[] = {{"L1", {MODE_L1_CONTINUOUS, MODE_CONTINUOUS}}, {"L2", {MODE_L2_CONTINUOUS, 0}},
                           {"L1&L2", {MODE_L1_AND_L2, 0}},               {"L1-L2", {MODE_L1_MINUS_L2, 0}},
                           {"XTALK", {MODE_XTALK, 0}},                   {"ARCING", {MODE_ARCING, 0}}};

const NamedMode* ModeNamed(const std::string& mode) {
  for (const NamedMode& m : MODES) {
    if (mode == m.name) return &m;
  }
  return nullptr;
}

std::uint32_t ModeOffered(const std::string& mode) {
  if (const NamedMode* m = ModeNamed(mode)) {
    for (std::uint32_t value : m->values) {
      if (Offered(PARAM_MODE, value)) return value;
    }
  }
  return 0;
}

// V/2 in m/us in the unit in use.
float InUnitInUse(double halfVelocity) {
  // For a V/2 of 100 m/us, V gives 200, PVF 0.667 (a share of 300 m/us), VOP 66.7 (the same in
  // percent), and any other unit 100.
  switch (GetParam(PARAM_PV_UNIT)) {
    case PV_UNIT_V:
      return static_cast<float>(2.0 * halfVelocity);
    case PV_UNIT_PVF:
      return static_cast<float>(2.0 * halfVelocity / 300.0);
    case PV_UNIT_VOP:
      return static_cast<float>(2.0 * halfVelocity / 3.0);
    default:
      return static_cast<float>(halfVelocity);
  }
}

}  // namespace

int ApplyScenarioSettings(const ScenarioSettings& settings, std::string& skipped) {
  int given = 0;
  skipped.clear();
  // A setting that was not asked for is neither counted nor named as skipped.
  const auto give = [&](const char* what, ParamId id, std::uint32_t value, bool asked) {
    if (!asked) return;
    if (Offered(id, value)) {
      SetParam(id, value);
      ++given;
    } else {
      skipped += skipped.empty() ? what : std::string(", ") + what;
    }
  };
  if (!settings.mode.empty()) {
    const std::uint32_t mode = ModeOffered(settings.mode);
    give("mode", PARAM_MODE, mode, true);
  }
  // The range first: the pulses offered follow it.
  give("range", PARAM_RANGE, Lookup(RANGES, std::size(RANGES), settings.rangeMetres), settings.rangeMetres > 0);
  RebuildParamTable(0);
  give("pulse", PARAM_PULSE, Lookup(PULSES, std::size(PULSES), settings.pulseNanoseconds),
       settings.pulseNanoseconds > 0);
  // 0 dB is a real gain, so only a negative number means not asked, unlike range and pulse, where
  // 0 means it too.
  give("gain", PARAM_GAIN, Lookup(GAINS, std::size(GAINS), settings.gainDb), settings.gainDb >= 0);
  RebuildParamTable(0);
  if (settings.halfVelocity > 0.0) {
    const float v = InUnitInUse(settings.halfVelocity);
    // The limits are tested on the converted value, the one that is stored. A velocity outside
    // them is skipped, not pulled to the nearest limit.
    if (v >= VelocityMin() && v <= VelocityMax()) {
      StoreVelocity(v);
      ++given;
    } else {
      skipped += skipped.empty() ? "velocity" : ", velocity";
    }
  }
  return given;
}

std::string ScenarioMenuKeys(const ScenarioSettings& settings) {
  if (settings.mode == "ARCING") return "f4 f2 enter";
  const NamedMode* mode = ModeNamed(settings.mode);
  const MenuScreen& menu = DeviceVariant.coaxModel       ? MainMenuCoaxial
                           : DeviceVariant.hasSecondPair ? MainMenuTwoPair
                                                         : MainMenuSinglePair;
  std::string keys;
  // An item matches when its text id equals either of the mode's values. Each item passed adds one
  // "down", so a mode in the third item gives "down down enter". Without a match the collected
  // steps are dropped.
  for (int i = 0; mode != nullptr && i < MenuItemCount(menu); ++i) {
    const auto text = static_cast<std::uint32_t>(menu.items[i].textId);
    if (text != 0 && (text == mode->values[0] || text == mode->values[1])) return keys + "enter";
    keys += "down ";
  }
  return "enter";
}
