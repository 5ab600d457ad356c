#pragma once

// The built-in cable libraries: standard cables with their diameter and half propagation
// velocity, in titled groups, and the choice of the library for the instrument at hand.

#include <cstdint>

struct CableEntry {
  const char* name;  // empty ends a group
  float diameter;    // mm
  float vHalf;       // m/us
};

struct CableGroup {
  std::uint32_t title;  // string id; 0 ends a library
  const CableEntry* entries;
};

// The library of the instrument: on the coaxial model the 75 Ohm or 93 Ohm cables when
// IMPED says so, else the 50 Ohm ones; on the other models the Italian library for an
// internal identification with "TI" as its 6th and 7th characters, else the telecom one.
const CableGroup* ChooseCableLibrary();

int CableGroupCount(const CableGroup* library);
int CableEntryCount(const CableGroup& group);

// Makes the entry the cable in use: CABLE TYPE, DIAMETER, V/2 and a non-loaded CABLE; the
// other units are derived from V/2 whatever unit is in use.
void ApplyStandardCable(const CableEntry& entry);
