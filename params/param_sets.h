#pragma once

// Parameter sets: the settings of a stored result, written as a record of tag-length-value
// entries. Parameters and enumeration values are written as tags of the fixed TagMap, so
// that a stored set does not depend on the numbering of the texts. A set may be split over
// several records: the writer stops at the first entry that does not fit and reports where
// to resume. The reader accepts any order, skips what it cannot use and rebuilds the table.

#include <cstdint>

#include "params/param_table.h"

constexpr int TAG_MAP_SIZE = 125;  // pairs of TagMap
constexpr std::uint16_t PARAM_SET_MARK = 0x006E;

// Tags the result store leaves out: SETUP NAME, TIME and SETUP TYPE.
constexpr std::uint32_t TAG_SETUP_NAME = 5;
constexpr std::uint32_t TAG_TIME = 6;
constexpr std::uint32_t TAG_SETUP_TYPE = 938;

// Writes the entries of tags (an IdList of tags; nullptr: the whole TagMap in order) from
// position start on into buffer, never past capacity words, leaving out the tags of
// excluded (nullptr: none). 0 when every entry was written, else the position of the first
// entry that did not fit.
int SerializeParams(std::uint16_t* buffer, int capacity, IdList tags, IdList excluded,
                    int start);

// Applies a stored set to the table and rebuilds it. buffer holds words words; the reader
// never looks beyond them nor beyond the record's length word. A record without the mark
// is ignored as a whole; an entry with a negative length, or one reaching past the record,
// ends the record there.
void DeserializeParams(const std::uint16_t* buffer, int words);

// The string id paired with a tag, or 0; the tag paired with a string id, or 0; the tag
// at a position of TagMap (0 after the last pair).
std::uint32_t TagToParamId(std::uint32_t tag);
std::uint32_t ParamIdToTag(std::uint32_t id);
std::uint32_t TagAt(int position);

// The array check of the table rebuild: does the set of a page's tag list fit its array?
// Registered with the table by InstallParamSetHooks.
void InstallParamSetHooks();
