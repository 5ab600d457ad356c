#pragma once

// The propagation-velocity screen, opened by F3 of a stopped measurement. Not yet
// available in this build: it returns at once and the measuring screen is redrawn.
int VelocityScreen();
