/*
 * Holds the run-time settings and rebuilds them from the constant definitions. A rebuild compares
 * the stored build stamp, copies each definition over its record while keeping or dropping the
 * current value, clamps it, then updates dependencies, refreshes the direct references in
 * ParamValues and writes the stamp. Lookups go through FindParam, whose -1 for an absent id is
 * accepted by the functions that take an index. Setters change records in place, so range checks
 * and dependency updates are separate steps unless a function does them itself.
 */
#include "params/param_table.h"

#include <cstring>

#include "gfx/language.h"
#include "params/param_array_check.h"
#include "params/param_definitions.h"
#include "params/param_ids.h"
#include "platform/check.h"
#include "platform/device.h"
#include "platform/word_bytes.h"

ParamDef ParamTable[PARAM_TABLE_CAPACITY];

// Strictly less, because the rebuild writes a terminating record after the last definition: 64
// slots hold at most 63 settings.
static_assert(PARAM_DEFINITION_COUNT < PARAM_TABLE_CAPACITY, "the table holds every definition");

namespace {

ParamArrayFitTest arrayFitTest = nullptr;

// A parameter's value after a rebuild with defaults, read from its definition: an
// enumeration whose value is not in its list takes the list's first entry.
std::uint32_t DefinedDefault(ParamId id) {
  for (int i = 0; ParamDefinitions[i].id != 0; ++i) {
    const ParamDef& p = ParamDefinitions[i];
    if (p.id != id) continue;
    if (ParamTypeOf(p) != PT_ENUM) return p.value;
    const IdList list = IdListOfReference(p.lo);
    if (IdListIndexOf(list, p.value) >= 0) return p.value;
    return list == nullptr ? 0 : list[0];
  }
  return 0;
}

// What the value references show before the first rebuild: the defaults.
struct FallbackValues {
  std::uint32_t keyBeep;
  std::uint32_t powerOffTime;
  std::uint32_t lightOffTime;
  std::uint32_t lowBattBeep;
  std::uint32_t language;
  std::uint32_t measuringMode;
  std::uint32_t startTime;
  std::uint32_t duration;
};

FallbackValues DefinedFallbackValues() {
  return FallbackValues{
      DefinedDefault(PARAM_KEY_BEEP),      DefinedDefault(PARAM_POWER_OFF_TIME),
      DefinedDefault(PARAM_LIGHT_OFF_TIME), DefinedDefault(PARAM_LOW_BATT_BEEP),
      DefinedDefault(PARAM_LANGUAGE),      DefinedDefault(PARAM_MEASURING_MODE),
      DefinedDefault(PARAM_START_TIME),    DefinedDefault(PARAM_DURATION),
  };
}
// The definitions are constant data, set before any code of the program runs.
FallbackValues fallbackValues = DefinedFallbackValues();

// Takes addresses only, which are constant even though the values behind them are computed at
// startup. That lets ParamValues be constinit, so its pointers are valid before any dynamic
// initialiser runs.
constexpr ParamValueReferences FallbackReferences() {
  return ParamValueReferences{
      &fallbackValues.keyBeep,      &fallbackValues.powerOffTime,
      &fallbackValues.lightOffTime, &fallbackValues.lowBattBeep,
      &fallbackValues.language,     &fallbackValues.measuringMode,
      &fallbackValues.startTime,    &fallbackValues.duration,
  };
}

// Replaces bits 5-6 and leaves type and format alone: flags 0x0064 (PT_ENUM, editable) with access
// 2 become 0x0044.
void SetAccess(ParamDef& p, std::uint32_t access) {
  p.flags = static_cast<std::uint16_t>((p.flags & ~PF_ACCESS_MASK) |
                                       ((access & 3) << PF_ACCESS_SHIFT));
}

}  // namespace

constinit ParamValueReferences ParamValues = FallbackReferences();

namespace {

// The pointer leads straight into the table, so a write through it changes the setting without
// clamping or dependency updates.
std::uint32_t* ValueReference(ParamId id, std::uint32_t* fallback) {
  int index = FindParam(id);
  return index < 0 ? fallback : &ParamTable[index].value;
}

void RefreshValueReferences() {
  ParamValues.keyBeep = ValueReference(PARAM_KEY_BEEP, &fallbackValues.keyBeep);
  ParamValues.powerOffTime = ValueReference(PARAM_POWER_OFF_TIME, &fallbackValues.powerOffTime);
  ParamValues.lightOffTime = ValueReference(PARAM_LIGHT_OFF_TIME, &fallbackValues.lightOffTime);
  ParamValues.lowBattBeep = ValueReference(PARAM_LOW_BATT_BEEP, &fallbackValues.lowBattBeep);
  ParamValues.language = ValueReference(PARAM_LANGUAGE, &fallbackValues.language);
  ParamValues.measuringMode =
      ValueReference(PARAM_MEASURING_MODE, &fallbackValues.measuringMode);
  ParamValues.startTime = ValueReference(PARAM_START_TIME, &fallbackValues.startTime);
  ParamValues.duration = ValueReference(PARAM_DURATION, &fallbackValues.duration);
  // The language value is read as a signed 32-bit value by the text functions.
  SetLanguageReference(reinterpret_cast<const std::int32_t*>(ParamValues.language));
}

// BuildStamp must fit in 2 * NV_BUILD_STAMP_WORDS characters; a longer one could never equal the
// stored text, and every rebuild would load defaults.
bool StampMatches() {
  std::uint16_t words[NV_BUILD_STAMP_WORDS];
  NvRead(words, NV_BUILD_STAMP, NV_BUILD_STAMP_WORDS);
  char stored[2 * NV_BUILD_STAMP_WORDS + 1];
  UnpackBytesFromWords(stored, 2 * NV_BUILD_STAMP_WORDS, words);
  stored[2 * NV_BUILD_STAMP_WORDS] = 0;
  return std::strcmp(stored, BuildStamp) == 0;
}

void WriteStamp() {
  std::uint16_t words[NV_BUILD_STAMP_WORDS];
  PackBytesIntoWords(words, NV_BUILD_STAMP_WORDS, BuildStamp, 2 * NV_BUILD_STAMP_WORDS);
  NvWrite(NV_BUILD_STAMP, words, NV_BUILD_STAMP_WORDS);
}

// True for types whose value field is the setting itself. Texts, arrays, word buffers, actions and
// pages hold a reference number there, which has to come from the definition again; the text
// itself stays in its buffer, and the fill count of a PT_ARRAY is kept separately by
// RebuildParamTable.
bool KeepsValue(std::uint32_t type) {
  switch (type) {
    case PT_UINT:
    case PT_BOOL:
    case PT_ENUM:
    case PT_TIME:
    case PT_UINT_RAW:
    case PT_MASK32:
    case PT_MASK16:
    case PT_FIXED:
    case PT_ULONG:
    case PT_ULONG_RAW:
      return true;
    default:
      return false;
  }
}

void ClearBuffer(int index) {
  std::uint32_t type = ParamTypeOf(ParamTable[index]);
  if (type == PT_TEXT) {
    char* text = ParamTextAt(index);
    if (text != nullptr) text[0] = 0;
  } else if (type == PT_WORDS) {
    std::uint16_t* words = ParamWordsAt(index);
    int count = ParamWordsCapacity(index);
    if (words != nullptr) {
      for (int i = 0; i < count && i < static_cast<int>(ParamTable[index].hi); ++i) words[i] = 0;
    }
  }
}

// Array check: each array that names a page parameter must hold the set of that page.
bool ArraysHoldTheirSets() {
  if (arrayFitTest == nullptr) return true;
  for (int i = 0; ParamTable[i].id != 0; ++i) {
    if (ParamTypeOf(ParamTable[i]) != PT_ARRAY) continue;
    // A link of 0 or of an absent parameter gives -1, so an array that names no page passes
    // unchecked.
    int page = FindParam(ParamTable[i].link);
    if (page < 0 || ParamTypeOf(ParamTable[page]) != PT_PAGE) continue;
    if (!arrayFitTest(i, page)) return false;
  }
  return true;
}

std::uint32_t ClampUnsigned(std::uint32_t value, std::uint32_t lo, std::uint32_t hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

void ClampFixed(ParamDef& p) {
  // The "no value" code is -32768 as a signed word, so without this exit it would be raised to the
  // minimum.
  if ((p.flags & PF_NONE_ALLOWED) != 0 && (p.value & 0xFFFF) == 0x8000) return;
  auto value = static_cast<std::int16_t>(p.value & 0xFFFF);
  auto lo = static_cast<std::int16_t>(p.lo & 0xFFFF);
  auto hi = static_cast<std::int16_t>(p.hi & 0xFFFF);
  if (value < lo) value = lo;
  if (value > hi) value = hi;
  p.value = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

void ClampDuration(ParamDef& p) {
  // hi counts days: hi = 2 gives a limit of 172800 seconds and a largest value of 172799. The
  // product needs 64 bits, since from 49711 days on it exceeds 32 bits; such a limit then clamps
  // nothing. Zero days is handled apart because limit - 1 would wrap around.
  std::uint64_t limit = static_cast<std::uint64_t>(p.hi) * 86400u;
  if (limit == 0) {
    p.value = 0;
  } else if (p.value >= limit) {
    p.value = static_cast<std::uint32_t>(limit - 1);
  }
}

void ClampText(int index) {
  char* text = ParamTextAt(index);
  if (text == nullptr) return;
  // The terminator goes at byte hi - 1, but never beyond the buffer the parameter owns.
  int room = static_cast<int>(ParamTable[index].hi);
  int capacity = ParamTextCapacity(index);
  if (room > capacity) room = capacity;
  text[room > 0 ? room - 1 : 0] = 0;
}

}  // namespace

// --- Buffers and handlers -------------------------------------------------------------------

char* ParamTextAt(int index) {
  if (index < 0 || ParamTypeOf(ParamTable[index]) != PT_TEXT) return nullptr;
  std::uint32_t reference = ParamTable[index].value;
  if (reference == TEXT_NONE || reference >= TEXT_BUFFER_COUNT) return nullptr;
  return ParamTextBuffers[reference];
}

int ParamTextCapacity(int index) { return ParamTextAt(index) == nullptr ? 0 : PARAM_TEXT_BYTES; }

char* GetParamText(ParamId id) { return ParamTextAt(FindParam(id)); }

// No built-in parameter owns a word buffer.
std::uint16_t* ParamWordsAt(int) { return nullptr; }
int ParamWordsCapacity(int) { return 0; }

ParamAction ParamActionAt(int index) {
  if (index < 0 || ParamTypeOf(ParamTable[index]) != PT_ACTION) return nullptr;
  std::uint32_t reference = ParamTable[index].value;
  return reference < ACTION_COUNT ? ParamActions[reference] : nullptr;
}

IdList ParamPageListAt(int index) {
  if (index < 0 || ParamTypeOf(ParamTable[index]) != PT_PAGE) return nullptr;
  return IdListOfReference(ParamTable[index].value);
}

IdList ParamEnumListAt(int index) {
  if (index < 0 || ParamTypeOf(ParamTable[index]) != PT_ENUM) return nullptr;
  return IdListOfReference(ParamTable[index].lo);
}

IdList ParamTagListAt(int index) {
  if (index < 0 || ParamTypeOf(ParamTable[index]) != PT_PAGE) return nullptr;
  return IdListOfReference(ParamTable[index].link);
}

// --- Accessors ------------------------------------------------------------------------------

int FindParam(ParamId id) {
  if (id == 0) return -1;
  for (int i = 0; i < PARAM_TABLE_CAPACITY && ParamTable[i].id != 0; ++i) {
    if (ParamTable[i].id == id) return i;
  }
  return -1;
}

// An absent parameter and a stored 0 look the same here; FindParam tells them apart. For a text
// the result is its buffer number.
std::uint32_t GetParam(ParamId id) {
  int index = FindParam(id);
  return index < 0 ? 0 : ParamTable[index].value;
}

// The returned index can be handed to ClampParam, after which UpdateParamDependencies brings the
// dependent settings in line.
int SetParam(ParamId id, std::uint32_t value) {
  int index = FindParam(id);
  if (index >= 0) ParamTable[index].value = value;
  return index;
}

std::uint32_t GetParamAccess(ParamId id) {
  int index = FindParam(id);
  return index < 0 ? 0 : ParamAccessOf(ParamTable[index]);
}

int SetParamAccess(ParamId id, std::uint32_t access) {
  int index = FindParam(id);
  if (index >= 0) SetAccess(ParamTable[index], access);
  return index;
}

std::uint32_t GetParamType(ParamId id) {
  int index = FindParam(id);
  return index < 0 ? 0 : ParamTypeOf(ParamTable[index]);
}

IdList GetParamList(ParamId id) { return ParamEnumListAt(FindParam(id)); }

// Clamping comes first, so the dependency rules see a value from the new list. The list lasts
// until the next rebuild, which reloads lo from the definition.
void SetParamList(ParamId id, IdList list) {
  int index = FindParam(id);
  if (index < 0 || ParamTypeOf(ParamTable[index]) != PT_ENUM) return;
  ParamTable[index].lo = IdListReference(list);
  ClampParam(index);
  UpdateParamDependencies();
}

void ClampParam(int index) {
  if (index < 0 || index >= PARAM_TABLE_CAPACITY) return;
  ParamDef& p = ParamTable[index];
  switch (ParamTypeOf(p)) {
    case PT_UINT:
    case PT_UINT_RAW:
      p.value = ClampUnsigned(p.value, p.lo, p.hi);
      break;
    case PT_TEXT:
      ClampText(index);
      break;
    case PT_BOOL:
      if (p.value != 0) p.value = 1;
      break;
    case PT_ENUM: {
      IdList list = IdListOfReference(p.lo);
      if (IdListIndexOf(list, p.value) < 0) p.value = list == nullptr ? 0 : list[0];
      break;
    }
    case PT_TIME:
      // 86399 is the last second of a day, 23:59:59. Date and clock formats are not limited.
      if (ParamFormatOf(p) == TK_TIME_OF_DAY && p.value > 86399) p.value = 86399;
      if (ParamFormatOf(p) == TK_DURATION) ClampDuration(p);
      break;
    case PT_ARRAY:
    case PT_WORDS:
      // lo is the fill count here, and one above the capacity drops to 0 rather than to hi.
      if (p.lo > p.hi) p.lo = 0;
      break;
    case PT_MASK32:
      // lo supplies the low half of the mask and hi the high half: lo = 0x00FF and hi = 0x0001
      // allow 0x000100FF, so 0x00030F0F becomes 0x0001000F.
      p.value &= p.lo | (p.hi << 16);
      break;
    case PT_MASK16:
      p.value &= p.lo;
      break;
    case PT_FIXED:
      ClampFixed(p);
      break;
    default:
      break;
  }
}

void ClampParamById(ParamId id) {
  int index = FindParam(id);
  if (index >= 0) ClampParam(index);
}

// Each record is clamped as soon as it is applied, so order matters. With hi = 10, setting the
// value to 20 and then hi to 30 leaves 10; raising hi first leaves 20. Dependencies are not
// updated here.
void ApplyParamChanges(const ParamChange* changes) {
  for (; changes->id != 0; ++changes) {
    int index = FindParam(changes->id);
    if (index < 0) continue;
    ParamDef& p = ParamTable[index];
    switch (changes->op) {
      case PC_ACCESS:
        SetAccess(p, changes->argument);
        break;
      case PC_VALUE:
        p.value = changes->argument;
        break;
      case PC_LO:
        p.lo = changes->argument;
        break;
      case PC_HI:
        p.hi = changes->argument;
        break;
      case PC_FORMAT:
        p.flags = static_cast<std::uint16_t>((p.flags & ~PF_FORMAT_MASK) |
                                             ((changes->argument & 31) << PF_FORMAT_SHIFT));
        break;
      case PC_LINK:
        p.link = changes->argument;
        break;
      default:
        break;
    }
    ClampParam(index);
  }
}

void SetParamArrayFitTest(ParamArrayFitTest test) { arrayFitTest = test; }

// The result reports the stamp alone: 0 when it matched, even if forceDefaults made the defaults
// load, else 1.
int RebuildParamTable(int forceDefaults) {
  bool matched = StampMatches();
  bool defaults = !matched || forceDefaults != 0;
  int i = 0;
  for (; ParamDefinitions[i].id != 0; ++i) {
    ParamDef working = ParamDefinitions[i];
    ParamDef& entry = ParamTable[i];
    if (!defaults) {
      std::uint32_t type = ParamTypeOf(working);
      // The id must match at the same position, so a first rebuild on an empty table takes the
      // definition's value even when the stamp matches. Limits, access, format and link always
      // come from the definition.
      if (KeepsValue(type) && entry.id == working.id) working.value = entry.value;
      if (type == PT_ARRAY && entry.id == working.id) working.lo = entry.lo;
    }
    entry = working;
    // Both calls read the record through its index, so they must follow the assignment to entry.
    if (defaults) ClearBuffer(i);
    ClampParam(i);
  }
  // The terminator must be in place before the next steps, which search the table by id or scan it
  // up to id 0.
  ParamTable[i] = ParamDef{};
  UpdateParamDependencies();
  RefreshValueReferences();
  if (defaults && !ArraysHoldTheirSets()) HaltWithArrayOverflow();
  // Written after StampMatches has been evaluated, since the comparison would otherwise succeed
  // every time. From here on, unforced rebuilds by the same build keep the current values.
  WriteStamp();
  return matched ? 0 : 1;
}

std::uint32_t ReturnActionArgument(std::uint32_t argument) { return argument; }

void ResetParamTable() {
  for (ParamDef& p : ParamTable) p = ParamDef{};
  for (auto& text : ParamTextBuffers) std::memset(text, 0, sizeof text);
  ResetIdLists();
  arrayFitTest = nullptr;
  ServiceMode = false;
  DeviceVariant = DEVICE_VARIANT_UNDECODED;
  // Computed again because code may have written to these values through ParamValues. It follows
  // ResetIdLists, as enumeration defaults are looked up through list references.
  fallbackValues = DefinedFallbackValues();
  ParamValues = FallbackReferences();
}
