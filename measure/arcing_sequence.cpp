#include "measure/arcing_sequence.h"

#include <cstdio>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/image.h"
#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "measure_model/acquisition.h"
#include "measure_model/arcing_generator.h"
#include "measure_model/measuring_state.h"
#include "measure/screen_layout.h"
#include "measure_model/selected_param.h"
#include "measure_model/trace_buffers.h"
#include "measure/selection_view.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "platform/device.h"

namespace {

// The value texts of the armed states, above F4 and between F5 and F6.
constexpr std::uint32_t ARCING_MODE_TEXT_X = 185;
constexpr std::uint32_t SURGE_TEXT_X = 265;
constexpr std::uint32_t ARCING_TEXTS_Y = 215;

// The generator's panel between the overview strip (up to x 72) and the read-outs (from
// x 205), where IMPED, SMOOTH and the velocity stand outside the arcing sequence: the
// ARCING VOLTAGE field (the VOLT key edits it there) and, while the high voltage is on,
// what the generator does and the voltage now on the cable.
constexpr std::uint32_t PANEL_LEFT = 80;
constexpr std::uint32_t PANEL_WIDTH = 124;
constexpr std::uint32_t PANEL_VALUE_X = 149;
constexpr std::uint32_t PANEL_LABEL_RIGHT = 141;  // labels end 8 pixels left of the values
constexpr std::uint32_t VOLT_FIELD_Y = 177;
constexpr std::uint32_t GENERATOR_PHASE_Y = 189;
constexpr std::uint32_t GENERATOR_VOLTAGE_Y = 201;

// The high-voltage banner: the warning picture and a red bar with the warning.
constexpr std::uint32_t WARNING_IMAGE = 121;
constexpr std::uint32_t BANNER_X = 40;
constexpr std::uint32_t BANNER_WIDTH = 240;
constexpr std::uint32_t BANNER_HEIGHT = 30;
constexpr std::uint32_t BANNER_TEXT_X = 160;
constexpr std::uint32_t BANNER_TEXT_Y = 2;
constexpr std::uint32_t BANNER_SECOND_LINE_Y = 16;

// What the generator's read-out shows, so that it is drawn only when it changes.
struct ShownGenerator {
  GeneratorPhase phase = GeneratorPhase::Off;
  std::int32_t tenthsOfKv = -1;
};
ShownGenerator shown;

StringId PhaseText(GeneratorPhase phase) {
  switch (phase) {
    case GeneratorPhase::Charging: return STR_CHARGING;
    case GeneratorPhase::Arc: return STR_ARC;
    case GeneratorPhase::Discharging: return STR_DISCHARGING;
    default: return STR_EMPTY;
  }
}

void DrawGeneratorPanel() {
  if (FullScreen) return;
  FillRect(PANEL_LEFT, GENERATOR_PHASE_Y, PANEL_WIDTH, GENERATOR_VOLTAGE_Y + FontHeight -
           GENERATOR_PHASE_Y, COLOUR_WHITE);
  shown.phase = ArcingGeneratorPhase();
  shown.tenthsOfKv = ArcingGeneratorTenthsOfKv();
  if (shown.phase == GeneratorPhase::Off) return;
  SetTextPos(PANEL_LEFT, GENERATOR_PHASE_Y);
  DrawText(PhaseText(shown.phase));
  char unit[TEXT_BUFFER_BYTES];
  GetText(unit, STR_UNIT_KV);
  ForeColour = COLOUR_RED;
  SetTextPos(PANEL_VALUE_X, GENERATOR_VOLTAGE_Y);
  DrawFormatted("%d.%d %s", shown.tenthsOfKv / 10, shown.tenthsOfKv % 10, unit);
  SetNormalColours();
}

void DrawVoltField() {
  if (FullScreen) return;
  SetTextPos(PANEL_LABEL_RIGHT, VOLT_FIELD_Y);
  DrawTextRight(STR_VOLTAGE);
  DrawString(":");
  DrawParamValueById(PARAM_ARCING_VOLTAGE, PANEL_VALUE_X, VOLT_FIELD_Y);
}

}  // namespace

ScreenStep ArmArcing() {
  if (GetParam(PARAM_MODE) != MODE_ARCING || TraceState != TRACE_VALID || !Measuring) {
    return ScreenStep::Stay;
  }
  SimulateAcquisition(1);
  ArmArcingSequence();
  SelectParam(SELECTED_NONE);
  return ScreenStep::Redraw;
}

void DrawArcingKeysAndFields() {
  SetSoftKey(3, STR_ARCING_VOLT_KEY);
  SetSoftKey(4, STR_ARCING_MODE_KEY);
  // Row 215 is the read-out row of the full-screen layout: the texts over the keys would
  // stand in the distances there.
  if (!FullScreen) {
    SetTextPos(ARCING_MODE_TEXT_X, ARCING_TEXTS_Y);
    DrawTextCentred(GetParam(PARAM_ARCING_MODE));
    SetTextPos(SURGE_TEXT_X, ARCING_TEXTS_Y);
    DrawTextCentred(STR_SURGE);
  }
  switch (ArcKeyState) {
    case ARC_KEYS_IDLE: SetSoftKey(5, STR_START); break;
    case ARC_KEYS_FIRST_START: SetSoftKey(6, STR_START); break;
    default:
      if (ArcingGeneratorPhase() != GeneratorPhase::Discharging) SetSoftKey(6, STR_STOP);
      break;
  }
  DrawVoltField();
  if (ArcKeyState == ARC_KEYS_HIGH_VOLTAGE) DrawGeneratorPanel();
}

void DrawHighVoltageBanner() {
  DrawImageById(WARNING_IMAGE, 0, 0);
  FillRect(BANNER_X, 0, BANNER_WIDTH, BANNER_HEIGHT, COLOUR_RED);
  ForeColour = COLOUR_WHITE;
  BackColour = COLOUR_RED;
  SetTextPos(BANNER_TEXT_X, BANNER_TEXT_Y);
  DrawTextCentred(STR_HIGH_VOLTAGE_ON);
  SetTextPos(BANNER_TEXT_X, BANNER_SECOND_LINE_Y);
  DrawTextCentred(STR_DO_NOT_CHANGE_CONNECTIONS);
  SetNormalColours();
}

ScreenStep ArcingVoltKey() {
  if (ArcKeyState == ARC_KEYS_HIGH_VOLTAGE) return ScreenStep::Stay;
  SelectParam(SELECTED_NONE);
  const std::uint32_t result =
      EditParamById(PARAM_ARCING_VOLTAGE, PANEL_VALUE_X, VOLT_FIELD_Y, KEY_ENTER);
  if ((result & EDIT_CHANGED) != 0) ArmArcingSequence();
  return ScreenStep::Redraw;
}

ScreenStep ArcingModeKey() {
  const bool repeated = GetParam(PARAM_ARCING_MODE) == STR_REPEATED;
  SetParam(PARAM_ARCING_MODE, repeated ? STR_ARCING_SINGLE : STR_REPEATED);
  RebuildParamTable(0);
  return ScreenStep::Redraw;
}

ScreenStep ArcingStartKey(std::uint32_t key) {
  if (key == KEY_F5 && ArcKeyState == ARC_KEYS_IDLE) {
    PressFirstArcingStart();
    ClearSoftKey(5);
    SetSoftKey(6, STR_START);
    return ScreenStep::Stay;
  }
  if (key != KEY_F6) return ScreenStep::Stay;
  if (ArcKeyState == ARC_KEYS_FIRST_START) {
    SwitchOnHighVoltage();
    return ScreenStep::Redraw;
  }
  if (ArcKeyState == ARC_KEYS_HIGH_VOLTAGE && BeginDischarge()) {
    if (!FullScreen) ClearSoftKey(6);
    DrawGeneratorPanel();
  }
  return ScreenStep::Stay;
}

void CancelFirstStart() {
  ReleaseArcingStartKeys();
  ClearSoftKey(6);
  SetSoftKey(5, STR_START);
}

ScreenStep RunArcGenerator() {
  if (ArcKeyState != ARC_KEYS_HIGH_VOLTAGE) return ScreenStep::Stay;
  if (TickArcingGenerator()) return ScreenStep::Redraw;
  if (ArcingGeneratorPhase() != shown.phase || ArcingGeneratorTenthsOfKv() != shown.tenthsOfKv) {
    DrawGeneratorPanel();
  }
  return ScreenStep::Stay;
}

void ResetArcingSequence() {
  ResetArcingGenerator();
  shown = ShownGenerator{};
}
