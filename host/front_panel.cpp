/*
 * Turns mouse, keyboard and repeat-timer input into panel key events and tells an observer about
 * them. Typed keys and characters are first looked up in PanelKeys, while button calls bring the
 * key index; both then go through KeyPress, which decides from the count whether an event is put.
 * The button counts, the observer and the refusal flag are kept for the whole program, and
 * ResetFrontPanel leaves the observer in place.
 */
#include "host/front_panel.h"

#include <strings.h>

#include <cstring>

#include "platform/device.h"

namespace {

// A held arrow gives the arrow for counts 1..7, the held-arrow event from count 8 on.
constexpr int kFirstHeldCount = 8;
constexpr int kMaximumButtonState = 255;

// Only the mouse calls change these; a keyboard press brings its own repeat count.
int buttonStates[PANEL_KEY_COUNT];
PanelKeyObserver keyObserver = nullptr;
bool keysRefused = false;

bool ValidIndex(int index) { return index >= 0 && index < PANEL_KEY_COUNT; }

}  // namespace

int FindPanelKeyByName(const char* name) {
  for (int i = 0; i < PANEL_KEY_COUNT; ++i) {
    if (strcasecmp(PanelKeys[i].name, name) == 0) return i;
  }
  return -1;
}

void SetPanelKeyObserver(PanelKeyObserver observer) { keyObserver = observer; }

void NotifyPanelKey(KeyEvent event, PanelKeySource source) {
  if (keyObserver != nullptr) keyObserver(event, source);
}

void SetPanelKeysRefused(bool refused) { keysRefused = refused; }

void KeyPress(int index, int count) {
  if (!ValidIndex(index)) return;
  if (keysRefused) {
    // Only the first press is told, so a key held down during a movie is reported once.
    if (count == 1) NotifyPanelKey(index, PANEL_KEY_IGNORED);
    return;
  }
  // Stays -1 for the repeats of a key that gives one event per press, and then nothing is put.
  KeyEvent event = -1;
  if (PanelKeys[index].repeatMode == REPEAT_HELD_ARROW) {
    event = count < kFirstHeldCount ? index : index + KEY_EVENT_HELD;
  } else if (count == 1) {
    event = index;
  }
  if (event < 0) return;
  KeyPut(event);
  NotifyPanelKey(event, PANEL_KEY_PRESSED);
}

int PanelKeyOfVirtualKey(int virtualKey) {
  // 0 marks an unused binding in the table, so looking it up would match a key without one.
  if (virtualKey == 0) return -1;
  for (int i = 0; i < PANEL_KEY_COUNT; ++i) {
    if (PanelKeys[i].virtualKey1 == virtualKey || PanelKeys[i].virtualKey2 == virtualKey) return i;
  }
  return -1;
}

int PanelKeyOfCharacter(int character) {
  if (character <= 0) return -1;
  for (int i = 0; i < PANEL_KEY_COUNT; ++i) {
    if (PanelKeys[i].character1 == character || PanelKeys[i].character2 == character) return i;
  }
  return -1;
}

// Returns 1 for a bound key even when KeyPress puts nothing, as for a refused key or an ignored
// repeat.
int PanelKeyDown(int virtualKey, int repeatCount) {
  const int index = PanelKeyOfVirtualKey(virtualKey);
  if (index < 0) return 0;
  KeyPress(index, repeatCount);
  return 1;
}

int PanelCharacter(int character, int repeatCount) {
  const int index = PanelKeyOfCharacter(character);
  if (index < 0) return 0;
  KeyPress(index, repeatCount);
  return 1;
}

std::string VirtualKeyName(int virtualKey) {
  switch (virtualKey) {
    case VK_BACK: return "Backspace";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_LEFT: return "Left arrow";
    case VK_UP: return "Up arrow";
    case VK_RIGHT: return "Right arrow";
    case VK_DOWN: return "Down arrow";
    default: break;
  }
  if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24) return "F" + std::to_string(virtualKey - VK_F1 + 1);
  // Letters and digits are their own codes.
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
    return std::string(1, static_cast<char>(virtualKey));
  }
  return "key " + std::to_string(virtualKey);
}

std::string PanelKeyboardBinding(int index) {
  if (!ValidIndex(index)) return {};
  const PanelKey& key = PanelKeys[index];
  std::string binding;
  const auto add = [&binding](const std::string& name) {
    if (!binding.empty()) binding += " or ";
    binding += name;
  };
  if (key.virtualKey1 != 0) add(VirtualKeyName(key.virtualKey1));
  if (key.virtualKey2 != 0) add(VirtualKeyName(key.virtualKey2));
  // A letter typed in either case is one binding.
  const bool sameLetter = key.character2 != 0 && key.character1 != key.character2 &&
                          (key.character1 | 0x20) == (key.character2 | 0x20) &&
                          (key.character1 | 0x20) >= 'a' && (key.character1 | 0x20) <= 'z';
  if (key.character1 != 0) add(std::string(1, key.character1));
  // Bit 0x20 is the case bit of ASCII letters: 'L' (0x4C) and 'l' (0x6C) both become 0x6C. The
  // range test keeps out other pairs that differ in that bit.
  if (key.character2 != 0 && !sameLetter) add(std::string(1, key.character2));
  return binding;
}

std::string PanelEventCaption(KeyEvent event) {
  if (ValidIndex(event)) return PanelKeys[event].caption;
  // Undoes the offset KeyPress adds. Held events must lie outside the key indices, or the test
  // above takes them for plain keys.
  const int arrow = event - KEY_EVENT_HELD;
  if (ValidIndex(arrow) && PanelKeys[arrow].repeatMode == REPEAT_HELD_ARROW) {
    return std::string(PanelKeys[arrow].caption) + " held";
  }
  return {};
}

void PanelButtonDown(int index) {
  if (!ValidIndex(index)) return;
  // Set even while keys are refused, so the repeats go on counting and an arrow still held
  // afterwards continues at its current count.
  buttonStates[index] = 1;
  KeyPress(index, 1);
}

int PanelButtonRepeat(int index) {
  if (!ValidIndex(index) || buttonStates[index] == 0) return 0;
  // The press left 1 here, so the first repeat sends count 2 and the seventh, 1100 ms after the
  // press, sends 8, an arrow's first held event.
  KeyPress(index, buttonStates[index] + 1);
  if (buttonStates[index] < kMaximumButtonState) ++buttonStates[index];
  return BUTTON_NEXT_REPEAT_MS;
}

void PanelButtonUp(int index) {
  if (ValidIndex(index)) buttonStates[index] = 0;
}

int PanelButtonState(int index) { return ValidIndex(index) ? buttonStates[index] : 0; }

void ResetFrontPanel() {
  // A button still down stops repeating, because its next PanelButtonRepeat finds 0 and returns 0.
  for (int& state : buttonStates) state = 0;
  keysRefused = false;
}
