#pragma once

// The simulated acquisition: every waveform is made from SampleTable, shaped only by the
// measuring mode (SimulateAcquisition is the one place where samples are made), and the
// acquisition step of the measuring loop with the processing that follows it.

#include <cstdint>

#include "measure_model/trace_buffers.h"

// Fills RawTrace for the current MODE; variant 0 is the normal acquisition (in L1 & L2 the
// L2 one), any other variant the second pair's L1 in L1 & L2 or the second arcing
// measurement. Ends with PulseOutput(1).
void SimulateAcquisition(std::int32_t variant);

// Copies RawTrace into destination, each sample shifted right by 8.
void StoreTrace(Trace& destination);

// Whether a new acquisition can be taken: always for the recorded waveform; from a line
// under test once the clock has ticked since the last one (one acquisition a tick).
bool AcquisitionReady();

// The pulse output line: 1 on, 0 off; any other value does nothing.
void PulseOutput(std::int32_t on);

// Long-time acquisitions discarded after a start before the envelope is folded.
constexpr int LONG_TIME_DISCARDED = 5;

// Start of a measurement: TRACE_NONE, the long-time discard count back to five, the
// two-line alternation back to L1 first.
void BeginAcquisitions();

// Result of TakeAcquisition.
constexpr int ACQUISITION_DISCARDED = 0;  // a discarded long-time acquisition
constexpr int ACQUISITION_PARTIAL = 1;    // L1 of L1 & L2 taken, picture not complete yet
constexpr int ACQUISITION_PICTURE = 2;    // the buffers hold a new picture
constexpr int ACQUISITION_ENDED = 3;      // the one acquisition of a single mode: stopped

// The acquisition step of the measuring loop, for every MODE: the waveform of the mode
// into its buffer (SimulateAcquisition and StoreTrace; a single mode stores the waveform
// simulated when the measurement started, an armed arcing sequence its second
// measurement), then the envelope folding or the memory difference, AcquisitionHook, and
// what the picture means for the measuring state (TRACE_VALID or TRACE_ARCED, a
// long-time result unsaved, a single measurement stopped).
int TakeAcquisition();

// Folds MainTrace into the envelopes (signed minimum and maximum per sample).
void FoldEnvelopes();

// MainTrace = MainTrace - SecondTrace, limited to -127..127.
void SubtractStoredTrace();

// Back to program start.
void ResetAcquisition();
