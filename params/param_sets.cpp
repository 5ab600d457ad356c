/*
 * Writes table settings into records of tag, length and data words, and reads such records back
 * into ParamTable. The writer walks a tag list or the whole TagMap, resolves each tag through
 * EntryParam and appends entries until one no longer fits. The reader uses the same lookup, stores
 * values without range checks and leaves limits, enumeration lists and text terminators to the
 * closing RebuildParamTable. FormOf sets the entry layout for both directions, so changing it
 * alters how records already stored are read.
 */
#include "params/param_sets.h"

#include <algorithm>

#include "params/param_tag_map.h"
#include "platform/check.h"
#include "platform/nv_record.h"

static_assert(TAG_MAP_SIZE == TAG_MAP_PAIRS);

namespace {

constexpr int kHeaderWords = 2;

enum class EntryForm { NONE, ONE_WORD, TWO_WORDS, TEXT, ARRAY };

// Actions and pages fall to NONE: their value field is a reference number, not a setting, so they
// get no entry.
EntryForm FormOf(std::uint32_t type) {
  switch (type) {
    case PT_UINT:
    case PT_BOOL:
    case PT_UINT_RAW:
    case PT_MASK16:
    case PT_FIXED:
    case PT_ENUM:
      return EntryForm::ONE_WORD;
    case PT_TIME:
    case PT_MASK32:
    case PT_ULONG:
    case PT_ULONG_RAW:
      return EntryForm::TWO_WORDS;
    case PT_TEXT:
      return EntryForm::TEXT;
    case PT_ARRAY:
    case PT_WORDS:
      return EntryForm::ARRAY;
    default:
      return EntryForm::NONE;
  }
}

// Data words of an entry, without its tag and length words.
int DataWords(const ParamDef& p) {
  switch (FormOf(ParamTypeOf(p))) {
    case EntryForm::ONE_WORD:
      return 1;
    case EntryForm::TWO_WORDS:
      return 2;
    case EntryForm::TEXT:
      // A text takes one word per byte, so hi = 8 gives 8 data words and an entry of 10 with tag
      // and length.
      return static_cast<int>(p.hi);
    case EntryForm::ARRAY:
      return static_cast<int>(p.hi) + 1;
    case EntryForm::NONE:
      break;
  }
  return 0;
}

std::uint16_t Low16(std::uint32_t value) { return static_cast<std::uint16_t>(value & 0xFFFF); }
std::uint32_t SignExtend16(std::uint16_t word) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(word)));
}

void WriteTextWords(int index, std::uint16_t* out) {
  const char* text = ParamTextAt(index);
  const int capacity = ParamTextCapacity(index);
  const int bytes = static_cast<int>(ParamTable[index].hi);
  for (int i = 0; i < bytes; ++i) {
    // The byte is sign-extended, so 0xE9 is stored as 0xFFE9 and ReadText masks it back to 0xE9. A
    // missing buffer, or a position past its capacity, gives zeros, so the entry still has its
    // announced hi words.
    const auto byte = static_cast<std::int8_t>(text != nullptr && i < capacity ? text[i] : 0);
    out[i] = static_cast<std::uint16_t>(static_cast<std::int16_t>(byte));
  }
}

void WriteArrayWords(int index, std::uint16_t* out) {
  const std::uint16_t* words = ParamWordsAt(index);
  const int capacity = ParamWordsCapacity(index);
  const int count = static_cast<int>(ParamTable[index].hi);
  out[0] = Low16(ParamTable[index].lo);
  for (int i = 0; i < count; ++i) out[1 + i] = words != nullptr && i < capacity ? words[i] : 0;
}

void WriteEntry(int index, std::uint32_t tag, std::uint16_t* out) {
  const ParamDef& p = ParamTable[index];
  out[0] = Low16(tag);
  out[1] = Low16(static_cast<std::uint32_t>(DataWords(p)));
  std::uint16_t* data = out + 2;
  switch (FormOf(ParamTypeOf(p))) {
    case EntryForm::ONE_WORD:
      data[0] = Low16(ParamTypeOf(p) == PT_ENUM ? ParamIdToTag(p.value) : p.value);
      break;
    case EntryForm::TWO_WORDS:
      // High word first: 86400 (0x00015180) becomes 0x0001, 0x5180, the order in which ReadEntry
      // joins them.
      data[0] = static_cast<std::uint16_t>(p.value >> 16);
      data[1] = Low16(p.value);
      break;
    case EntryForm::TEXT:
      WriteTextWords(index, data);
      break;
    case EntryForm::ARRAY:
      WriteArrayWords(index, data);
      break;
    case EntryForm::NONE:
      break;
  }
}

bool InList(IdList list, std::uint32_t id) { return IdListIndexOf(list, id) >= 0; }

// A parameter whose stored set can take part: it exists and has an entry form.
int EntryParam(std::uint32_t tag) {
  const int index = FindParam(TagToParamId(tag));
  if (index < 0 || FormOf(ParamTypeOf(ParamTable[index])) == EntryForm::NONE) return -1;
  return index;
}

void ReadOneWord(ParamDef& p, std::uint16_t word) {
  const std::uint32_t type = ParamTypeOf(p);
  if (type == PT_ENUM) {
    p.value = TagToParamId(word);
  } else if (type == PT_FIXED) {
    // A value of -5 is stored as 0xFFFB and comes back as 0xFFFFFFFB, the 32-bit form that
    // ClampFixed also produces.
    p.value = SignExtend16(word);
  } else {
    p.value = word;
  }
}

// Copies bytes without adding a terminator; ClampText sets one during the rebuild that ends
// DeserializeParams.
void ReadText(int index, const std::uint16_t* data, int length) {
  char* text = ParamTextAt(index);
  if (text == nullptr) return;
  const int bytes = std::min(length, ParamTextCapacity(index));
  for (int i = 0; i < bytes; ++i) text[i] = static_cast<char>(data[i] & 0xFF);
}

void ReadArray(int index, const std::uint16_t* data, int length) {
  // A stored count of 0xFFFF becomes 0xFFFFFFFF, far above a normal hi, and ClampParam turns such
  // a count into 0.
  ParamTable[index].lo = SignExtend16(data[0]);
  std::uint16_t* words = ParamWordsAt(index);
  if (words == nullptr) return;
  const int count = std::min(length - 1, ParamWordsCapacity(index));
  for (int i = 0; i < count; ++i) words[i] = data[1 + i];
}

// Applies one entry when its length fits the parameter's type; skips it otherwise.
void ReadEntry(std::uint32_t tag, const std::uint16_t* data, int length) {
  const int index = EntryParam(tag);
  if (index < 0) return;
  ParamDef& p = ParamTable[index];
  switch (FormOf(ParamTypeOf(p))) {
    case EntryForm::ONE_WORD:
      if (length == 1) ReadOneWord(p, data[0]);
      break;
    case EntryForm::TWO_WORDS:
      if (length == 2) p.value = (static_cast<std::uint32_t>(data[0]) << 16) | data[1];
      break;
    case EntryForm::TEXT:
      if (length <= static_cast<int>(p.hi)) ReadText(index, data, length);
      break;
    case EntryForm::ARRAY:
      if (length >= 1 && length <= static_cast<int>(p.hi) + 1) ReadArray(index, data, length);
      break;
    case EntryForm::NONE:
      break;
  }
}

bool ArrayHoldsPageSet(int arrayIndex, int pageIndex) {
  static std::uint16_t scratch[RECORD_MAX_WORDS];
  const int capacity = std::min(static_cast<int>(ParamTable[arrayIndex].hi), RECORD_MAX_WORDS);
  if (capacity < kHeaderWords) return false;
  return SerializeParams(scratch, capacity, ParamTagListAt(pageIndex), nullptr, 0) == 0;
}

}  // namespace

// Tags and string ids are separate number spaces: tag 233 maps to id 117, while id 233 maps to tag
// 4.
std::uint32_t TagToParamId(std::uint32_t tag) {
  for (const TagPair& pair : TagMap) {
    if (pair.tag == tag) return pair.id;
  }
  return 0;
}

std::uint32_t ParamIdToTag(std::uint32_t id) {
  for (const TagPair& pair : TagMap) {
    if (pair.id == id) return pair.tag;
  }
  return 0;
}

std::uint32_t TagAt(int position) {
  return position >= 0 && position < TAG_MAP_PAIRS ? TagMap[position].tag : 0;
}

int SerializeParams(std::uint16_t* buffer, int capacity, IdList tags, IdList excluded,
                    int start) {
  VELKARO_CHECK(capacity >= kHeaderWords);
  buffer[1] = PARAM_SET_MARK;
  buffer[0] = kHeaderWords;
  int w = kHeaderWords;
  // p counts positions in the list, skipped tags included, so a returned position can be passed as
  // start for the next record. A list given by the caller is bounded only by its closing 0, so
  // start must not lie beyond that.
  for (int p = start;; ++p) {
    const std::uint32_t tag = tags != nullptr ? tags[p] : TagAt(p);
    if (tag == 0) break;
    if (InList(excluded, tag)) continue;
    const int index = EntryParam(tag);
    if (index < 0) continue;
    const int size = 2 + DataWords(ParamTable[index]);
    // With capacity 10, two one-word entries of 3 words each bring w from 2 to 8; a third would
    // need 11, so the record closes at 8 words.
    if (w + size > capacity) {
      buffer[0] = Low16(static_cast<std::uint32_t>(w));
      return p;
    }
    WriteEntry(index, tag, buffer + w);
    w += size;
  }
  buffer[0] = Low16(static_cast<std::uint32_t>(w));
  return 0;
}

void DeserializeParams(const std::uint16_t* buffer, int words) {
  if (words < kHeaderWords || (buffer[1] & 0x7F) != PARAM_SET_MARK) return;
  const int end = std::min<int>(static_cast<std::int16_t>(buffer[0]), words);
  int r = kHeaderWords;
  // An entry without its length word, with a negative length or reaching past the record
  // ends the record: no stored set is written that way, so what follows is not a set.
  while (r + 1 < end) {
    const std::uint32_t tag = buffer[r];
    const int length = static_cast<std::int16_t>(buffer[r + 1]);
    if (length < 0 || length > end - r - 2) break;
    ReadEntry(tag, buffer + r + 2, length);
    r += 2 + length;
  }
  // Values are checked here, after the last entry, so none is judged against a setting that a
  // later entry still changes. They survive only when the build stamp matches; otherwise the
  // rebuild replaces them with defaults.
  RebuildParamTable(0);
}

// Has to run before a rebuild that loads defaults for the array check to take place, and again
// after ResetParamTable, which drops the test.
void InstallParamSetHooks() { SetParamArrayFitTest(ArrayHoldsPageSet); }
