#pragma once

// The ids of the built-in parameters (string ids of their names) and the enumeration
// values the dependency rules look at.

#include "params/param_table.h"

constexpr ParamId PARAM_RESULT_NAME = 258;
constexpr ParamId PARAM_SETUP_NAME = 259;
constexpr ParamId PARAM_OPERATOR_NAME = 233;
constexpr ParamId PARAM_DATE_TIME = 231;
constexpr ParamId PARAM_TIME = 250;
constexpr ParamId PARAM_START_TIME = 287;
constexpr ParamId PARAM_DURATION = 288;
constexpr ParamId PARAM_POWER_OFF_TIME = 236;
constexpr ParamId PARAM_LIGHT_OFF_TIME = 237;
constexpr ParamId PARAM_KEY_BEEP = 234;
constexpr ParamId PARAM_SAVE_WARNING = 235;
constexpr ParamId PARAM_LOW_BATT_BEEP = 242;
constexpr ParamId PARAM_LANGUAGE = 244;
constexpr ParamId PARAM_SERVICE_FUNCTION = 340;
constexpr ParamId PARAM_START_SERVICE_FUNCTION = 341;
constexpr ParamId PARAM_DEVICE_TYPE = 328;
constexpr ParamId PARAM_SERIAL_NUMBER = 325;
constexpr ParamId PARAM_SOFTWARE_VERSION = 326;
constexpr ParamId PARAM_SAVE = 281;
constexpr ParamId PARAM_USER = 282;
constexpr ParamId PARAM_STD = 283;
constexpr ParamId PARAM_MEASURING_MODE = 2;
constexpr ParamId PARAM_BLANK_SOFT_KEY = 5;
constexpr ParamId PARAM_BLANK_ROW = 6;
constexpr ParamId PARAM_MODE = 9;
constexpr ParamId PARAM_RANGE = 15;
constexpr ParamId PARAM_PULSE = 16;
constexpr ParamId PARAM_GAIN = 19;
constexpr ParamId PARAM_PV_UNIT = 26;
// Velocity of a normal cable: PVF in thousandths of the speed of light, VOP the same
// fraction in tenths of a percent, V in tenths of m/us, V/2 half of V.
constexpr ParamId PARAM_PVF = 23;
constexpr ParamId PARAM_VOP = 69;
constexpr ParamId PARAM_V = 24;
constexpr ParamId PARAM_V_HALF = 25;
constexpr ParamId PARAM_ZOOM = 28;
constexpr ParamId PARAM_CABLE = 66;
// Velocity of a loaded cable, in the same units.
constexpr ParamId PARAM_LOADED_PVF = 71;
constexpr ParamId PARAM_LOADED_VOP = 70;
constexpr ParamId PARAM_LOADED_V = 72;
constexpr ParamId PARAM_LOADED_V_HALF = 73;
constexpr ParamId PARAM_SETUP_TYPE = 75;
constexpr ParamId PARAM_CABLE_TYPE = 79;
constexpr ParamId PARAM_SMOOTH = 89;
constexpr ParamId PARAM_MAX = 65;
constexpr ParamId PARAM_DIAMETER = 100;
constexpr ParamId PARAM_USE_NARV5 = 103;
constexpr ParamId PARAM_IMPED = 111;
constexpr ParamId PARAM_ARCING_VOLTAGE = 121;
constexpr ParamId PARAM_ARCING_MODE = 126;

// Enumeration values (string ids).
constexpr std::uint32_t CABLE_LOADED = 67;
constexpr std::uint32_t CABLE_NON_LOADED = 68;
constexpr std::uint32_t MODE_ARCING = 110;
constexpr std::uint32_t PV_UNIT_PVF = 23;
constexpr std::uint32_t PV_UNIT_V = 24;
constexpr std::uint32_t PV_UNIT_V_HALF = 25;
constexpr std::uint32_t PV_UNIT_VOP = 69;
constexpr std::uint32_t RANGE_16_M = 29;
constexpr std::uint32_t RANGE_32_M = 30;
constexpr std::uint32_t RANGE_64_M = 31;
constexpr std::uint32_t RANGE_160_M = 32;
constexpr std::uint32_t RANGE_320_M = 33;
constexpr std::uint32_t RANGE_640_M = 34;
constexpr std::uint32_t RANGE_1600_M = 35;
constexpr std::uint32_t RANGE_32000_M = 39;
