#pragma once

// The propagation velocity in natural units (factor, m/us or percent) for the unit in use
// and the current cable, its limits on the velocity screen, and the calculation of a new
// velocity from a known distance. Every operation reads the parameters when called.

#include <cstdint>

// Whether an item of the measuring screen is one of the velocity parameters (PVF, V, V/2,
// VOP and their loaded-cable forms), whichever the PV UNIT shows.
bool IsVelocityParam(std::int32_t item);

// The value of ActiveVelocityParam: stored x 0.001 for PVF, x 0.1 for V, V/2 and VOP; 0
// for any other unit.
float GetVelocity();
// Limits of the velocity screen for the unit in use and the current CABLE.
float VelocityMin();
float VelocityMax();
// 3 for PVF, 1 for the other units.
int VelocityDecimals();
// Stores v into ActiveVelocityParam (x 1000 for PVF, x 10 otherwise, rounded to the
// nearest integer) and rebuilds the table, which derives the other units.
void StoreVelocity(float v);
// A typed value n with VelocityDecimals decimals in natural units.
float VelocityOfEntry(std::int32_t n);

// What the calculation by known distance offers for a distance measured at the present
// velocity: the known distances that give a velocity inside the limits, and the decimals
// of their entry (2 below 100 m, 1 below 1000 m, else 0).
struct KnownDistanceRange {
  float measured;
  float minimum;
  float maximum;
  int decimals;
};
KnownDistanceRange KnownDistanceRangeFor(float measured);

// Stores the velocity under which the measured distance becomes known. 1 when stored; 0
// (nothing changed) for a measured distance of 0, a known distance outside the range, or
// a velocity outside the limits.
int StoreVelocityForKnownDistance(float measured, float known);
