/*
 * Keeps the measurement flags in one private struct and publishes them as read-only references, so
 * a change has to go through a transition function. The transitions also move TraceState, whose
 * order NONE, VALID, ARMED, ARCED the range comparisons rely on. The questions at the end combine
 * flags, TraceState and the current MODE without changing anything.
 */
#include "measure_model/measuring_state.h"

#include "measure_model/measuring_modes.h"
#include "measure_model/trace_buffers.h"
#include "params/param_ids.h"

namespace {

struct MeasuringState {
  bool measuring = false;
  bool viewing = false;
  bool unsaved = false;
  bool viewingInterrupted = false;
  // The operator answered YES to losing the unsaved result the screen holds.
  bool lossAccepted = false;
  std::int32_t arcKeys = ARC_KEYS_IDLE;
};
MeasuringState state;

void ClearArcingValues() {
  ArcingValue1 = 0;
  ArcingValue2 = 0;
}

}  // namespace

// These references stay bound to the members of state, so a reset must assign into that object, as
// ResetMeasuringState does, and not replace it.
const bool& Measuring = state.measuring;
const bool& Viewing = state.viewing;
const bool& Unsaved = state.unsaved;
const bool& ViewingInterrupted = state.viewingInterrupted;
const std::int32_t& ArcKeyState = state.arcKeys;

void ResetMeasuringState() {
  state = MeasuringState{};
  ClearArcingValues();
  TraceState = TRACE_NONE;
}

void BeginViewing(bool interrupted) {
  // Only a missing trace state is raised to valid; ARMED or ARCED stays. A saved state therefore
  // has to be restored before this call, not after it.
  if (TraceState == TRACE_NONE) TraceState = TRACE_VALID;
  state.viewing = true;
  state.viewingInterrupted = interrupted;
  state.unsaved = interrupted;
  state.lossAccepted = false;
}

void StartMeasurement() {
  state.measuring = true;
  TraceState = TRACE_NONE;
}

void StopMeasurement() { state.measuring = false; }

void DiscardWaveform() { TraceState = TRACE_NONE; }

void RestoreTraceState(std::int32_t saved) {
  TraceState = saved >= TRACE_NONE && saved <= TRACE_ARCED ? saved : TRACE_NONE;
}

void MarkWaveformValid() { TraceState = TRACE_VALID; }

void MarkResultUnsaved() {
  // Only the step from saved to unsaved withdraws the operator's YES. A long-time test that keeps
  // folding into the same unsaved result does not bring the question back.
  if (!state.unsaved) state.lossAccepted = false;  // a new result
  state.unsaved = true;
}

void ForgetUnsavedResult() {
  state.unsaved = false;
  state.lossAccepted = false;
}

// With nothing unsaved this stores false, so an early YES cannot cover a later result.
void AcceptLosingUnsavedResult() { state.lossAccepted = state.unsaved; }

bool UnsavedResultMayBeLost() { return !state.unsaved || state.lossAccepted; }

void SettleStateForRedraw() {
  if (TraceState == TRACE_NONE) state.viewing = false;
  if (!state.measuring) state.arcKeys = ARC_KEYS_IDLE;
}

void DropUnsavedResultWithoutWaveform() {
  if (state.unsaved && TraceState == TRACE_NONE) ForgetUnsavedResult();
}

void ArmArcingSequence() {
  TraceState = TRACE_ARMED;
  ClearArcingValues();
}

void MarkArced() { TraceState = TRACE_ARCED; }

void RearmAfterArc() {
  // Without an arc the state stays as it is, so a call after TRACE_NONE or TRACE_VALID does not
  // arm anything.
  if (TraceState == TRACE_ARCED) TraceState = TRACE_ARMED;
}

void PressFirstArcingStart() { state.arcKeys = ARC_KEYS_FIRST_START; }
void SwitchOnHighVoltageKeys() { state.arcKeys = ARC_KEYS_HIGH_VOLTAGE; }
void ReleaseArcingStartKeys() { state.arcKeys = ARC_KEYS_IDLE; }

bool PairLongTimeRunning() {
  const std::uint32_t mode = CurrentMode();
  return state.measuring && (mode == MODE_L1_LONG_TIME || mode == MODE_L2_LONG_TIME);
}

bool PairMemoryMode() {
  const std::uint32_t mode = CurrentMode();
  return mode == MODE_L1_AND_MEMORY || mode == MODE_L1_MINUS_MEMORY;
}

bool ArcingMayArm() {
  // TRACE_NONE passes too, so this is already true between START and the first complete picture.
  return CurrentMode() == MODE_ARCING && TraceState <= TRACE_VALID && state.measuring;
}

bool ArcingArmed() {
  return CurrentMode() == MODE_ARCING && TraceState > TRACE_VALID && state.measuring;
}

bool SavePermitted() {
  return (!state.viewing || state.viewingInterrupted) && !PairLongTimeRunning() &&
         !PairMemoryMode() && !(CurrentMode() == MODE_ARCING && state.measuring);
}

bool SaveOffered() { return TraceState != TRACE_NONE && SavePermitted(); }
