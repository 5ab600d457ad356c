/*
 * Tracks which item the arrow keys act on and steps it within its limits. StepSelectedParam asks
 * SelectionRangeOf for position and limits, works out the next position and writes it to
 * FoundIndex or to the parameter table. Lists and numbers run in opposite directions, which the
 * two CanStep functions settle.
 */
#include "measure_model/selected_param.h"

#include <algorithm>

#include "measure_model/measuring_defaults.h"
#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "platform/device.h"

std::int32_t SelectedParam = SELECTED_NONE;

namespace {

// A held arrow steps a number by ten: the key's own step and nine more.
constexpr std::int32_t HELD_EXTRA_STEPS = 9;

bool IsUpKey(std::uint32_t key) { return key == KEY_UP || key == KEY_UP_LONG; }
bool IsDownKey(std::uint32_t key) { return key == KEY_DOWN || key == KEY_DOWN_LONG; }
bool IsHeldKey(std::uint32_t key) { return key == KEY_UP_LONG || key == KEY_DOWN_LONG; }

}  // namespace

SelectionRange SelectionRangeOf(std::int32_t item) {
  // Two found points give the range 0 to 1; with none, both limits are 0 and max keeps the upper
  // one from becoming -1.
  if (item == SELECTED_FOUND_COUNTER) return {FoundIndex, 0, std::max(FoundCount - 1, 0), false};
  const ParamId id = static_cast<ParamId>(item);
  const int index = FindParam(id);
  // For no selection or an id missing from the table all limits are equal, so neither key can
  // step.
  if (item <= SELECTED_FOUND_COUNTER || index < 0) return {0, 0, 0, false};
  if (GetParamType(id) == PT_ENUM) {
    const IdList list = GetParamList(id);
    const int length = IdListLength(list);
    // A negative index counts as position 0, so stepping down from there goes to the second entry.
    const int position = std::max(IdListIndexOf(list, GetParam(id)), 0);
    return {position, 0, std::max(length - 1, 0), true};
  }
  const ParamDef& def = ParamTable[index];
  // The cast keeps the low 16 bits and extends their sign: 0xFFFF becomes -1, where a plain
  // conversion could give 65535.
  if (ParamTypeOf(def) == PT_FIXED) {
    // Fixed-point numbers are signed 16-bit values.
    const auto fixed = [](std::uint32_t v) { return static_cast<std::int32_t>(static_cast<std::int16_t>(v)); };
    return {fixed(def.value), fixed(def.lo), fixed(def.hi), false};
  }
  return {static_cast<std::int32_t>(def.value), static_cast<std::int32_t>(def.lo),
          static_cast<std::int32_t>(def.hi), false};
}

// Up moves a list towards its first entry (the larger range, pulse or gain).
bool SelectionCanStepUp(const SelectionRange& range) {
  return range.isList ? range.current > range.lowest : range.current < range.highest;
}
bool SelectionCanStepDown(const SelectionRange& range) {
  return range.isList ? range.current < range.highest : range.current > range.lowest;
}

void ChooseSelectedParam(std::int32_t p) {
  if (p == SelectedParam) p = SELECTED_NONE;
  SelectedParam = p;
  // Runs after the toggle, so while found points exist, choosing the counter again leaves it
  // selected.
  if (SelectedParam == SELECTED_NONE && FoundCount > 0) SelectedParam = SELECTED_FOUND_COUNTER;
}

int StepSelectedParam(std::uint32_t key) {
  if (SelectedParam == SELECTED_NONE) return 0;
  const bool up = IsUpKey(key);
  if (!up && !IsDownKey(key)) return 0;
  const SelectionRange range = SelectionRangeOf(SelectedParam);
  if (up ? !SelectionCanStepUp(range) : !SelectionCanStepDown(range)) return 0;
  std::int32_t next = range.current;
  if (range.isList) {
    next += up ? -1 : 1;
  } else {
    const std::int32_t extra = IsHeldKey(key) ? HELD_EXTRA_STEPS : 0;
    // Clamped, so a held key near the end still reaches the limit: 95 with a highest value of 99
    // goes to 99, not 105.
    next = up ? std::min(next + 1 + extra, range.highest) : std::max(next - 1 - extra, range.lowest);
  }
  if (SelectedParam == SELECTED_FOUND_COUNTER) {
    FoundIndex = next;
    return 1;
  }
  const ParamId id = static_cast<ParamId>(SelectedParam);
  // The new value must be stored before ApplyRangeDefaults, which for RANGE applies the defaults
  // of the range now set.
  SetParam(id, range.isList ? IdListAt(GetParamList(id), next) : static_cast<std::uint32_t>(next));
  ApplyRangeDefaults(SelectedParam);
  return 1;
}

void ResetSelectedParam() { SelectedParam = SELECTED_NONE; }
