#include "measure/measuring_screen.h"

#include <algorithm>

#include "gfx/soft_keys.h"
#include "gfx/string_ids.h"
#include "measure/arcing_sequence.h"
#include "measure/cursor_keys.h"
#include "measure/cursor_view.h"
#include "measure/measuring_screen_state.h"
#include "measure/measuring_screen_view.h"
#include "measure_model/acquisition.h"
#include "measure_model/arcing_generator.h"
#include "measure_model/cursor_marker.h"
#include "measure_model/distance_scale.h"
#include "measure_model/measuring_defaults.h"
#include "measure_model/measuring_modes.h"
#include "measure/screen_layout.h"
#include "measure_model/selected_param.h"
#include "measure_model/trace_buffers.h"
#include "measure_model/velocity.h"
#include "measure_model/zoom_window.h"
#include "measure/scale_view.h"
#include "measure/selection_view.h"
#include "measure/store_recall.h"
#include "measure/trace_view.h"
#include "measure/velocity_screen.h"
#include "params/param_ids.h"
#include "params/param_sets.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "platform/device.h"
#include "platform/nv_record.h"
#include "store/result_store.h"
#include "ui/dialogs.h"

namespace {

// A held arrow moves the cursor ten display columns at a time.
constexpr std::int32_t LONG_CURSOR_STEP = 10;

// F1 "SAVE" was labelled by an acquisition since the last redraw: the label is drawn once,
// not with every acquisition.
bool saveLabelledWhileMeasuring;

bool IsAutoMode(std::uint32_t mode) { return ClassOfMode(mode) == ModeClass::Auto; }

bool ForcesNonLoadedCable(std::uint32_t mode) {
  return mode == MODE_L1_AUTO || mode == MODE_XTALK_AUTO || mode == MODE_ARCING;
}

void Deselect() { SelectParam(SELECTED_NONE); }

// The found point's RANGE, PULSE and GAIN, with the lists and limits that follow from them
// derived again, so that the arrow keys step PULSE in the list of the new range.
void TakeFoundPoint() {
  ApplyFoundPoint();
  RebuildParamTable(0);
}

// --- Entry ------------------------------------------------------------------------------

// The settings the result of an interrupted test was measured with, from its parameter
// records. Without them the result would be read and saved again in the mode of the
// moment, which loses the envelope of a long-time test and the second waveform of two
// lines or of arcing.
void ApplyInterruptedTestSettings() { ApplyResultParams(CurrentResult); }

// False when the screen is to be left at once (no stored waveform chosen for a memory mode).
bool EnterScreen(std::uint32_t flags) {
  const std::uint32_t mode = CurrentMode();
  if (ForcesNonLoadedCable(mode)) SetParam(PARAM_CABLE, CABLE_NON_LOADED);
  RebuildParamTable(0);
  SimulateAcquisition(-1);
  ResetMeasuringState();
  ResetArcingSequence();
  ForgetFoundPoints();
  ResetSelectedParam();
  SecondTraceShift = 0;
  SetLayout(false);
  if ((flags & MS_VIEW) != 0) {
    if ((flags & MS_INTERRUPTED) != 0) ApplyInterruptedTestSettings();
    LoadResult(LOAD_CURRENT);
    BeginViewing((flags & MS_INTERRUPTED) != 0);
    return true;
  }
  if (IsMemoryOverlayMode(mode) || IsMemoryDifferenceMode(mode)) {
    if (LoadResult(LOAD_AS_MEMORY) == 0) return false;
    DiscardWaveform();
  }
  return true;
}

// --- Drawing steps ------------------------------------------------------------------------

// The end of every redraw: the measuring area, and a measurement that starts or restarts.
void DrawAreaAndRestart() {
  if (TraceState == TRACE_NONE) ResetEnvelopes();
  DrawMeasuringArea(false);
  DropUnsavedResultWithoutWaveform();
  if (!Measuring) PulseOutput(0);
  if (Measuring && TraceState == TRACE_NONE) {
    BeginAcquisitions();
    IdlePoll();
    SimulateAcquisition(0);
  }
}

// The state a full redraw starts from; the views draw it and change nothing.
void PrepareRedraw() {
  FollowZoomSetting();
  SettleStateForRedraw();
  MarkerShown = true;
  OverviewEnabled = true;
}

void PartialRedraw() {
  if (TraceState == TRACE_NONE && !Measuring && !FullScreen) ClearSoftKey(1);
  DrawAreaAndRestart();
}

void Draw(ScreenStep step) {
  saveLabelledWhileMeasuring = false;
  if (step == ScreenStep::Redraw) {
    PrepareRedraw();
    DrawMeasuringScreen();
    DrawAreaAndRestart();
  } else if (step == ScreenStep::PartialRedraw) {
    PartialRedraw();
  }
}

// --- Acquisition ------------------------------------------------------------------------

ScreenStep AcquisitionStep() {
  if (CurrentMode() == MODE_ARCING) {
    const ScreenStep generator = RunArcGenerator();
    if (generator != ScreenStep::Stay) return generator;
  }
  const int taken = TakeAcquisition();
  if (taken == ACQUISITION_DISCARDED) return ScreenStep::Stay;
  if (taken == ACQUISITION_ENDED) return ScreenStep::Redraw;
  DrawMeasuringArea(false);
  // SAVE is labelled from the first acquisition on, before L1 & L2 has its whole picture.
  if (!FullScreen && SavePermitted() && !saveLabelledWhileMeasuring) {
    SetSoftKey(1, STR_SAVE);
    saveLabelledWhileMeasuring = true;
  }
  return ScreenStep::Stay;
}

// --- Start and stop -----------------------------------------------------------------------

ScreenStep RunAutoSearch() {
  Deselect();
  ShowAutoSearchNotice();
  IdlePoll();
  switch (AutoSearch()) {
    case AUTO_SEARCH_NOT_FOUND:
      StopMeasurement();
      MessageBox(STR_TDR, STR_NOT_FOUND);
      return ScreenStep::Redraw;
    case AUTO_SEARCH_ABANDONED:
      StopMeasurement();
      return ScreenStep::Redraw;
    case AUTO_SEARCH_LEAVE:
      return ScreenStep::Leave;
    default:
      TakeFoundPoint();
      Deselect();  // with found points this selects the found-point counter
      return ScreenStep::Redraw;
  }
}

bool DropsSelectionForLongTime(std::int32_t selected) {
  return selected == static_cast<std::int32_t>(PARAM_RANGE) ||
         selected == static_cast<std::int32_t>(PARAM_GAIN) ||
         selected == static_cast<std::int32_t>(PARAM_PULSE) ||
         selected == static_cast<std::int32_t>(PARAM_SMOOTH) ||
         selected == static_cast<std::int32_t>(PARAM_IMPED);
}

ScreenStep StartOrStop() {
  Deselect();
  if (!Measuring && !UnsavedResultMayGo()) return ScreenStep::Redraw;
  const bool starting = !Measuring;
  if (starting && SaveResult(SAVE_TRIAL) == 0) return ScreenStep::Redraw;
  if (starting) {
    StartMeasurement();
  } else {
    StopMeasurement();
  }
  const std::uint32_t mode = CurrentMode();
  if (starting && IsAutoMode(mode)) return RunAutoSearch();
  if (starting && IsLongTimeMode(mode) && DropsSelectionForLongTime(SelectedParam)) Deselect();
  if (FoundCount != 0) {
    ForgetFoundPoints();
    Deselect();
  }
  if (!starting) SwitchOffHighVoltage();
  return ScreenStep::Redraw;
}

// --- Keys ---------------------------------------------------------------------------------

// The measuring keys F4, F5, F6 and 0 are taken.
bool MeasuringKeysTaken() {
  return !Viewing && !PairLongTimeRunning() && !PairMemoryMode();
}

ScreenStep SaveKey() {
  if (!SaveOffered()) return ScreenStep::Stay;
  ForgetFoundPoints();
  Deselect();
  StopMeasurement();
  PulseOutput(0);
  SwitchOffHighVoltage();
  if (StoreRecallMenu(true, STORE_CHOICE_RESULT | STORE_CHOICE_SETUP) != 0) ForgetUnsavedResult();
  return ScreenStep::Redraw;
}

ScreenStep F1Key() {
  if (ArcingMayArm()) return ArmArcing();
  return SaveKey();
}

ScreenStep ZoomKey() {
  if (ArcKeyState == ARC_KEYS_HIGH_VOLTAGE) return ScreenStep::Stay;
  if (SelectedParam == static_cast<std::int32_t>(PARAM_ZOOM) && !FullScreen) {
    SetLayout(true);
    return ScreenStep::Redraw;
  }
  SelectParam(static_cast<std::int32_t>(PARAM_ZOOM));
  return ScreenStep::Stay;
}

ScreenStep VelocityKey() {
  if (ArcingArmed()) return ArcingVoltKey();
  if (PairLongTimeRunning() || PairMemoryMode()) return ScreenStep::Stay;
  if (Measuring) {
    SelectParam(static_cast<std::int32_t>(ActiveVelocityParam()));
    return ScreenStep::Stay;
  }
  OverviewEnabled = false;
  VelocityScreen();
  return ScreenStep::Redraw;
}

// F4 RANGE (or MAX), F5 GAIN, F6 PULSE, 0 SMOOTH.
ScreenStep MeasuringParamKey(std::uint32_t key) {
  if (!MeasuringKeysTaken()) return ScreenStep::Stay;
  if (ArcingArmed()) {
    if (key == KEY_F4) return ArcingModeKey();
    if (key == KEY_F5 || key == KEY_F6) return ArcingStartKey(key);
    return ScreenStep::Stay;  // KEY_0: there is no SMOOTH while armed
  }
  if (!UnsavedResultMayGo()) return ScreenStep::Redraw;
  const std::uint32_t mode = CurrentMode();
  if (Measuring || !IsAutoMode(mode)) {
    ParamId param = PARAM_SMOOTH;
    if (key == KEY_F4) param = PARAM_RANGE;
    if (key == KEY_F5) param = PARAM_GAIN;
    if (key == KEY_F6) param = PARAM_PULSE;
    SelectParam(static_cast<std::int32_t>(param));
  }
  if (key == KEY_F4 && TraceState == TRACE_NONE && !Measuring && IsAutoMode(mode)) {
    EditParamById(PARAM_MAX, static_cast<std::uint32_t>(ScreenLayout.MaxX),
                  static_cast<std::uint32_t>(ScreenLayout.MaxY), KEY_ENTER);
    return ScreenStep::Redraw;
  }
  return Unsaved ? ScreenStep::Redraw : ScreenStep::Stay;
}

ScreenStep EscKey() {
  if (FullScreen) {
    SetLayout(false);
    return ScreenStep::Redraw;
  }
  const std::uint32_t mode = CurrentMode();
  if (Measuring && IsLongTimeMode(mode)) return ScreenStep::Stay;
  PulseOutput(0);
  StopMeasurement();
  SwitchOffHighVoltage();
  if (!UnsavedResultMayGo()) return ScreenStep::Redraw;
  ForgetUnsavedResult();
  return ScreenStep::Leave;
}

// What follows a value changed on the screen.
ScreenStep FollowChangedValue() {
  const std::int32_t selected = SelectedParam;
  if (selected == SELECTED_FOUND_COUNTER) {
    TakeFoundPoint();
    DiscardWaveform();
    return ScreenStep::Redraw;
  }
  if (selected == static_cast<std::int32_t>(PARAM_RANGE)) {
    RepaintRangeFollowers();
    ApplyZoom();
    DrawReadouts();
    DiscardWaveform();
    return Viewing ? ScreenStep::Redraw : ScreenStep::PartialRedraw;
  }
  if (IsVelocityParam(selected)) {
    DrawScale();
    DrawReadouts();
    return ScreenStep::PartialRedraw;
  }
  if (selected == static_cast<std::int32_t>(PARAM_ZOOM)) {
    ApplyZoom();
    return ScreenStep::PartialRedraw;
  }
  DiscardWaveform();  // PULSE, GAIN, SMOOTH, IMPED
  return Viewing ? ScreenStep::Redraw : ScreenStep::PartialRedraw;
}

// A new value of the item discards the waveform (see FollowChangedValue).
bool ChangeDiscardsWaveform(std::int32_t selected) {
  return selected != static_cast<std::int32_t>(PARAM_ZOOM) && !IsVelocityParam(selected);
}

bool SelectionWouldStep(std::uint32_t key) {
  const SelectionRange range = SelectionRangeOf(SelectedParam);
  const bool up = key == KEY_UP || key == KEY_UP_LONG;
  return up ? SelectionCanStepUp(range) : SelectionCanStepDown(range);
}

ScreenStep UpDownKey(std::uint32_t key) {
  if (SelectedParam != SELECTED_NONE) {
    if (ChangeDiscardsWaveform(SelectedParam) && SelectionWouldStep(key) &&
        !UnsavedResultMayGo()) {
      return ScreenStep::Redraw;
    }
    if (AdjustSelectedParam(key) == 0) return ScreenStep::Stay;
    return FollowChangedValue();
  }
  const bool up = key == KEY_UP || key == KEY_UP_LONG;
  if (ShiftSecondTrace(up ? 1 : -1, SecondTraceShiftLimit()) != 0) DrawMeasuringArea(false);
  return ScreenStep::Stay;
}

// Power stops the measurement and keeps an unsaved result for the next power-on, which
// offers it as an interrupted test; then the power sequence unwinds the menus behind.
ScreenStep PowerOff() {
  PulseOutput(0);
  StopMeasurement();
  SwitchOffHighVoltage();
  if (Unsaved) SaveResult(SAVE_AUTO);
  ForgetUnsavedResult();
  return ScreenStep::Leave;
}

ScreenStep HandleKey(std::uint32_t key) {
  if (ArcKeyState == ARC_KEYS_FIRST_START && key != KEY_F5 && key != KEY_F6) CancelFirstStart();
  switch (key) {
    case KEY_POWER: return PowerOff();
    case KEY_F1: return F1Key();
    case KEY_F2: return ZoomKey();
    case KEY_F3: return VelocityKey();
    case KEY_F4:
    case KEY_F5:
    case KEY_F6:
    case KEY_0: return MeasuringParamKey(key);
    case KEY_START_STOP: return Viewing ? ScreenStep::Stay : StartOrStop();
    case KEY_ESC: return EscKey();
    case KEY_ENTER: Deselect(); return ScreenStep::Stay;
    case KEY_UP:
    case KEY_UP_LONG:
    case KEY_DOWN:
    case KEY_DOWN_LONG: return UpDownKey(key);
    case KEY_RIGHT: MoveCursor(ZoomStep); return ScreenStep::Stay;
    case KEY_RIGHT_LONG: MoveCursor(LONG_CURSOR_STEP * ZoomStep); return ScreenStep::Stay;
    case KEY_LEFT: MoveCursor(-ZoomStep); return ScreenStep::Stay;
    case KEY_LEFT_LONG: MoveCursor(-LONG_CURSOR_STEP * ZoomStep); return ScreenStep::Stay;
    case KEY_MARKER: SetMarker(); return ScreenStep::Stay;
    default: return ScreenStep::Stay;
  }
}

// One acquisition whenever no key waits; a key is taken between acquisitions.
ScreenStep RunKeyLoop() {
  while (true) {
    if (PowerPressed()) return PowerOff();
    ScreenStep step = ScreenStep::Stay;
    if (IdlePoll() != 0) {
      step = HandleKey(GetKey());
    } else if (Measuring && AcquisitionReady()) {
      step = AcquisitionStep();
    }
    if (step != ScreenStep::Stay) return step;
  }
}

bool HoldsUnsavedResult() { return Unsaved; }

}  // namespace

bool UnsavedResultMayGo() {
  if (UnsavedResultMayBeLost()) return true;
  if (AskYesNo(STR_EMPTY, STR_UNSAVED_RESULTS_LOST_QUESTION) != 1) return false;
  AcceptLosingUnsavedResult();
  return true;
}

int MeasuringScreen(std::uint32_t flags) {
  if (!EnterScreen(flags)) return 0;
  ScreenStep step = ScreenStep::Redraw;
  while (step != ScreenStep::Leave) {
    if (PowerPressed()) {
      PowerOff();
      break;
    }
    Draw(step);
    step = RunKeyLoop();
  }
  return 0;
}

void InstallMeasuringScreenHooks() {
  SetResultViewer(MeasuringScreen);
  SetUnsavedResultTest(HoldsUnsavedResult);
}

void ResetMeasuringScreen() {
  ResetScreenLayout();
  ResetArcingSequence();
}
