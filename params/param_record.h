#pragma once

// The record of one setting and the codes of its fields: type, access, format and the
// change lists that the dependency rules apply.

#include <cstdint>

// A zero-terminated list of u32 ids (parameter ids, string ids or tags).
using IdList = const std::uint32_t*;

using ParamId = std::uint32_t;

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
