#pragma once

// The picture of the measuring screen in both layouts: mode and cable lines, found-point
// counter, soft keys and values by the state of the screen, labels, frame, scale, cursor
// and marker, read-outs and status. The views draw the state the model holds and change
// none of it: the screen settles that state before it draws.

// The whole picture but the measuring area (the screen draws that next).
void DrawMeasuringScreen();

// "MEAS" in place of the status and "AUTORANGE" / "PLEASE WAIT" over the measuring area
// while the automatic search runs.
void ShowAutoSearchNotice();

// After RANGE changed: the values that follow it (PULSE, GAIN, ZOOM, SMOOTH) drawn again.
void RepaintRangeFollowers();
