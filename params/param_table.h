#pragma once

// The table of all settings. Every setting is one ParamDef record found by its ParamId, the
// string id of its name; enumerated values are string ids too. The run-time ParamTable is
// rebuilt from the built-in definitions (params/param_definitions.cpp) by
// RebuildParamTable, which keeps the current values when the build stamp in non-volatile
// memory matches and loads the defaults otherwise.

#include <cstdint>

using ParamId = std::uint32_t;

// A zero-terminated list of u32 ids (parameter ids, string ids or tags).
using IdList = const std::uint32_t*;

// Handler of a PT_ACTION parameter: called with the record's lo, returns the page result
// bits (a non-zero low byte closes the page that called it).
using ParamAction = std::uint32_t (*)(std::uint32_t argument);

// One setting. Fields, order and widths are those of the instrument's record; the fields
// that refer to a buffer, a list or a handler hold a reference number (see
// params/param_definitions.h), since a 32-bit field cannot hold an address here.
struct ParamDef {
  std::uint32_t id;      // 0 ends the table
  std::uint32_t helpId;  // string id of the help text, 0 = none
  std::uint32_t value;   // value; text/array buffer; action handler; nested page IdList
  std::uint32_t lo;      // minimum; enumeration IdList; action argument; page title; fill count
  std::uint32_t hi;      // maximum; buffer capacity; day limit of a duration; page markup
  std::uint32_t link;    // unit string id; linked page parameter; page tag IdList
  std::uint16_t flags;   // bits 0-4 type, 5-6 access, 7-11 format, 12 PF_NONE_ALLOWED
};

// Type codes (flags bits 0-4). Code 9 is not used.
constexpr std::uint32_t PT_UINT = 1;
constexpr std::uint32_t PT_TEXT = 2;
constexpr std::uint32_t PT_BOOL = 3;
constexpr std::uint32_t PT_ENUM = 4;
constexpr std::uint32_t PT_ACTION = 5;
constexpr std::uint32_t PT_PAGE = 6;
constexpr std::uint32_t PT_TIME = 7;
constexpr std::uint32_t PT_ARRAY = 8;
constexpr std::uint32_t PT_UINT_RAW = 10;
constexpr std::uint32_t PT_MASK32 = 11;
constexpr std::uint32_t PT_MASK16 = 12;
constexpr std::uint32_t PT_FIXED = 13;
constexpr std::uint32_t PT_ULONG = 14;
constexpr std::uint32_t PT_ULONG_RAW = 15;
constexpr std::uint32_t PT_WORDS = 16;

// Access codes (flags bits 5-6): how a parameter is shown on a page.
constexpr std::uint32_t ACC_HIDDEN = 0;
constexpr std::uint32_t ACC_BLANK = 1;
constexpr std::uint32_t ACC_READONLY = 2;
constexpr std::uint32_t ACC_EDIT = 3;

// Time kinds: the format of a PT_TIME.
constexpr std::uint32_t TK_DATETIME = 0;
constexpr std::uint32_t TK_CLOCK = 1;
constexpr std::uint32_t TK_TIME_OF_DAY = 2;
constexpr std::uint32_t TK_DURATION = 3;

constexpr std::uint16_t PF_TYPE_MASK = 0x001F;
constexpr int PF_ACCESS_SHIFT = 5;
constexpr std::uint16_t PF_ACCESS_MASK = 0x0060;
constexpr int PF_FORMAT_SHIFT = 7;
constexpr std::uint16_t PF_FORMAT_MASK = 0x0F80;
constexpr std::uint16_t PF_NONE_ALLOWED = 0x1000;
// Format bits of PT_ACTION and PT_PAGE, as flags values.
constexpr std::uint16_t PF_IN_FUNCTION_PAGE = 0x0100;
constexpr std::uint16_t PF_SOFTKEY = 0x0200;

constexpr std::uint16_t ParamFlags(std::uint32_t type, std::uint32_t access,
                                   std::uint32_t format = 0, std::uint16_t extra = 0) {
  return static_cast<std::uint16_t>((type & 0x1F) | ((access & 3) << PF_ACCESS_SHIFT) |
                                    ((format & 0x1F) << PF_FORMAT_SHIFT) | extra);
}
inline std::uint32_t ParamTypeOf(const ParamDef& p) { return p.flags & PF_TYPE_MASK; }
inline std::uint32_t ParamAccessOf(const ParamDef& p) {
  return (p.flags & PF_ACCESS_MASK) >> PF_ACCESS_SHIFT;
}
inline std::uint32_t ParamFormatOf(const ParamDef& p) {
  return (p.flags & PF_FORMAT_MASK) >> PF_FORMAT_SHIFT;
}

// 0x8000 in a PT_FIXED: no value.
constexpr std::int32_t FIXED_NO_VALUE = -32768;

// A change-list record; a list ends with a record whose id is 0.
struct ParamChange {
  std::uint32_t id;
  std::uint32_t op;
  std::uint32_t argument;
};
constexpr std::uint32_t PC_ACCESS = 1;  // argument AND 3 becomes the access
constexpr std::uint32_t PC_VALUE = 2;
constexpr std::uint32_t PC_LO = 3;
constexpr std::uint32_t PC_HI = 4;
constexpr std::uint32_t PC_FORMAT = 5;  // argument AND 31 becomes the format
constexpr std::uint32_t PC_LINK = 6;

// Model options decoded from the device type code by ParseDeviceType.
struct DeviceVariantInfo {
  char model;         // '1', '2', '3', 'C', or 0
  char impedanceSet;  // 'A', 'B', 'C', or 0
  bool hasSecondPair;
  bool hasLoadedCable;
  bool coaxModel;
};
// The options before a device type code is decoded (and for a code that names no model).
constexpr DeviceVariantInfo DEVICE_VARIANT_UNDECODED = {0, 0, true, true, false};
extern DeviceVariantInfo DeviceVariant;

// Set by START SERVICE FUNCTION with the service code; never cleared during a run.
extern bool ServiceMode;

// The 20 characters kept in NvMemory at NV_BUILD_STAMP (platform/nv_layout.h), two to a
// word.
extern const char BuildStamp[21];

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
void ParseDeviceType(const char* code);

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

// The reference number that stands for a list in a record field (lo of a PT_ENUM, value of
// a PT_PAGE, a PC_LO change argument); built-in lists have fixed numbers, other lists are
// numbered when first seen. 0 stands for no list.
std::uint32_t IdListReference(IdList list);
IdList IdListOfReference(std::uint32_t reference);

int IdListLength(IdList list);
int IdListIndexOf(IdList list, std::uint32_t id);
std::uint32_t IdListAt(IdList list, int index);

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

// START SERVICE FUNCTION: sets ServiceMode when SERVICE FUNCTION holds the service code.
std::uint32_t StartServiceFunction(std::uint32_t argument);
// Handler of SAVE, USER and STD: returns its argument, which closes the page.
std::uint32_t ReturnActionArgument(std::uint32_t argument);
std::uint32_t LoadFactoryDefaults();

// Empties the table and brings the variant, the service mode and the references back to
// host start.
void ResetParamTable();
