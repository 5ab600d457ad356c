/*
 * Sorts the MODE string ids into classes through one switch, which the class predicates reuse, so
 * a new mode needs its class decided in one place. Nothing is cached: the predicates judge the id
 * they are handed, and CurrentMode reads the parameter again at each call.
 */
#include "measure_model/measuring_modes.h"

#include "params/param_ids.h"
#include "params/param_table.h"

ModeClass ClassOfMode(std::uint32_t mode) {
  switch (mode) {
    case MODE_L1_CONTINUOUS:
    case MODE_L2_CONTINUOUS:
    case MODE_CONTINUOUS:
    case MODE_XTALK:
    case MODE_L1_MINUS_L2:
      return ModeClass::Continuous;
    case MODE_L1_SINGLE:
    case MODE_L2_SINGLE:
    case MODE_SINGLE:
      return ModeClass::Single;
    case MODE_L1_LONG_TIME:
    case MODE_L2_LONG_TIME:
    case MODE_LONG_TIME:
      return ModeClass::LongTime;
    case MODE_L1_AUTO:
    case MODE_XTALK_AUTO:
    case MODE_AUTO:
      return ModeClass::Auto;
    case MODE_L1_AND_L2:
      return ModeClass::TwoLine;
    case MODE_L1_AND_MEMORY:
    case MODE_CABLE_AND_MEMORY:
      return ModeClass::MemoryOverlay;
    case MODE_L1_MINUS_MEMORY:
    case MODE_CABLE_MINUS_MEMORY:
      return ModeClass::MemoryDifference;
    case MODE_ARCING:
      return ModeClass::Arcing;
    // An unlisted id, such as 0, lands here, and the three class predicates then answer false for
    // it.
    default:
      return ModeClass::Unknown;
  }
}

bool IsLongTimeMode(std::uint32_t mode) { return ClassOfMode(mode) == ModeClass::LongTime; }
bool IsMemoryDifferenceMode(std::uint32_t mode) {
  return ClassOfMode(mode) == ModeClass::MemoryDifference;
}
bool IsMemoryOverlayMode(std::uint32_t mode) {
  return ClassOfMode(mode) == ModeClass::MemoryOverlay;
}
// Compares ids because the classes do not tell the lines apart: 61 (L1) and 62 (L2) are both
// Single.
bool IsSecondPairMode(std::uint32_t mode) {
  return mode == MODE_L2_CONTINUOUS || mode == MODE_L2_SINGLE || mode == MODE_L2_LONG_TIME;
}

std::uint32_t CurrentMode() { return GetParam(PARAM_MODE); }
