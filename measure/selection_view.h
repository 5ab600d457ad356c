#pragma once

// The highlight and the arrows of the selected on-screen parameter.

#include <cstdint>

// Selects item p (a parameter id, 1 for the found counter); p equal to the selection
// deselects it; p < 0 only re-highlights the selection on a freshly drawn screen.
int SelectParam(std::int32_t p);

// Steps the selected item for an up or down key and redraws its field. Returns 1 if the
// value changed.
int AdjustSelectedParam(std::uint32_t key);

// refresh false: toggles the highlight and the arrows; true: redraws the arrows in the
// colours of the current limits.
void DrawSelectionMarker(bool refresh);
