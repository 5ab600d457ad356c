#pragma once

// The measuring parameter selected on the measuring screen and how the arrow keys step
// it. Where its value field stands is the view's (measure/selection_view.h).

#include <cstdint>

// 0: nothing; 1: the found-point counter; otherwise the id of the selected parameter.
extern std::int32_t SelectedParam;
constexpr std::int32_t SELECTED_NONE = 0;
constexpr std::int32_t SELECTED_FOUND_COUNTER = 1;

// Where the value of an item stands in its stepping range. For lists, current is the
// position in the list and up moves towards position 0.
struct SelectionRange {
  std::int32_t current, lowest, highest;
  bool isList;
};
SelectionRange SelectionRangeOf(std::int32_t item);
// Whether up / down can move the item further.
bool SelectionCanStepUp(const SelectionRange& range);
bool SelectionCanStepDown(const SelectionRange& range);

// The selection logic of SelectParam without its drawing: p equal to the selection
// deselects; with found points, the found counter stands in for no selection.
void ChooseSelectedParam(std::int32_t p);

// Steps the selected item for an up or down key (held keys step numbers by 10) and stores
// it, with ApplyRangeDefaults(SelectedParam) for a parameter. Returns 1 if the value changed, 0 if not.
int StepSelectedParam(std::uint32_t key);

// Back to program start.
void ResetSelectedParam();
