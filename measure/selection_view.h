#pragma once

// The highlight and the arrows of the selected on-screen parameter, and the value fields
// they stand on.

#include <cstdint>

// Height of every value field: the font height.
constexpr std::int32_t SELECTION_FIELD_HEIGHT = 11;

struct SelectionField {
  std::int32_t x, y, width;
};
// The value field of an item in the current layout; width 0 for an item that is never
// selected.
SelectionField SelectionFieldOf(std::int32_t item);

// Selects item p (a parameter id, 1 for the found counter); p equal to the selection
// deselects it; p < 0 only re-highlights the selection on a freshly drawn screen.
int SelectParam(std::int32_t p);

// Steps the selected item for an up or down key and redraws its field. Returns 1 if the
// value changed.
int AdjustSelectedParam(std::uint32_t key);

// refresh false: toggles the highlight and the arrows; true: redraws the arrows in the
// colours of the current limits.
void DrawSelectionMarker(bool refresh);
