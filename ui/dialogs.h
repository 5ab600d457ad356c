#pragma once

// The two modal full-screen dialogs of the user interface. Both take string ids, so they
// appear in the current language; the body is markup (gfx/markup.h). Neither restores the
// screen: the caller redraws its own afterwards.

#include "gfx/string_table.h"

constexpr std::uint32_t DIALOG_TITLE_X = 160;  // the title is centred on this column
constexpr std::uint32_t DIALOG_TITLE_Y = 9;

// Shows the title and body until KEY_ESC; every other key is ignored. A body of 0 shows
// nothing and reads no key (a parameter without help text passes 0).
void MessageBox(StringId title, StringId body);

// Asks with F2 "YES" and F5 "NO": 1 for F2, 0 for F5 or KEY_POWER (so that the power
// sequence unwinds the question); ESC, ENTER and every other key are ignored.
int AskYesNo(StringId title, StringId body);
