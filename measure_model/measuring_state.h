#pragma once

// The state of a measurement on the measuring screen, owned here: whether a measurement
// runs, a stored result is shown, the screen holds a result that would be lost, and where
// the start keys of the arcing sequence stand. Everyone reads it; only the transitions
// below change it, together with TraceState (measure_model/trace_buffers.h), so that the
// rules tying the flags to the waveform live in one place.

#include <cstdint>

extern const bool& Measuring;  // a measurement runs
extern const bool& Viewing;    // a stored result is shown
extern const bool& Unsaved;    // the screen holds a result that would be lost
// Entered on the result of a test that a power loss interrupted: it may be saved.
extern const bool& ViewingInterrupted;

// The start keys of the arcing sequence.
constexpr std::int32_t ARC_KEYS_IDLE = 0;
constexpr std::int32_t ARC_KEYS_FIRST_START = 1;   // F5 "START" pressed
constexpr std::int32_t ARC_KEYS_HIGH_VOLTAGE = 2;  // F6 "START" pressed: high voltage on
extern const std::int32_t& ArcKeyState;

// --- Transitions ------------------------------------------------------------------------

// Entry of the screen and program start: nothing runs, is viewed or unsaved; no waveform,
// no arcing values, the arcing start keys idle.
void ResetMeasuringState();
// A stored result was loaded to be viewed; the result of an interrupted test counts as
// unsaved. A result stored without a trace state shows its waveform.
void BeginViewing(bool interrupted);
// START: the waveform of the screen goes, the measurement runs.
void StartMeasurement();
// The measurement ends (STOP, SAVE, ESC, power, a single acquisition, the search).
void StopMeasurement();
// A change that the waveform no longer matches: nothing valid is shown.
void DiscardWaveform();
// The trace state a stored result was saved with; a value outside the known ones counts as
// no waveform.
void RestoreTraceState(std::int32_t saved);
// The acquisition step made a complete picture.
void MarkWaveformValid();
// A long-time test folded an acquisition into its envelopes: a result that would be lost.
void MarkResultUnsaved();
// The result was saved, handed to the automatic save, or given up.
void ForgetUnsavedResult();
// The operator answered YES to losing the unsaved result; asked again only for a new one.
void AcceptLosingUnsavedResult();
// Whether the result may go without asking: nothing is unsaved, or the operator agreed.
bool UnsavedResultMayBeLost();

// The rules of a full redraw, before anything is drawn: without a waveform nothing is
// viewed, and while nothing runs the arcing start keys are idle.
void SettleStateForRedraw();
// After the measuring area was drawn: a result whose waveform went is no longer unsaved.
void DropUnsavedResultWithoutWaveform();

// The arcing sequence: armed (first measurement taken), the second measurement taken
// during an arc, armed again for the next arc.
void ArmArcingSequence();
void MarkArced();
void RearmAfterArc();
// The two start keys: F5 "START", then F6 "START" switches the high voltage on.
void PressFirstArcingStart();
void SwitchOnHighVoltageKeys();
// The high voltage is off (or was never switched on): the start keys are idle again.
void ReleaseArcingStartKeys();

// --- Questions the screens and views ask ---------------------------------------------------

// A long-time test on one line of a pair ("L1 LONG TIME", "L2 LONG TIME") runs.
bool PairLongTimeRunning();
// MODE is "L1 & MEMORY" or "L1 - MEMORY", which take no measuring keys.
bool PairMemoryMode();
// The state and the mode let the result be saved once a waveform exists.
bool SavePermitted();
// The first arcing measurement runs and may be armed: F1 shows "ARCING".
bool ArcingMayArm();
// The arcing sequence is armed or arced while the measurement runs: the arcing keys
// replace F3..F6 and the measuring values.
bool ArcingArmed();
// F1 "SAVE" is offered: a waveform exists and SavePermitted.
bool SaveOffered();
