#pragma once

// The simulated high-voltage generator of the arcing sequence: it charges the cable to the
// ARCING VOLTAGE, the fault breaks down, and in REPEATED mode it charges again; STOP
// discharges the cable. Each breakdown arms the sequence again for a new second
// measurement. The arcing screen draws what the generator does from here.

#include <cstdint>

enum class GeneratorPhase { Off, Charging, Arc, Discharging };

GeneratorPhase ArcingGeneratorPhase();
// The voltage on the cable now, in tenths of a kV.
std::int32_t ArcingGeneratorTenthsOfKv();

// F6 "START" after F5 "START": the high voltage goes on and charging begins.
void SwitchOnHighVoltage();
// F6 "STOP": the cable is discharged; false (nothing done) while it already discharges.
bool BeginDischarge();
// One idle pass while the high voltage is on: charging, breakdown, discharging. True when
// the discharge ended and the high voltage went off.
bool TickArcingGenerator();
// The generator off at once and the start keys idle (the measurement stopped, the screen
// is left).
void SwitchOffHighVoltage();

// Back to program start.
void ResetArcingGenerator();
