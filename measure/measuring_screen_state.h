#pragma once

// The state of the measuring screen that its parts share: the key loop, the arcing
// sequence and the hooks the result store calls. All of it is reset when the screen is
// entered.

#include <cstdint>

extern bool Measuring;  // a measurement runs
extern bool Viewing;    // a stored result is shown
extern bool Unsaved;    // the screen holds a result that would be lost
// Entered on the result of a test that a power loss interrupted: it may be saved.
extern bool ViewingInterrupted;
// The start keys of the arcing sequence.
constexpr std::int32_t ARC_KEYS_IDLE = 0;
constexpr std::int32_t ARC_KEYS_FIRST_START = 1;  // F5 "START" pressed
constexpr std::int32_t ARC_KEYS_HIGH_VOLTAGE = 2;  // F6 "START" pressed: high voltage on
extern std::int32_t ArcKeyState;

// The conditions shared by the soft keys and their keys.
// A long-time test on one line of a pair ("L1 LONG TIME", "L2 LONG TIME") runs.
bool PairLongTimeRunning();
// MODE is "L1 & MEMORY" or "L1 - MEMORY", which take no measuring keys.
bool PairMemoryMode();
// F1 "SAVE" is offered.
bool SaveOffered();

// What the screen does after a key or an acquisition.
enum class ScreenStep {
  Stay,           // back to the key loop
  Redraw,         // the whole picture
  PartialRedraw,  // the measuring area only, restarting a running measurement if needed
  Leave,          // back to the caller
};
