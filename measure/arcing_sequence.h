#pragma once

// The arcing sequence inside the measuring screen: the first measurement, arming, the
// second measurement taken during the arc, the start keys and the simulated high-voltage
// generator with its charging read-out and banner.

#include <cstdint>

#include "measure/measuring_screen_state.h"

// The first measurement runs and may be armed: F1 shows "ARCING".
bool ArcingMayArm();
// The sequence is armed or arced while the measurement runs: the arcing keys replace
// F3..F6 and the measuring values.
bool ArcingArmed();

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

// The acquisition step while armed: the second measurement into SecondTrace.
void TakeArcingMeasurement();
// One idle pass of the generator while the high voltage is on: charging, breakdown,
// discharging, and their read-out. Redraw when the high voltage went off.
ScreenStep RunArcGenerator();

// The generator switched off at once (the measurement stopped or the screen is left).
void SwitchOffHighVoltage();

// Back to program start.
void ResetArcingSequence();
