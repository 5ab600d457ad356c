/*
 * Re-derives the settings that hang on the instrument model, the cable, the mode, the range and
 * the velocity unit, in one fixed pass run by UpdateParamDependencies. Each step reads current
 * values with GetParam and writes values, access or lists back, so a later step sees what an
 * earlier one set. The cable therefore comes first: the impedances, the velocity on show and the
 * range, pulse and gain lists all depend on it.
 */
#include <cstring>

#include "params/param_definitions.h"
#include "params/param_ids.h"
#include "params/param_table.h"

// The rules that keep dependent parameters, visibility and enumeration lists in step with
// the instrument model and the current choices.

namespace {

bool updating = false;

void BuildDeviceTypeText() {
  char* text = GetParamText(PARAM_DEVICE_TYPE);
  if (text == nullptr) return;
  // The name fills bytes 0 to 6 and the model letter replaces its terminator at byte 7, so the
  // zeros written here are what end the string.
  std::memset(text, 0, PARAM_TEXT_BYTES);
  std::strcpy(text, "VELKARO");
  if (DeviceVariant.model != 0) text[7] = DeviceVariant.model;
}

IdList ImpedancesOfSet(char impedanceSet) {
  switch (impedanceSet) {
    case 'A':
      return ParamBuiltInLists[LIST_IMPEDANCES_SET_A];
    case 'B':
      return ParamBuiltInLists[LIST_IMPEDANCES_SET_B];
    case 'C':
      return ParamBuiltInLists[LIST_IMPEDANCES_SET_C];
    default:
      return ParamBuiltInLists[LIST_IMPEDANCES];
  }
}

void UpdateCableAndImpedances() {
  // A coax model ignores hasLoadedCable and impedanceSet. The cable is forced as well as hidden
  // because the later steps still read its value.
  if (DeviceVariant.coaxModel) {
    SetParam(PARAM_CABLE, CABLE_NON_LOADED);
    SetParamAccess(PARAM_CABLE, ACC_HIDDEN);
    SetParamList(PARAM_IMPED, ParamBuiltInLists[LIST_IMPEDANCES_COAX]);
    return;
  }
  if (DeviceVariant.hasLoadedCable) {
    SetParamAccess(PARAM_CABLE, ACC_EDIT);
  } else {
    SetParam(PARAM_CABLE, CABLE_NON_LOADED);
    SetParamAccess(PARAM_CABLE, ACC_HIDDEN);
  }
  if (GetParam(PARAM_CABLE) == CABLE_LOADED) {
    SetParamList(PARAM_IMPED, ParamBuiltInLists[LIST_IMPEDANCES_LOADED]);
  } else {
    SetParamList(PARAM_IMPED, ImpedancesOfSet(DeviceVariant.impedanceSet));
  }
}

// One velocity set: PVF, VOP, V and V/2 of a normal or a loaded cable.
struct VelocitySet {
  ParamId pvf;
  ParamId vop;
  ParamId v;
  ParamId vHalf;
};
constexpr VelocitySet kNormalSet = {PARAM_PVF, PARAM_VOP, PARAM_V, PARAM_V_HALF};
constexpr VelocitySet kLoadedSet = {PARAM_LOADED_PVF, PARAM_LOADED_VOP, PARAM_LOADED_V,
                                    PARAM_LOADED_V_HALF};

// Returns 0 for a unit that is none of the four; UpdateVelocities then stops before it touches
// access or values.
ParamId MemberForUnit(const VelocitySet& set, std::uint32_t unit) {
  switch (unit) {
    case PV_UNIT_PVF:
      return set.pvf;
    case PV_UNIT_VOP:
      return set.vop;
    case PV_UNIT_V:
      return set.v;
    case PV_UNIT_V_HALF:
      return set.vHalf;
    default:
      return 0;
  }
}

// Rounded by adding one half and truncating.
std::uint32_t Rounded(float value) { return static_cast<std::uint32_t>(value + 0.5f); }
// The factors 1/3 and 2/3 are carried at extended precision.
std::uint32_t RoundedExtended(long double value) {
  return static_cast<std::uint32_t>(value + 0.5L);
}

// The member named by the unit is the source and the other three are overwritten, so a change of
// unit can shift values by rounding. With V as the unit, 2000 gives PVF 667, VOP 667 and V/2 1000;
// changing to PVF then turns 667 into V 2001 and V/2 1001.
void DeriveVelocities(const VelocitySet& set, std::uint32_t unit) {
  std::uint32_t p = GetParam(set.pvf);
  std::uint32_t o = GetParam(set.vop);
  std::uint32_t v = GetParam(set.v);
  std::uint32_t h = GetParam(set.vHalf);
  switch (unit) {
    case PV_UNIT_PVF:
      o = p;
      v = Rounded(static_cast<float>(p) * 3.0f);
      h = Rounded(static_cast<float>(p) * 1.5f);
      break;
    case PV_UNIT_V:
      p = RoundedExtended(static_cast<long double>(v) * (1.0L / 3.0L));
      h = Rounded(static_cast<float>(v) * 0.5f);
      o = p;
      break;
    case PV_UNIT_V_HALF:
      p = RoundedExtended(static_cast<long double>(h) * (2.0L / 3.0L));
      v = Rounded(static_cast<float>(h) * 2.0f);
      o = p;
      break;
    case PV_UNIT_VOP:
      p = o;
      v = Rounded(static_cast<float>(p) * 3.0f);
      h = Rounded(static_cast<float>(p) * 1.5f);
      break;
    default:
      return;
  }
  SetParam(set.pvf, p);
  SetParam(set.vop, o);
  SetParam(set.v, v);
  SetParam(set.vHalf, h);
}

void UpdateVelocities() {
  std::uint32_t unit = GetParam(PARAM_PV_UNIT);
  const VelocitySet& active = GetParam(PARAM_CABLE) == CABLE_LOADED ? kLoadedSet : kNormalSet;
  ParamId shown = MemberForUnit(active, unit);
  if (shown == 0) return;
  const ParamId all[] = {kNormalSet.pvf, kNormalSet.vop, kNormalSet.v, kNormalSet.vHalf,
                         kLoadedSet.pvf, kLoadedSet.vop, kLoadedSet.v, kLoadedSet.vHalf};
  // Eight changes and a ninth left all zero, which ends the batch as in SetList.
  ParamChange changes[9] = {};
  for (int i = 0; i < 8; ++i) {
    changes[i] = ParamChange{all[i], PC_ACCESS, all[i] == shown ? ACC_EDIT : ACC_HIDDEN};
  }
  ApplyParamChanges(changes);
  // Both sets follow the same unit although one member of one set is visible, so the hidden
  // cable's figures already agree when it is chosen.
  DeriveVelocities(kNormalSet, unit);
  DeriveVelocities(kLoadedSet, unit);
}

void SetList(ParamId id, ParamListReference list) {
  const ParamChange changes[] = {{id, PC_LO, list}, {0, 0, 0}};
  ApplyParamChanges(changes);
}

ParamListReference ArcingPulsesForRange(std::uint32_t range) {
  if (range >= RANGE_16_M && range <= RANGE_320_M) return LIST_PULSES_ARCING_UP_TO_1_US;
  if (range == RANGE_640_M) return LIST_PULSES_ARCING_UP_TO_3_US;
  return LIST_PULSES_ARCING;
}

ParamListReference PulsesForRange(std::uint32_t range) {
  switch (range) {
    case RANGE_16_M:
      return LIST_PULSES_UP_TO_60_NS;
    case RANGE_32_M:
      return LIST_PULSES_UP_TO_100_NS;
    case RANGE_64_M:
      return LIST_PULSES_UP_TO_300_NS;
    case RANGE_160_M:
      return LIST_PULSES_UP_TO_600_NS;
    case RANGE_320_M:
      return LIST_PULSES_UP_TO_1_US;
    case RANGE_640_M:
      return LIST_PULSES_UP_TO_3_US;
    default:  // 1600 m and longer
      return LIST_PULSES_NORMAL;
  }
}

void UpdateRangePulseAndGain() {
  // The loaded cable is tested first, so arcing mode has no effect on these lists while it is
  // chosen.
  if (GetParam(PARAM_CABLE) == CABLE_LOADED) {
    SetList(PARAM_RANGE, LIST_RANGES_LOADED);
    SetList(PARAM_PULSE, LIST_PULSES_LOADED);
    SetList(PARAM_GAIN, LIST_GAINS);
    return;
  }
  if (GetParam(PARAM_MODE) == MODE_ARCING) {
    SetList(PARAM_RANGE, LIST_RANGES_ARCING);
    SetList(PARAM_PULSE, LIST_PULSES_ARCING);
    SetList(PARAM_GAIN, LIST_GAINS_ARCING);
    // The range is read after its list is set, and this narrower list replaces the full arcing
    // one. At 640 m the pulses end at 3 us.
    SetList(PARAM_PULSE, ArcingPulsesForRange(GetParam(PARAM_RANGE)));
    return;
  }
  SetList(PARAM_RANGE, LIST_RANGES_NORMAL);
  SetList(PARAM_PULSE, LIST_PULSES_NORMAL);
  SetList(PARAM_GAIN, LIST_GAINS);
  // In service mode every pulse stays on offer whatever the range.
  if (!ServiceMode) SetList(PARAM_PULSE, PulsesForRange(GetParam(PARAM_RANGE)));
}

}  // namespace

void UpdateParamDependencies() {
  // SetParamList comes back here; the outer call does the work.
  if (updating) return;
  // Nothing may return between here and the reset below: a flag left set would make each later
  // call do nothing.
  updating = true;
  BuildDeviceTypeText();
  UpdateCableAndImpedances();
  UpdateVelocities();
  UpdateRangePulseAndGain();
  updating = false;
}
