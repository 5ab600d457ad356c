#pragma once

// Qt's key codes in the Win32 virtual-key code set, which the panel's key table uses. (Qt's
// native key codes on X11 are keysyms, so the translation goes through Qt::Key.)

#include <Qt>

// The virtual-key code of a key, or 0 for a key without one in this table.
int VirtualKeyOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
