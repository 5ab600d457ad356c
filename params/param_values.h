#pragma once

// Drawing and editing of parameter values, the same on every screen that shows a
// setting: the drawing follows the type and format, the editor the type and the key that
// started the edit (KEY_LEFT / KEY_RIGHT step an enumeration, KEY_ENTER opens the editor).

#include <cstddef>
#include <cstdint>

#include "params/param_table.h"

// Edit result bits, gathered by the parameter pages.
constexpr std::uint32_t EDIT_CHANGED = 0x100;  // always together with EDIT_REDRAW
constexpr std::uint32_t EDIT_REDRAW = 0x200;   // the screen was used: the caller redraws

constexpr std::uint32_t VALUE_ROW_HEIGHT = 11;
constexpr std::uint32_t VALUE_AREA_RIGHT = 319;

// The pop-up list: at most 17 rows, kept between y 35 and 222.
constexpr int LIST_MAX_ROWS = 17;
constexpr std::int32_t LIST_TOP_LIMIT = 35;
constexpr std::int32_t LIST_BOTTOM_LIMIT = 222;

void DrawParamName(int index, std::uint32_t x, std::uint32_t y);
void DrawParamNameById(ParamId id, std::uint32_t x, std::uint32_t y);
// withUnit bit 0 draws the unit of PT_UINT and PT_ULONG; PT_FIXED always shows its unit.
void DrawParamValue(int index, std::uint32_t x, std::uint32_t y, std::uint32_t withUnit);
void DrawParamValueById(ParamId id, std::uint32_t x, std::uint32_t y);

// The text DrawParamValue draws, in the font's code page of the current language, without
// the padding of a number field; with withUnit bit 0 the unit follows after a space.
void FormatParamValue(int index, char* destination, std::size_t size, std::uint32_t withUnit);

// key is KEY_ENTER, KEY_LEFT or KEY_RIGHT; the value field is at (x, y).
std::uint32_t EditParam(int index, std::uint32_t x, std::uint32_t y, std::uint32_t key);
std::uint32_t EditParamById(ParamId id, std::uint32_t x, std::uint32_t y, std::uint32_t key);
// Pop-up list of a PT_ENUM below (or above) the field at (x, y).
std::uint32_t ChooseFromList(int index, std::uint32_t x, std::uint32_t y);

// A shorter name for narrow columns where there is one, else the id itself.
std::uint32_t ShortParamName(std::uint32_t id);
