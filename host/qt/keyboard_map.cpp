/*
 * Translates a Qt key code and its modifiers into a virtual-key number. VirtualKeyOfQtKey tries
 * the keypad first, then the ranges that can be computed (letters, digits, function keys), and
 * last the table of single keys. It keeps no state, and 0 means that no step knew the key.
 */
#include "host/qt/keyboard_map.h"

namespace {

struct KeyTranslation {
  int qtKey;
  int virtualKey;
};

// The keys that are neither letters, digits nor function keys.
constexpr KeyTranslation kSpecialKeys[] = {
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},      {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},  {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},      {Qt::Key_Left, 37},     {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},     {Qt::Key_Down, 40},     {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},   {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},  {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},    {Qt::Key_Period, 190},  {Qt::Key_Slash, 191},
};

constexpr int kVirtualKeyF1 = 112;
constexpr int kVirtualKeyNumpad0 = 96;
constexpr int kVirtualKeyMultiply = 106;
constexpr int kVirtualKeyAdd = 107;
constexpr int kVirtualKeySubtract = 109;
constexpr int kVirtualKeyDecimal = 110;
constexpr int kVirtualKeyDivide = 111;
constexpr int kFunctionKeyCount = 24;

// Here 0 means only that the key has no keypad code of its own. The caller then goes on with the
// general steps, so the keypad's Enter still becomes 13 and its arrows, with Num Lock off, 37 to
// 40.
int KeypadVirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kVirtualKeyNumpad0 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk: return kVirtualKeyMultiply;
    case Qt::Key_Plus: return kVirtualKeyAdd;
    case Qt::Key_Minus: return kVirtualKeySubtract;
    case Qt::Key_Period: return kVirtualKeyDecimal;
    // The keypad's decimal key gives a period or a comma depending on the keyboard layout; both
    // become 110.
    case Qt::Key_Comma: return kVirtualKeyDecimal;
    case Qt::Key_Slash: return kVirtualKeyDivide;
    default: return 0;
  }
}

}  // namespace

int VirtualKeyOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  // The keypad has to come before the digit range: a keypad 5 is 96 + 5 = 101, while the 5 of the
  // main row is 53.
  if (modifiers.testFlag(Qt::KeypadModifier)) {
    const int keypad = KeypadVirtualKey(qtKey);
    if (keypad != 0) return keypad;
  }
  // Letters and digits carry the same codes in both sets ('A' = 65, '0' = 48).
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
  // The upper bound is exclusive, so F24 is the last key taken: 112 + 23 = 135.
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeyCount) {
    return kVirtualKeyF1 + (qtKey - Qt::Key_F1);
  }
  // Several Qt keys may share a number: Shift+Tab arrives as Key_Backtab and gives 9 like Tab.
  for (const KeyTranslation& translation : kSpecialKeys) {
    if (translation.qtKey == qtKey) return translation.virtualKey;
  }
  return 0;
}
