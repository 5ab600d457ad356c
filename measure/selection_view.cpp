/*
 * Marks the selected item by inverting its field and drawing an up and a down arrow to the right
 * of it, and repaints the value after a step. The marker is a toggle whose state lives in the
 * pixels, not in a variable: the same call draws or removes it, so the calls must stay paired
 * unless the picture was drawn afresh in between.
 */
#include "measure/selection_view.h"

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/string_table.h"
#include "measure/screen_layout.h"
#include "measure_model/selected_param.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/velocity.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "ui/fixed_point.h"

namespace {

void DrawUpArrow(std::int32_t x, std::int32_t y, std::uint32_t colour) {
  const auto ux = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  PutPixel(ux(x + 4), ux(y + 1), colour);
  HLine(ux(x + 3), ux(y + 2), 3, colour);
  HLine(ux(x + 2), ux(y + 3), 5, colour);
  HLine(ux(x + 1), ux(y + 4), 7, colour);
}

void DrawDownArrow(std::int32_t x, std::int32_t y, std::uint32_t colour) {
  const auto ux = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
  HLine(ux(x + 1), ux(y + 6), 7, colour);
  HLine(ux(x + 2), ux(y + 7), 5, colour);
  HLine(ux(x + 3), ux(y + 8), 3, colour);
  PutPixel(ux(x + 4), ux(y + 9), colour);
}

// The value of the selected item as the field shows it, in inverse colours.
void DrawSelectedValue(const SelectionField& field) {
  // Black first, so nothing of a longer old value stays; this also leaves the field already
  // inverted.
  FillRect(static_cast<std::uint32_t>(field.x), static_cast<std::uint32_t>(field.y),
           static_cast<std::uint32_t>(field.width), SELECTION_FIELD_HEIGHT, COLOUR_BLACK);
  SetTextPos(static_cast<std::uint32_t>(field.x), static_cast<std::uint32_t>(field.y));
  SetInverseColours();
  if (SelectedParam == SELECTED_FOUND_COUNTER) {
    DrawFormatted("%d/%d", static_cast<int>(FoundIndex + 1), static_cast<int>(FoundCount));
  } else {
    const ParamId id = static_cast<ParamId>(SelectedParam);
    const int index = FindParam(id);
    if (index >= 0 && GetParamType(id) == PT_ENUM) {
      DrawText(GetParam(id));
    } else if (index >= 0) {
      const ParamDef& def = ParamTable[index];
      DrawFixed(static_cast<std::int16_t>(def.value), static_cast<std::int32_t>(ParamFormatOf(def)),
                static_cast<std::int32_t>(def.lo), static_cast<std::int32_t>(def.hi));
    }
  }
  SetNormalColours();
}

}  // namespace

// The arrows start at x + width: for ZOOM in the normal layout, 61 + 46 = 107, which puts their
// tips at column 111. Width 0 means the item has no field, and no marker is drawn for it.
SelectionField SelectionFieldOf(std::int32_t item) {
  const MeasuringLayout& l = ScreenLayout;
  if (item == SELECTED_FOUND_COUNTER) return {l.FoundX, l.FoundY, 31};
  if (IsVelocityParam(item)) return {l.VelocityX, l.VelocityY, 40};
  switch (item) {
    case PARAM_RANGE:
      return {l.RangeX, l.RangeY, 50};
    case PARAM_PULSE:
      return {l.PulseX, l.PulseY, 46};
    case PARAM_GAIN:
      return {l.GainX, l.GainY, 35};
    case PARAM_ZOOM:
      return {l.ZoomX, l.ZoomY, 46};
    case PARAM_SMOOTH:
      return {l.SmoothX, l.SmoothY, 46};
    case PARAM_IMPED:
      return {l.ImpedX, l.ImpedY, 50};
    default:
      return {0, 0, 0};
  }
}

// Takes the marker off the old item before the selection changes, as its place is derived from
// SelectedParam. A negative p only toggles the current marker, which puts it back after a full
// redraw.
int SelectParam(std::int32_t p) {
  if (SelectedParam != SELECTED_NONE) DrawSelectionMarker(false);
  if (p < 0) return 0;
  ChooseSelectedParam(p);
  if (SelectedParam != SELECTED_NONE) DrawSelectionMarker(false);
  return 0;
}

void DrawSelectionMarker(bool refresh) {
  const SelectionField field = SelectionFieldOf(SelectedParam);
  if (field.width == 0) return;
  const SelectionRange range = SelectionRangeOf(SelectedParam);
  if (!refresh) {
    InvertRect(static_cast<std::uint32_t>(field.x), static_cast<std::uint32_t>(field.y),
               static_cast<std::uint32_t>(field.width), SELECTION_FIELD_HEIGHT);
  }
  const std::int32_t x = field.x + field.width;
  // The tip of the up arrow is white while no arrows are drawn.
  if (GetPixel(static_cast<std::uint32_t>(x + 4), static_cast<std::uint32_t>(field.y + 1)) ==
      COLOUR_WHITE) {
    // No arrows stand here yet, so they are drawn. With a black or grey tip and no refresh asked
    // for, they are painted over in white instead.
    refresh = true;
  }
  const auto colourOf = [refresh](bool canMove) {
    if (!refresh) return COLOUR_WHITE;
    return canMove ? COLOUR_BLACK : COLOUR_GREY;
  };
  DrawUpArrow(x, field.y, colourOf(SelectionCanStepUp(range)));
  DrawDownArrow(x, field.y, colourOf(SelectionCanStepDown(range)));
}

int AdjustSelectedParam(std::uint32_t key) {
  if (!StepSelectedParam(key)) return 0;
  const SelectionField field = SelectionFieldOf(SelectedParam);
  if (field.width > 0) {
    DrawSelectedValue(field);
    // With refresh, because DrawSelectedValue has already painted the field inverse and inverting
    // it again would undo that; the arrows are redrawn because one may turn grey or black at a
    // limit.
    DrawSelectionMarker(true);
  }
  return 1;
}
