#pragma once

// The TDR measuring screen: the measuring mode, cable and parameters with their soft keys,
// the measuring area with cursor and marker, the read-outs; START STOP starts and stops the
// measurement, and while it runs a new acquisition is drawn whenever no key waits. The same
// screen shows a stored result, runs the automatic search of the auto modes and hosts the
// arcing sequence. Flags MS_VIEW and MS_INTERRUPTED are those of store/result_store.h.

#include <cstdint>

// Runs the screen until the operator leaves it (ESC) or power is pressed; always 0.
int MeasuringScreen(std::uint32_t flags);

// Registers the screen with the result store, which sits below it: the viewer of stored
// results and the test whether an unsaved result waits for an automatic save.
void InstallMeasuringScreenHooks();

// Back to program start.
void ResetMeasuringScreen();
