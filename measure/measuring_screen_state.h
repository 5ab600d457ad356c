#pragma once

// What the measuring screen and its parts (the arcing sequence, the velocity screen) share:
// the measuring state, which the model owns and changes through its transitions, and the
// step the screen takes after a key or an acquisition.

#include "measure_model/measuring_state.h"

// The question before a step would lose the unsaved result, whatever is selected: "Unsaved
// results will be lost." False when the operator said NO (the caller redraws and does
// nothing else); after YES the same result goes without asking again.
bool UnsavedResultMayGo();

// What the screen does after a key or an acquisition.
enum class ScreenStep {
  Stay,           // back to the key loop
  Redraw,         // the whole picture
  PartialRedraw,  // the measuring area only, restarting a running measurement if needed
  Leave,          // back to the caller
};
