#pragma once

// The front panel's keys as every back end shares them: the 28-key table with positions
// and keyboard bindings, the press rule and the held-button repeat. The back ends only
// turn their mouse, keyboard and timer events into these calls.

#include <cstdint>
#include <string>

#include "platform/device.h"

constexpr int PANEL_KEY_COUNT = 28;
constexpr int PANEL_KEY_SIZE = 36;
constexpr int REPEAT_ONE_EVENT = 0;   // one event per press
constexpr int REPEAT_HELD_ARROW = 2;  // arrows: held-arrow events from the eighth count on

// Button repeat: the first repeat after 500 ms, then every 100 ms.
constexpr int BUTTON_FIRST_REPEAT_MS = 500;
constexpr int BUTTON_NEXT_REPEAT_MS = 100;

// Win32 virtual-key codes of the keys the panel answers to.
constexpr int VK_BACK = 8;
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_L = 76;
constexpr int VK_F1 = 112;
constexpr int VK_F12 = 123;

// Menu commands of the front panel.
constexpr int COMMAND_KEY_FIRST = 20;  // 20 + key index, from a key button
constexpr int COMMAND_COPY = 90;
constexpr int COMMAND_MOVIE_DELETE = 91;
constexpr int COMMAND_MOVIE_PLAY = 92;
constexpr int COMMAND_MOVIE_RECORD = 93;
constexpr int COMMAND_DISPLAY = 97;
constexpr int COMMAND_ABOUT = 98;
constexpr int COMMAND_EXIT = 99;

struct PanelKey {
  const char* name;     // lower case, as scripts name it
  const char* label;    // as the panel shows it
  const char* caption;  // as a presenter names it to the audience ("F1", "5", "START STOP")
  int x;
  int y;
  int repeatMode;
  int virtualKey1;
  int virtualKey2;
  char character1;
  char character2;
};

extern const PanelKey PanelKeys[PANEL_KEY_COUNT];

// LCD view placement in the front panel's client area.
constexpr int PANEL_WIDTH = 575;
constexpr int PANEL_HEIGHT = 370;
constexpr int LCD_X = 80;
constexpr int LCD_Y = 38;

// The key index named name ("power", "f1", ..., "start", in any case), or -1.
int FindPanelKeyByName(const char* name);

// The first key bound to the virtual-key code or typed character, or -1.
int PanelKeyOfVirtualKey(int virtualKey);
int PanelKeyOfCharacter(int character);

// How the PC keyboard presses key index, for the keyboard map shown to the user: for
// example "F12", "Left arrow or Backspace", "- or ."; empty for a key without binding.
std::string PanelKeyboardBinding(int index);
// The name of a virtual-key code on a PC keyboard ("F1", "Enter", "Up arrow", "L").
std::string VirtualKeyName(int virtualKey);

// The caption of an event: the key's caption, with " held" for a held arrow; empty for
// anything else.
std::string PanelEventCaption(KeyEvent event);

// What an audience sees of the keys. The observer hears of every event the panel puts
// (mouse or keyboard), every event a playing movie puts, and every key press ignored
// because a movie plays.
enum PanelKeySource {
  PANEL_KEY_PRESSED,  // put by the mouse or the keyboard
  PANEL_KEY_PLAYED,   // put by a playing movie
  PANEL_KEY_IGNORED,  // pressed while a movie plays, and not put
};
using PanelKeyObserver = void (*)(KeyEvent event, PanelKeySource source);
void SetPanelKeyObserver(PanelKeyObserver observer);
void NotifyPanelKey(KeyEvent event, PanelKeySource source);

// While the panel's keys are refused (a movie plays), a press is only told to the observer
// as PANEL_KEY_IGNORED. The movie player sets it; ResetFrontPanel clears it.
void SetPanelKeysRefused(bool refused);

// Presses key index with count n (1 at the press, 2, 3, ... while held). Ignored while the
// keys are refused.
void KeyPress(int index, int count);

// Keyboard: the first key bound to the virtual-key code or typed character is pressed
// with the given repeat count. Returns 1 when a key matched (so the back end swallows the
// event), else 0.
int PanelKeyDown(int virtualKey, int repeatCount);
int PanelCharacter(int character, int repeatCount);

// Mouse on a key button. PanelButtonDown presses the key; the back end then captures the
// mouse and starts the button's repeat timer at BUTTON_FIRST_REPEAT_MS. On each expiry it
// calls PanelButtonRepeat and restarts the timer with the returned interval (0: stop). On
// release or lost capture it calls PanelButtonUp and stops the timer. Nothing is sent on
// release.
void PanelButtonDown(int index);
int PanelButtonRepeat(int index);
void PanelButtonUp(int index);
int PanelButtonState(int index);  // 0 up; 1..255 held (the next count - 1)

void ResetFrontPanel();
