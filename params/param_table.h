#pragma once

// The table of all settings. Every setting is one ParamDef record found by its ParamId, the
// string id of its name; enumerated values are string ids too. The run-time ParamTable is
// rebuilt from the built-in definitions (params/param_definitions.cpp) by
// RebuildParamTable, which keeps the current values when the build stamp in non-volatile
// memory matches and loads the defaults otherwise.

#include <cstdint>

#include "params/build_stamp.h"
#include "params/device_variant.h"
#include "params/id_list.h"
#include "params/param_actions.h"
#include "params/param_record.h"

// The run-time table, in definition order, ended by a record whose id is 0.
constexpr int PARAM_TABLE_CAPACITY = 64;
extern ParamDef ParamTable[PARAM_TABLE_CAPACITY];

// --- Accessors ------------------------------------------------------------------------------
int FindParam(ParamId id);  // index, or -1
std::uint32_t GetParam(ParamId id);  // 0 when absent
int SetParam(ParamId id, std::uint32_t value);  // index or -1; no clamping, no dependencies
std::uint32_t GetParamAccess(ParamId id);
int SetParamAccess(ParamId id, std::uint32_t access);
std::uint32_t GetParamType(ParamId id);
IdList GetParamList(ParamId id);  // nullptr when absent or not PT_ENUM
void SetParamList(ParamId id, IdList list);
void ClampParam(int index);
void ClampParamById(ParamId id);
void ApplyParamChanges(const ParamChange* changes);
int RebuildParamTable(int forceDefaults);
void UpdateParamDependencies();

// The text buffer of a PT_TEXT parameter (nullptr when absent or not a text) and its
// capacity in bytes.
char* GetParamText(ParamId id);
char* ParamTextAt(int index);
int ParamTextCapacity(int index);
// The word buffer of a PT_ARRAY or PT_WORDS parameter (nullptr otherwise).
std::uint16_t* ParamWordsAt(int index);
int ParamWordsCapacity(int index);
// The handler of a PT_ACTION, the nested list of a PT_PAGE, the list of a PT_ENUM and
// the tag list of a PT_PAGE (nullptr when there is none).
ParamAction ParamActionAt(int index);
IdList ParamPageListAt(int index);
IdList ParamEnumListAt(int index);
IdList ParamTagListAt(int index);

// Direct references to values that other modules read often; refreshed by every rebuild.
// Before the first rebuild they refer to fixed values holding the defaults.
struct ParamValueReferences {
  std::uint32_t* keyBeep;
  std::uint32_t* powerOffTime;
  std::uint32_t* lightOffTime;
  std::uint32_t* lowBattBeep;
  std::uint32_t* language;
  std::uint32_t* measuringMode;
  std::uint32_t* startTime;
  std::uint32_t* duration;
};
extern ParamValueReferences ParamValues;

// Checks that an array parameter can hold the parameter set that its linked page names;
// registered by the parameter-set module. Without one every array is taken to fit.
using ParamArrayFitTest = bool (*)(int arrayIndex, int pageIndex);
void SetParamArrayFitTest(ParamArrayFitTest test);

std::uint32_t LoadFactoryDefaults();

// Empties the table and brings the variant, the service mode and the references back to
// host start.
void ResetParamTable();
