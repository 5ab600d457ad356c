#pragma once

// Parameter pages: a modal screen built from an IdList of parameter ids, with a title, an
// optional markup text, up to 17 rows of names and values and up to six soft keys taken
// from the action parameters of the list. Which rows show follows each parameter's access,
// so the dependency rules reshape a page while it is open.

#include <cstdint>

#include "params/param_table.h"

// Page flags (also the format of a PT_PAGE parameter).
constexpr std::uint32_t PAGE_NO_ESC = 8;
constexpr std::uint32_t PAGE_FUNCTION_MODE = 16;

constexpr int PAGE_ROWS = 17;
constexpr std::uint32_t PAGE_FIRST_ROW_Y = 35;
constexpr std::uint32_t PAGE_NAME_X = 10;
constexpr std::uint32_t PAGE_VALUE_X = 170;
constexpr std::uint32_t PAGE_ARROW_X = 312;

// The GENERAL SETTINGS page, opened from the main menu.
constexpr std::uint32_t GENERAL_SETTINGS_TITLE = 229;
extern const std::uint32_t GeneralSettingsList[];

// Runs the page. Returns the gathered result bits when left with KEY_ESC, 0 with
// KEY_POWER, and (result OR r) - 1 when an action or nested page returned r with a
// non-zero low byte.
std::uint32_t ParamPage(std::uint32_t title, IdList list, std::uint32_t flags,
                        std::uint32_t markup);

// The table index of row n (softKeys 0) or soft key n (softKeys 1) of the list, or -1.
int NthVisibleParam(IdList list, int n, int softKeys);
