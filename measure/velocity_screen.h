#pragma once

// The propagation-velocity screen, opened by F3 of a stopped measurement: the velocity in
// the unit in use with its defining formula and limits, a new value typed (EDIT) or
// calculated from a known distance to the cursor or between cursor and marker (F5, F6),
// the cable kind toggled (F1) and the cable library (F3). Always 0.
int VelocityScreen();
