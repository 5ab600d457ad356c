#include "measure/velocity_screen.h"

#include <algorithm>
#include <cmath>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "measure/cable_library.h"
#include "measure/measuring_screen_state.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/distance_scale.h"
#include "measure_model/measuring_state.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/velocity.h"
#include "measure/scale_view.h"
#include "measure/trace_view.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "platform/device.h"
#include "ui/dialogs.h"
#include "ui/fixed_point.h"

namespace {

constexpr std::uint32_t VALUE_X = 140;
constexpr std::uint32_t VALUE_Y = 118;
constexpr std::uint32_t FRACTION_TOP_Y = 53;
constexpr std::uint32_t FRACTION_BOTTOM_Y = 67;
constexpr std::uint32_t FORMULA_Y = 60;
constexpr std::uint32_t COLOUR_LINES = 0;

// What the screen puts back on ESC, and what tells whether the cable kind or a setting
// the waveform was measured with changed.
struct EntryState {
  float velocity;
  std::uint32_t unit;
  std::uint32_t cable;
  std::uint32_t pulse;
  std::uint32_t range;
  std::uint32_t gain;
  std::uint32_t smooth;
  std::uint32_t imped;
};

EntryState TakeEntryState() {
  return {GetVelocity(),         GetParam(PARAM_PV_UNIT), GetParam(PARAM_CABLE),
          GetParam(PARAM_PULSE), GetParam(PARAM_RANGE),   GetParam(PARAM_GAIN),
          GetParam(PARAM_SMOOTH), GetParam(PARAM_IMPED)};
}

void TextAt(std::uint32_t x, std::uint32_t y, StringId id) {
  SetTextPos(x, y);
  DrawText(id);
}
void TextCentredAt(std::uint32_t x, std::uint32_t y, StringId id) {
  SetTextPos(x, y);
  DrawTextCentred(id);
}
void TextRightAt(std::uint32_t x, std::uint32_t y, StringId id) {
  SetTextPos(x, y);
  DrawTextRight(id);
}

// --- The velocity screen ---------------------------------------------------------------

void DrawPvfFormula() {
  TextCentredAt(160, 10, STR_PVF_TITLE);
  TextRightAt(80, FORMULA_Y, STR_PVF_EQUALS);
  TextCentredAt(167, FRACTION_TOP_Y, STR_WAVE_VELOCITY_IN_CABLE);
  TextCentredAt(167, FRACTION_BOTTOM_Y, STR_LIGHT_VELOCITY_IN_SPACE);
  TextAt(254, FORMULA_Y, STR_LESS_THAN_ONE);
  FrameRect(36, 49, 247, 32, COLOUR_LINES);
  HLine(85, 65, 166, COLOUR_LINES);
}

// The one formula without a fraction, hence a single text row and a frame 20 pixels high instead
// of 32.
void DrawVFormula() {
  TextCentredAt(160, 10, STR_V_TITLE);
  TextRightAt(65, FORMULA_Y, STR_V_EQUALS);
  TextCentredAt(149, FORMULA_Y, STR_WAVE_VELOCITY_IN_CABLE);
  TextAt(241, FORMULA_Y, STR_M_PER_US_LABEL);
  FrameRect(36, 55, 247, 20, COLOUR_LINES);
}

void DrawVHalfFormula() {
  TextCentredAt(160, 10, STR_V_HALF_TITLE);
  TextRightAt(38, FORMULA_Y, STR_V_HALF_EQUALS);
  TextCentredAt(163, FRACTION_TOP_Y, STR_WAVE_VELOCITY_IN_CABLE);
  TextCentredAt(163, FRACTION_BOTTOM_Y, STR_FRACTION_TWO);
  // The unit stands at x 289; a wider one ("m/µs", as the value line below writes it)
  // moves left to keep its spacing column and one white pixel before the frame at x 317,
  // and the fraction line ends four pixels before it, as before the narrow one.
  const std::uint32_t unitX = std::min<std::uint32_t>(289, 317 - 1 - static_cast<std::uint32_t>(TextWidth(STR_M_PER_US_LABEL)));
  TextAt(unitX, 58, STR_M_PER_US_LABEL);
  FrameRect(8, 49, 310, 32, COLOUR_LINES);
  HLine(40, 65, unitX - 4 - 40 + 1, COLOUR_LINES);
}

void DrawVopFormula() {
  TextCentredAt(160, 10, STR_VOP_TITLE);
  TextRightAt(32, FORMULA_Y, STR_VOP_EQUALS);
  TextCentredAt(160, FRACTION_TOP_Y, STR_WAVE_VELOCITY_IN_CABLE);
  TextCentredAt(160, FRACTION_BOTTOM_Y, STR_LIGHT_VELOCITY_IN_SPACE);
  TextAt(290, FORMULA_Y, STR_TIMES_100_PERCENT);
  FrameRect(2, 49, 316, 32, COLOUR_LINES);
  HLine(35, 65, 253, COLOUR_LINES);
}

// A unit outside the four draws no formula, in step with the limit text, which then stays empty
// too.
void DrawFormula() {
  switch (GetParam(PARAM_PV_UNIT)) {
    case PV_UNIT_PVF: DrawPvfFormula(); break;
    case PV_UNIT_V: DrawVFormula(); break;
    case PV_UNIT_V_HALF: DrawVHalfFormula(); break;
    case PV_UNIT_VOP: DrawVopFormula(); break;
    default: break;
  }
}

struct LimitTexts {
  std::uint32_t unit;
  StringId normal;
  StringId loaded;
};
constexpr LimitTexts LIMIT_TEXTS[] = {
    {PV_UNIT_PVF, STR_PVF_RANGE_HINT, STR_PVF_LOADED_RANGE_HINT},
    {PV_UNIT_V, STR_V_RANGE_HINT, STR_V_LOADED_RANGE_HINT},
    {PV_UNIT_V_HALF, STR_V_HALF_RANGE_HINT, STR_V_HALF_LOADED_RANGE_HINT},
    {PV_UNIT_VOP, STR_VOP_RANGE_HINT, STR_VOP_LOADED_RANGE_HINT},
};

void DrawLimitText() {
  const std::uint32_t unit = GetParam(PARAM_PV_UNIT);
  for (const LimitTexts& texts : LIMIT_TEXTS) {
    if (texts.unit != unit) continue;
    DrawText(GetParam(PARAM_CABLE) == CABLE_LOADED ? texts.loaded : texts.normal);
  }
}

// The cable kind may be changed on a model with loaded cables, not for a stored result.
bool CableKeyOffered() {
  return !Viewing && !DeviceVariant.coaxModel && DeviceVariant.hasLoadedCable;
}

void DrawVelocityScreen(std::uint32_t cable) {
  ClearScreen();
  DrawFormula();
  if (CableKeyOffered()) {
    TextAt(2, 211, cable == CABLE_LOADED ? STR_LOADED : STR_NON_LOADED);
    SetSoftKey(1, STR_CABLE_LOADING_KEY);
  }
  TextCentredAt(264, 199, STR_CALCULATION_BY);
  TextCentredAt(264, 211, STR_KNOWN_DISTANCE);
  TextRightAt(132, VALUE_Y, STR_ACTUAL_VALUE);
  SetSoftKey(2, STR_EDIT);
  SetSoftKey(3, STR_C_LIBR_KEY);
  SetSoftKey(5, STR_CURSOR_KEY);
  SetSoftKey(6, STR_CURMAR_KEY);
  // The value must be drawn before the limit text: DrawLimitText sets no position of its own and
  // continues from the one left behind.
  DrawParamValueById(ActiveVelocityParam(), VALUE_X, VALUE_Y);
  DrawLimitText();
}

void RestoreEntryState(const EntryState& entry);

// A change here would discard an unsaved result: the operator is asked first, and NO puts
// back every setting the screen was entered with, so the result stays as it was measured.
bool KeepUnsavedResult(const EntryState& entry) {
  if (UnsavedResultMayGo()) return false;
  RestoreEntryState(entry);
  SetParam(PARAM_GAIN, entry.gain);
  SetParam(PARAM_SMOOTH, entry.smooth);
  SetParam(PARAM_IMPED, entry.imped);
  RebuildParamTable(0);
  return true;
}

// The velocity now in force belongs to the cable measured, which is no longer one of the
// library's: the waveform goes only when the cable kind changed.
void AcceptVelocity(const EntryState& entry) {
  if (GetParam(PARAM_CABLE) == entry.cable) {
    SetParam(PARAM_PULSE, entry.pulse);
    SetParam(PARAM_RANGE, entry.range);
    RebuildParamTable(0);
  } else {
    if (KeepUnsavedResult(entry)) return;
    DiscardWaveform();
  }
  char* type = GetParamText(PARAM_CABLE_TYPE);
  if (type != nullptr) type[0] = 0;
  SetParam(PARAM_DIAMETER, static_cast<std::uint32_t>(FIXED_NO_VALUE) & 0xFFFFu);
}

// Leaving through the cable library: the waveform goes when the cable kind changed there,
// or a setting that discards a waveform wherever it is changed (the RANGE, PULSE and GAIN
// lists follow the cable kind). A new velocity alone only rescales it.
void LeaveThroughLibrary(const EntryState& entry) {
  const bool changed =
      GetParam(PARAM_CABLE) != entry.cable || GetParam(PARAM_RANGE) != entry.range ||
      GetParam(PARAM_PULSE) != entry.pulse || GetParam(PARAM_GAIN) != entry.gain ||
      GetParam(PARAM_SMOOTH) != entry.smooth || GetParam(PARAM_IMPED) != entry.imped;
  if (changed && !KeepUnsavedResult(entry)) DiscardWaveform();
}

void RestoreEntryState(const EntryState& entry) {
  // Unit and cable come first, because StoreVelocity picks its factor by the unit in force; a PVF
  // of 0.667 stored under another unit would be scaled by 10 instead of 1000.
  SetParam(PARAM_PV_UNIT, entry.unit);
  SetParam(PARAM_CABLE, entry.cable);
  RebuildParamTable(0);
  StoreVelocity(entry.velocity);
  // Pulse and range follow the velocity, as the rebuilds above may have changed them.
  SetParam(PARAM_PULSE, entry.pulse);
  SetParam(PARAM_RANGE, entry.range);
  RebuildParamTable(0);
}

// EDIT: typed again until the value lies within the limits. True when one was stored.
bool TypeVelocity() {
  for (;;) {
    // The entry comes back as an integer without its point: 667 with 3 decimals means 0.667, 1000
    // with 1 decimal means 100.0.
    const std::int32_t n = EditFixed(FIXED_NO_VALUE, VelocityDecimals(), 0, 9999, VALUE_X, VALUE_Y);
    if (n == FIXED_NO_VALUE || PowerPressed()) return false;
    const float v = VelocityOfEntry(n);
    // Outside the limits the loop simply asks again; only an empty entry or a switch-off ends it
    // without storing.
    if (v >= VelocityMin() && v <= VelocityMax()) {
      StoreVelocity(v);
      return true;
    }
  }
}

// --- Calculation by known distance ------------------------------------------------------

enum class KnownDistance { Cursor, CursorToMarker };

// Prints the bounds with the same number of decimals as the entry that follows, so the operator
// can type what is shown.
void DrawAcceptableRange(const KnownDistanceRange& range) {
  const char* lowFormat = "%7.0f ";
  const char* highFormat = " %7.0f ";
  if (range.decimals == 2) {
    lowFormat = "%7.2f ";
    highFormat = " %7.2f ";
  } else if (range.decimals == 1) {
    lowFormat = "%7.1f ";
    highFormat = " %7.1f ";
  }
  SetTextPos(150, 210);
  DrawFormatted(lowFormat, static_cast<double>(range.minimum));
  DrawText(STR_TO);
  DrawFormatted(highFormat, static_cast<double>(range.maximum));
  DrawText(STR_UNIT_M);
}

void DrawKnownDistanceScreen(KnownDistance kind) {
  ClearScreen();
  TextAt(50, 10, STR_CALCULATION_BY_KNOWN_DISTANCE);
  TextCentredAt(160, 170, STR_ENTER_KNOWN_DISTANCE);
  TextRightAt(150, 210, STR_ACCEPTABLE);
  TextRightAt(195, 190,
              kind == KnownDistance::CursorToMarker ? STR_CURSOR_MARKER_DISTANCE
                                                    : STR_DISTANCE_TO_CURSOR);
  DrawMeasuringFrame();
  // Set before DrawMeasuringArea, which ends by drawing the cursor and the marker.
  MarkerShown = kind == KnownDistance::CursorToMarker;
  DrawScale();
  DrawMeasuringArea(false);
}

// The distance between the chosen points at the present velocity.
float MeasuredDistance(KnownDistance kind) {
  // The marker may lie on either side of the cursor, hence the absolute value; the distance to the
  // cursor counts from sample 0.
  const std::int32_t samples = kind == KnownDistance::CursorToMarker ? std::abs(Marker - Cursor)
                                                                     : Cursor;
  // Sample TRACE_LEN - 1 stands for the full scale, so the divisor is the number of gaps, as in
  // DrawScale.
  return static_cast<float>(samples) * FullScaleDistance() / static_cast<float>(TRACE_LEN - 1);
}

// An entry of 9050 with 2 decimals becomes 905 and then 90.5 m.
float ScaledDistance(std::int32_t entry, int decimals) {
  float d = static_cast<float>(entry);
  for (int i = 0; i < decimals; ++i) d /= 10.0f;
  return d;
}

// Offered again until a known distance gives a velocity within the limits, or the entry
// is left empty.
void CalculateByKnownDistance(KnownDistance kind) {
  for (;;) {
    DrawKnownDistanceScreen(kind);
    // A measured distance of 0, as with the cursor on sample 0, is refused on storing whatever is
    // typed, so then only an empty entry or a switch-off ends the loop.
    const float measured = MeasuredDistance(kind);
    const KnownDistanceRange range = KnownDistanceRangeFor(measured);
    DrawAcceptableRange(range);
    const std::int32_t entry =
        DistanceEntry(DISTANCE_NO_VALUE, range.decimals, 0, 99999, 200, 190);
    if (entry == DISTANCE_NO_VALUE || PowerPressed()) return;
    if (StoreVelocityForKnownDistance(measured, ScaledDistance(entry, range.decimals)) != 0) {
      return;
    }
  }
}

}  // namespace

int VelocityScreen() {
  const EntryState entry = TakeEntryState();
  std::uint32_t cable = entry.cable;
  bool redraw = true;
  for (;;) {
    if (PowerPressed()) return 0;
    if (redraw) DrawVelocityScreen(cable);
    redraw = true;
    const std::uint32_t key = GetKey();
    switch (key) {
      case KEY_POWER:
        return 0;
      case KEY_F2:
        if (TypeVelocity()) {
          AcceptVelocity(entry);
          return 0;
        }
        break;
      case KEY_ENTER:
        AcceptVelocity(entry);
        return 0;
      case KEY_ESC:
        RestoreEntryState(entry);
        return 0;
      case KEY_F1:
        if (!CableKeyOffered()) {
          redraw = false;
          break;
        }
        cable = cable == CABLE_LOADED ? CABLE_NON_LOADED : CABLE_LOADED;
        SetParam(PARAM_CABLE, cable);
        RebuildParamTable(0);
        break;
      case KEY_F3:
        CableLibraryMenu(0);
        LeaveThroughLibrary(entry);
        return 0;
      case KEY_HELP:
        MessageBox(STR_EMPTY, STR_HELP_PROPAGATION_VELOCITY);
        break;
      case KEY_F5:
      case KEY_F6:
        AcceptVelocity(entry);
        CalculateByKnownDistance(key == KEY_F5 ? KnownDistance::Cursor
                                               : KnownDistance::CursorToMarker);
        return 0;
      default:
        redraw = false;
        break;
    }
  }
}
