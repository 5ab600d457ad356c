#include "measure/measuring_screen_view.h"

#include <algorithm>
#include <cstring>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "measure/arcing_sequence.h"
#include "measure/cursor_view.h"
#include "measure/measuring_screen_state.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/distance_scale.h"
#include "measure_model/measuring_modes.h"
#include "measure/screen_layout.h"
#include "measure_model/selected_param.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/zoom_window.h"
#include "measure/scale_view.h"
#include "measure/selection_view.h"
#include "measure/trace_view.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "ui/fixed_point.h"

namespace {

// Labels of the value fields end this far left of their values.
constexpr std::uint32_t LABEL_GAP = 8;
constexpr std::uint32_t FOUND_LABEL_GAP = 12;
// "MAX:" of the auto modes ends here, left of the MAX value.
constexpr std::uint32_t MAX_LABEL_RIGHT = 252;
constexpr std::uint32_t MAX_LABEL_Y = 20;
// The unit of the velocity stands centred under its number.
constexpr std::uint32_t VELOCITY_UNIT_DX = 20;
constexpr std::uint32_t VELOCITY_UNIT_DY = 12;
// The up and down arrows right of a selected field paint up to this column after it.
constexpr std::int32_t SELECTION_ARROW_LAST_COLUMN = 7;
// Widths of the fields repainted after a RANGE change.
constexpr std::uint32_t PULSE_FIELD_WIDTH = 46;
constexpr std::uint32_t GAIN_FIELD_WIDTH = 35;
constexpr std::uint32_t ZOOM_FIELD_WIDTH = 30;
constexpr std::uint32_t SMOOTH_FIELD_WIDTH = 30;
// The status field cleared while the automatic search runs.
constexpr std::uint32_t STATUS_FIELD_WIDTH = 60;
// Where the automatic search says what it does, over the measuring area.
constexpr std::uint32_t NOTICE_X = 160;
constexpr std::uint32_t AUTORANGE_Y = 90;
constexpr std::uint32_t PLEASE_WAIT_Y = 120;

std::uint32_t At(std::int32_t coordinate) { return static_cast<std::uint32_t>(coordinate); }

// Parameter values are kept unsigned, with signed quantities in the low 16 bits: 0xFFFF comes back
// as -1.
std::int32_t Signed16(std::uint32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// Continues at the current text position, so the caller places the text or has just drawn a label.
void DrawValueText(ParamId id, std::uint32_t withUnit) {
  char text[TEXT_BUFFER_BYTES];
  FormatParamValue(FindParam(id), text, sizeof text, withUnit);
  DrawString(text);
}

// The mode name; the part after the prefix ("L1 & ", "CABLE & ") is in blue, as it names
// the waveform drawn in blue. The part comes from the mode's own name, which a language may
// spell out where the soft key that opens the memory has to abbreviate it.
void DrawModeName(std::uint32_t mode) {
  StringId prefix = 0;
  StringId bluePart = 0;
  switch (mode) {
    case MODE_L1_AND_L2: prefix = STR_L1_AND_PREFIX; bluePart = STR_L2; break;
    case MODE_L1_AND_MEMORY: prefix = STR_L1_AND_PREFIX; bluePart = STR_MEMORY; break;
    case MODE_CABLE_AND_MEMORY: prefix = STR_CABLE_AND_PREFIX; bluePart = STR_MEMORY; break;
    default: DrawText(mode); return;
  }
  char name[TEXT_BUFFER_BYTES];
  char start[TEXT_BUFFER_BYTES];
  GetText(name, mode);
  GetText(start, prefix);
  const std::size_t prefixLength = std::strlen(start);
  const bool namedAfterPrefix = std::strncmp(name, start, prefixLength) == 0 && name[prefixLength] != 0;
  DrawString(start);
  ForeColour = COLOUR_BLUE;
  if (namedAfterPrefix) {
    DrawString(name + prefixLength);
  } else {
    DrawText(bluePart);
  }
  ForeColour = COLOUR_BLACK;
}

bool IsMemoryMode(std::uint32_t mode) {
  return IsMemoryOverlayMode(mode) || IsMemoryDifferenceMode(mode);
}

void DrawModeLine(std::uint32_t mode) {
  SetTextPos(At(ScreenLayout.ModeLineX), At(ScreenLayout.ModeLineY));
  DrawText(STR_MODE);
  DrawString(": ");
  DrawModeName(mode);
  if (!Viewing && !IsMemoryMode(mode)) return;
  DrawString("  ");
  if (IsMemoryOverlayMode(mode)) ForeColour = COLOUR_BLUE;
  DrawText(STR_NAME);
  ForeColour = COLOUR_BLACK;
  DrawString(": ");
  // A result saved without a name is listed as "no_name"; its view says the same.
  const char* name = GetParamText(PARAM_RESULT_NAME);
  if (name != nullptr && name[0] == 0) {
    DrawText(STR_NO_NAME);
  } else {
    DrawValueText(PARAM_RESULT_NAME, 0);
  }
}

void DrawCableLine() {
  SetTextPos(At(ScreenLayout.CableLineX), At(ScreenLayout.CableLineY));
  DrawText(STR_CABLE_LOADING_KEY);
  DrawString(": ");
  DrawValueText(PARAM_CABLE_TYPE, 0);
  // FIXED_NO_VALUE marks a cable without a diameter. The comparison needs the sign-extended value,
  // and the line then ends after the cable type.
  if (Signed16(GetParam(PARAM_DIAMETER)) == FIXED_NO_VALUE) return;
  DrawString(" ");
  DrawValueText(PARAM_DIAMETER, 1);
}

void DrawFoundCounter() {
  if (FoundCount <= 0) return;
  if (!FullScreen) {
    SetTextPos(At(ScreenLayout.FoundX) - FOUND_LABEL_GAP, At(ScreenLayout.FoundY));
    DrawTextRight(STR_FOUND);
    DrawString(": ");
  }
  SetTextPos(At(ScreenLayout.FoundX), At(ScreenLayout.FoundY));
  // FoundIndex counts from zero: index 0 of 3 points reads "1/3".
  DrawFormatted("%d/%d", FoundIndex + 1, FoundCount);
}

// A label that ends LABEL_GAP pixels left of its value, followed by ":".
void DrawFieldLabel(StringId label, std::int32_t valueX, std::int32_t y) {
  SetTextPos(At(valueX) - LABEL_GAP, At(y));
  DrawTextRight(label);
  DrawString(":");
}

void DrawVelocityValue() {
  const int index = FindParam(ActiveVelocityParam());
  if (index < 0) return;
  const ParamDef& velocity = ParamTable[index];
  SetTextPos(At(ScreenLayout.VelocityX), At(ScreenLayout.VelocityY));
  DrawFixed(Signed16(velocity.value), static_cast<std::int32_t>(ParamFormatOf(velocity)),
            Signed16(velocity.lo), Signed16(velocity.hi));
  // Under the number there is room for the unit only in the normal layout.
  if (velocity.link == 0 || FullScreen) return;
  // A unit wider than its place under the number (the Russian "м/мкс") starts two white
  // columns right of the arrows that the ZOOM field beside it shows when selected.
  const SelectionField zoom = SelectionFieldOf(PARAM_ZOOM);
  const std::int32_t clearOfZoom = zoom.x + zoom.width + SELECTION_ARROW_LAST_COLUMN + 1 + 2;
  const std::int32_t centred = ScreenLayout.VelocityX + static_cast<std::int32_t>(VELOCITY_UNIT_DX) -
                               TextWidth(velocity.link) / 2;
  SetTextPos(At(std::max(centred, clearOfZoom)), At(ScreenLayout.VelocityY) + VELOCITY_UNIT_DY);
  DrawText(velocity.link);
}

void DrawMeasuringValues(std::uint32_t mode) {
  const bool normal = !FullScreen;
  // The value of PARAM_PV_UNIT is used directly as the string id of the F3 label.
  if (normal) SetSoftKey(3, GetParam(PARAM_PV_UNIT));
  DrawVelocityValue();
  if (normal) DrawFieldLabel(STR_IMPED, ScreenLayout.ImpedX, ScreenLayout.ImpedY);
  DrawParamValueById(PARAM_IMPED, At(ScreenLayout.ImpedX), At(ScreenLayout.ImpedY));
  const bool autoWithoutWaveform =
      TraceState == TRACE_NONE && !Measuring && ClassOfMode(mode) == ModeClass::Auto;
  // An auto mode that has not searched yet shows no RANGE, GAIN, PULSE or SMOOTH. Returning here
  // also leaves soft key 4 free for the "MAX" label that DrawMaxDistance sets in the same state.
  if (autoWithoutWaveform) return;
  if (normal) {
    SetSoftKey(4, STR_RANGE);
    SetSoftKey(5, STR_GAIN);
    SetSoftKey(6, STR_PULSE);
  }
  DrawParamValueById(PARAM_RANGE, At(ScreenLayout.RangeX), At(ScreenLayout.RangeY));
  DrawParamValueById(PARAM_GAIN, At(ScreenLayout.GainX), At(ScreenLayout.GainY));
  DrawParamValueById(PARAM_PULSE, At(ScreenLayout.PulseX), At(ScreenLayout.PulseY));
  if (normal) DrawFieldLabel(STR_SMOOTH, ScreenLayout.SmoothX, ScreenLayout.SmoothY);
  DrawParamValueById(PARAM_SMOOTH, At(ScreenLayout.SmoothX), At(ScreenLayout.SmoothY));
}

// In the auto modes MAX shows with its soft key while idle without a waveform, and without the key
// while measuring, when F4 is RANGE. Once stopped with a waveform it is not drawn.
void DrawMaxDistance(std::uint32_t mode) {
  if (ClassOfMode(mode) != ModeClass::Auto) return;
  const bool normal = !FullScreen;
  if (TraceState == TRACE_NONE && !Measuring && normal) SetSoftKey(4, STR_MAX);
  if (TraceState != TRACE_NONE && !Measuring) return;
  if (normal) {
    char label[TEXT_BUFFER_BYTES];
    GetText(label, STR_MAX);
    // The limit of strncat does not count the terminator, hence the extra 1 taken off the room
    // left.
    std::strncat(label, ":", sizeof label - std::strlen(label) - 1);
    SetTextPos(MAX_LABEL_RIGHT, MAX_LABEL_Y);
    DrawStringRight(label);
  }
  DrawParamValueById(PARAM_MAX, At(ScreenLayout.MaxX), At(ScreenLayout.MaxY));
}

void DrawSoftKeysAndValues(std::uint32_t mode) {
  const bool normal = !FullScreen;
  if (normal && SaveOffered()) SetSoftKey(1, STR_SAVE);
  // Set after "SAVE" so that the arcing label wins when both apply, the same precedence F1Key
  // gives the two actions.
  if (ArcingMayArm()) SetSoftKey(1, STR_ARCING_KEY);
  if (normal) SetSoftKey(2, STR_ZOOM);
  DrawParamValueById(PARAM_ZOOM, At(ScreenLayout.ZoomX), At(ScreenLayout.ZoomY));
  // While arcing is armed, F3 to F6 have other meanings, so its own keys and fields replace the
  // measuring values.
  if (ArcingArmed()) {
    DrawArcingKeysAndFields();
  } else {
    DrawMeasuringValues(mode);
  }
  if (ArcKeyState == ARC_KEYS_HIGH_VOLTAGE) DrawHighVoltageBanner();
  DrawMaxDistance(mode);
}

void DrawStatus() {
  // Viewing is tested first and therefore wins over Measuring.
  const StringId status = Viewing ? STR_MEMORY : Measuring ? STR_MEAS : STR_READY;
  SetTextPos(At(ScreenLayout.StatusX), At(ScreenLayout.StatusY));
  if (FullScreen) {
    DrawText(status);
  } else {
    DrawTextCentred(status);
  }
}

// The field is blanked first because a shorter new value would leave digits of the old one
// standing. The width must cover the longest value and stay clear of the neighbouring fields.
void RepaintValue(ParamId id, std::int32_t x, std::int32_t y, std::uint32_t width) {
  FillRect(At(x), At(y), width, FontHeight, COLOUR_WHITE);
  DrawParamValueById(id, At(x), At(y));
}

}  // namespace

void DrawMeasuringScreen() {
  const std::uint32_t mode = CurrentMode();
  if (FullScreen) {
    FillRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, COLOUR_WHITE);
    DrawBatterySymbol();
  } else {
    ClearScreen();
    DrawModeLine(mode);
    DrawCableLine();
  }
  DrawFoundCounter();
  DrawSoftKeysAndValues(mode);
  if (!FullScreen) DrawReadoutLabels();
  DrawMeasuringFrame();
  DrawScale();
  DrawCursorAndMarker();
  DrawReadouts();
  SelectParam(-1);
  DrawStatus();
}

void ShowAutoSearchNotice() {
  const std::uint32_t x = At(ScreenLayout.StatusX);
  const std::uint32_t y = At(ScreenLayout.StatusY);
  if (FullScreen) {
    FillRect(x, y, STATUS_FIELD_WIDTH, FontHeight, COLOUR_WHITE);
    SetTextPos(x, y);
    DrawText(STR_MEAS);
  } else {
    FillRect(x - STATUS_FIELD_WIDTH, y, 2 * STATUS_FIELD_WIDTH, FontHeight, COLOUR_WHITE);
    SetTextPos(x, y);
    DrawTextCentred(STR_MEAS);
  }
  ClearMeasuringArea();
  SetTextPos(NOTICE_X, AUTORANGE_Y);
  DrawTextCentred(STR_AUTORANGE);
  SetTextPos(NOTICE_X, PLEASE_WAIT_Y);
  DrawTextCentred(STR_PLEASE_WAIT);
}

// A RANGE change is followed by a partial redraw, which leaves the value fields alone; without
// this call they would keep showing the old values.
void RepaintRangeFollowers() {
  RepaintValue(PARAM_PULSE, ScreenLayout.PulseX, ScreenLayout.PulseY, PULSE_FIELD_WIDTH);
  RepaintValue(PARAM_GAIN, ScreenLayout.GainX, ScreenLayout.GainY, GAIN_FIELD_WIDTH);
  RepaintValue(PARAM_ZOOM, ScreenLayout.ZoomX, ScreenLayout.ZoomY, ZOOM_FIELD_WIDTH);
  RepaintValue(PARAM_SMOOTH, ScreenLayout.SmoothX, ScreenLayout.SmoothY, SMOOTH_FIELD_WIDTH);
}
