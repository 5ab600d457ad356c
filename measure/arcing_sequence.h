#pragma once

// The arcing sequence inside the measuring screen: arming after the first measurement, the
// start keys, and the read-out and banner of the simulated high-voltage generator
// (measure_model/arcing_generator.h). The second measurement is the acquisition step's
// (measure_model/acquisition.h).

#include <cstdint>

#include "measure/measuring_screen_state.h"

// F1 "ARCING": takes the first measurement as it is and prepares the second one.
ScreenStep ArmArcing();

// The soft keys and fields of the armed states (redraw step "soft keys and values").
void DrawArcingKeysAndFields();
// "! ! !  HIGH VOLTAGE ON  ! ! !" across the top while the high voltage is on.
void DrawHighVoltageBanner();

// F3 "VOLT": the ARCING VOLTAGE; a new voltage re-arms the sequence.
ScreenStep ArcingVoltKey();
// F4 "MODE": ARCING MODE between "SINGLE" and "REPEATED".
ScreenStep ArcingModeKey();
// F5 and F6, the two start keys and STOP.
ScreenStep ArcingStartKey(std::uint32_t key);
// A key other than F5 and F6 after the first START: the high voltage is not switched on.
void CancelFirstStart();

// One idle pass of the generator while the high voltage is on, and its read-out. Redraw
// when the high voltage went off.
ScreenStep RunArcGenerator();

// Back to program start.
void ResetArcingSequence();
