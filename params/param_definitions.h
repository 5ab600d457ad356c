#pragma once

// The built-in parameter definitions and the constant lists, buffers and handlers their
// records refer to by number.

#include "params/param_record.h"

constexpr int PARAM_DEFINITION_COUNT = 48;
// PARAM_DEFINITION_COUNT records and the end record.
extern const ParamDef ParamDefinitions[PARAM_DEFINITION_COUNT + 1];

// Lists referred to by the definitions and the dependency rules. Reference 0 is no list.
enum ParamListReference : std::uint32_t {
  LIST_NONE = 0,
  LIST_OFF_TIMES,
  LIST_LANGUAGES,
  LIST_MEASURING_MODES,
  LIST_MODES,
  LIST_RANGES,
  LIST_PULSES,
  LIST_GAINS,
  LIST_PV_UNITS,
  LIST_ZOOMS,
  LIST_CABLES,
  LIST_SETUP_TYPES,
  LIST_SMOOTHING,
  LIST_IMPEDANCES,
  LIST_ARCING_VOLTAGES,
  LIST_ARCING_MODES,
  LIST_IMPEDANCES_COAX,
  LIST_IMPEDANCES_LOADED,
  LIST_IMPEDANCES_SET_A,
  LIST_IMPEDANCES_SET_B,
  LIST_IMPEDANCES_SET_C,
  LIST_RANGES_LOADED,
  LIST_PULSES_LOADED,
  LIST_RANGES_ARCING,
  LIST_PULSES_ARCING,
  LIST_PULSES_ARCING_UP_TO_3_US,
  LIST_PULSES_ARCING_UP_TO_1_US,
  LIST_GAINS_ARCING,
  LIST_RANGES_NORMAL,
  LIST_PULSES_NORMAL,
  LIST_PULSES_UP_TO_3_US,
  LIST_PULSES_UP_TO_1_US,
  LIST_PULSES_UP_TO_600_NS,
  LIST_PULSES_UP_TO_300_NS,
  LIST_PULSES_UP_TO_100_NS,
  LIST_PULSES_UP_TO_60_NS,
  LIST_BUILT_IN_COUNT
};
extern const IdList ParamBuiltInLists[LIST_BUILT_IN_COUNT];

// Text buffers of the PT_TEXT parameters. Reference 0 is no buffer.
enum ParamTextReference : std::uint32_t {
  TEXT_NONE = 0,
  TEXT_RESULT_NAME,
  TEXT_SETUP_NAME,
  TEXT_OPERATOR_NAME,
  TEXT_DEVICE_TYPE,
  TEXT_SERIAL_NUMBER,
  TEXT_SOFTWARE_VERSION,
  TEXT_CABLE_TYPE,
  TEXT_BUFFER_COUNT
};
constexpr int PARAM_TEXT_BYTES = 16;
extern char ParamTextBuffers[TEXT_BUFFER_COUNT][PARAM_TEXT_BYTES];

// Handlers of the PT_ACTION parameters. Reference 0 is no handler.
enum ParamActionReference : std::uint32_t {
  ACTION_NONE = 0,
  ACTION_START_SERVICE_FUNCTION,
  ACTION_RETURN_ARGUMENT,
  ACTION_COUNT
};
extern const ParamAction ParamActions[ACTION_COUNT];
