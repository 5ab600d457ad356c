#pragma once

// What the measuring screen and its parts (the arcing sequence, the velocity screen) share:
// the measuring state, which the model owns and changes through its transitions, and the
// step the screen takes after a key or an acquisition.

#include "measure_model/measuring_state.h"

// What the screen does after a key or an acquisition.
enum class ScreenStep {
  Stay,           // back to the key loop
  Redraw,         // the whole picture
  PartialRedraw,  // the measuring area only, restarting a running measurement if needed
  Leave,          // back to the caller
};
