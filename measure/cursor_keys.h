#pragma once

// The cursor keys of the measuring screen: the model's cursor and marker moved, then the
// measuring area, the scale and the read-outs drawn again as far as they changed.

#include <cstdint>

// The arrow keys: moves the cursor, scrolls the window when the cursor leaves it, and
// redraws.
void MoveCursor(std::int32_t steps);

// KEY_MARKER: drops the marker at the cursor and redraws.
void SetMarker();
