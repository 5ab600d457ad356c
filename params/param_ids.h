/*
 * Gives settings and their choices symbolic names on top of the text numbering, so that one number
 * both finds a record and selects the text shown for it. Definitions, page lists and rules use
 * these names to refer to the same record. Ids in the table have to be distinct and non-zero,
 * since lookup goes by id and a zero id ends the table. Renumbering the texts therefore changes
 * the keys as well.
 */
#pragma once

// The ids of the built-in parameters (string ids of their names) and the enumeration
// values the dependency rules look at.

#include "gfx/string_ids.h"
#include "params/param_record.h"

constexpr ParamId PARAM_RESULT_NAME = STR_RESULT_NAME;
constexpr ParamId PARAM_SETUP_NAME = STR_SETUP_NAME;
constexpr ParamId PARAM_OPERATOR_NAME = STR_OPERATORS_NAME;
// A PT_TIME of kind TK_CLOCK, whereas PARAM_TIME below is of kind TK_DATETIME.
constexpr ParamId PARAM_DATE_TIME = STR_DATE_TIME;
constexpr ParamId PARAM_TIME = STR_TIME;
constexpr ParamId PARAM_START_TIME = STR_START_TIME;
constexpr ParamId PARAM_DURATION = STR_DURATION;
constexpr ParamId PARAM_POWER_OFF_TIME = STR_POWER_OFF_TIME;
constexpr ParamId PARAM_LIGHT_OFF_TIME = STR_LIGHT_OFF_TIME;
constexpr ParamId PARAM_KEY_BEEP = STR_KEY_BEEP;
constexpr ParamId PARAM_SAVE_WARNING = STR_SAVE_WARNING;
constexpr ParamId PARAM_LOW_BATT_BEEP = STR_LOW_BATT_BEEP;
constexpr ParamId PARAM_LANGUAGE = STR_LANGUAGE;
constexpr ParamId PARAM_SERVICE_FUNCTION = STR_SERVICE_FUNCTION;
constexpr ParamId PARAM_START_SERVICE_FUNCTION = STR_START_SERVICE_FUNCTION;
constexpr ParamId PARAM_DEVICE_TYPE = STR_DEVICE_TYPE;
constexpr ParamId PARAM_SERIAL_NUMBER = STR_RESULT_SERIAL_NUMBER;
constexpr ParamId PARAM_SOFTWARE_VERSION = STR_RESULT_SOFTWARE_VERSION;
constexpr ParamId PARAM_SAVE = STR_SAVE;
constexpr ParamId PARAM_USER = STR_USER;
constexpr ParamId PARAM_STD = STR_STD;
constexpr ParamId PARAM_MEASURING_MODE = STR_MEASURING_MODE;
// Both blank entries are PT_PAGE records with blank access and no list; this one also carries
// PF_SOFTKEY, so it fills a soft key and not a row.
constexpr ParamId PARAM_BLANK_SOFT_KEY = STR_EMPTY_SOFT_KEY;
constexpr ParamId PARAM_BLANK_ROW = STR_EMPTY_ROW;
constexpr ParamId PARAM_MODE = STR_MODE;
constexpr ParamId PARAM_RANGE = STR_RANGE;
constexpr ParamId PARAM_PULSE = STR_PULSE;
constexpr ParamId PARAM_GAIN = STR_GAIN;
constexpr ParamId PARAM_PV_UNIT = STR_PV_UNIT;
// Velocity of a normal cable: PVF in thousandths of the speed of light, VOP the same
// fraction in tenths of a percent, V in tenths of m/us, V/2 half of V.
constexpr ParamId PARAM_PVF = STR_PVF;
// The defaults describe one velocity: PVF 667 is 0.667, VOP 667 is 66.7 %, V 2000 is 200.0 m/us
// and V/2 1000 is 100.0 m/us.
constexpr ParamId PARAM_VOP = STR_VOP;
constexpr ParamId PARAM_V = STR_V;
constexpr ParamId PARAM_V_HALF = STR_V_HALF;
constexpr ParamId PARAM_ZOOM = STR_ZOOM;
constexpr ParamId PARAM_CABLE = STR_CABLE;
// Velocity of a loaded cable, in the same units.
constexpr ParamId PARAM_LOADED_PVF = STR_PVF_LOADED;
// The loaded defaults agree in the same way: 0.067, 6.7 %, 20.0 m/us and 10.0 m/us.
constexpr ParamId PARAM_LOADED_VOP = STR_VOP_LOADED;
constexpr ParamId PARAM_LOADED_V = STR_V_LOADED;
constexpr ParamId PARAM_LOADED_V_HALF = STR_V_HALF_LOADED;
constexpr ParamId PARAM_SETUP_TYPE = STR_SETUP_TYPE;
constexpr ParamId PARAM_CABLE_TYPE = STR_CABLE_TYPE;
constexpr ParamId PARAM_SMOOTH = STR_SMOOTH;
constexpr ParamId PARAM_MAX = STR_MAX;
constexpr ParamId PARAM_DIAMETER = STR_DIAMETER;
constexpr ParamId PARAM_USE_NARV5 = STR_USE_NARV5;
constexpr ParamId PARAM_IMPED = STR_IMPED;
constexpr ParamId PARAM_ARCING_VOLTAGE = STR_ARCING_VOLTAGE;
constexpr ParamId PARAM_ARCING_MODE = STR_ARCING_MODE;

// Enumeration values (string ids).
constexpr std::uint32_t MEASURING_MODE_TDR = STR_TDR;
// Compared with the value of PARAM_CABLE, which holds one of these two string ids once its initial
// 0 has been clamped.
constexpr std::uint32_t CABLE_LOADED = STR_LOADED;
constexpr std::uint32_t CABLE_NON_LOADED = STR_NON_LOADED;
constexpr std::uint32_t MODE_ARCING = STR_ARCING;
// Each unit value equals the id of the parameter that holds the velocity in that unit; PV_UNIT_VOP
// and PARAM_VOP are both STR_VOP.
constexpr std::uint32_t PV_UNIT_PVF = STR_PVF;
constexpr std::uint32_t PV_UNIT_V = STR_V;
constexpr std::uint32_t PV_UNIT_V_HALF = STR_V_HALF;
constexpr std::uint32_t PV_UNIT_VOP = STR_VOP;
// These are string ids, not lengths, so comparing two of them with < says nothing reliable about
// which range is longer.
constexpr std::uint32_t RANGE_16_M = STR_RANGE_16_M;
constexpr std::uint32_t RANGE_32_M = STR_RANGE_32_M;
constexpr std::uint32_t RANGE_64_M = STR_RANGE_64_M;
constexpr std::uint32_t RANGE_160_M = STR_RANGE_160_M;
constexpr std::uint32_t RANGE_320_M = STR_RANGE_320_M;
constexpr std::uint32_t RANGE_640_M = STR_RANGE_640_M;
constexpr std::uint32_t RANGE_1600_M = STR_RANGE_1600_M;
constexpr std::uint32_t RANGE_3200_M = STR_RANGE_3200_M;
constexpr std::uint32_t RANGE_6400_M = STR_RANGE_6400_M;
constexpr std::uint32_t RANGE_16000_M = STR_RANGE_16000_M;
constexpr std::uint32_t RANGE_32000_M = STR_RANGE_32000_M;
