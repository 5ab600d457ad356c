#pragma once

// A line under test as the instrument sees it from its socket: for each of the two pairs a
// chain of sections and elements from the near end to the far end.

#include <vector>

#include "line/cable_types.h"

enum class ElementKind {
  Section,        // a uniform length of cable
  SplitSection,   // a length where the pair is split: wires of two pairs twisted together
  WetSection,     // a length whose insulation is wet: C and G raised by a factor
  Splice,         // a joint of two lengths (and gauges); a small series resistance
  SeriesResistor, // a bad joint: series resistance in the loop
  ShuntFault,     // resistance between the wires; optionally breaks down at a voltage
  BridgedTap,     // an open-ended length of cable connected across the pair
  LoadCoils,      // from here on: series inductance every spacing, the first at half spacing
};

struct LineElement {
  ElementKind kind = ElementKind::Section;
  Cable cable;              // sections, bridged tap
  double length = 0.0;      // m: sections, bridged tap
  double factor = 1.0;      // wet section: C and G multiplied by it
  double ohms = 0.0;        // splice, series resistor, shunt fault
  double breakdownVolts = 0.0;  // shunt fault: 0 = never breaks down
  double henries = 0.0;     // load coils: inductance of each coil
  double spacing = 0.0;     // load coils: m between coils
};

// A length of cable along the pair (plain, split or wet), which the distance runs through;
// the other elements sit at a point.
inline bool IsCableLength(const LineElement& e) {
  return e.kind == ElementKind::Section || e.kind == ElementKind::SplitSection || e.kind == ElementKind::WetSection;
}

enum class FarEnd { Open, Short, Resistance };

struct PairChain {
  std::vector<LineElement> elements;
  FarEnd farEnd = FarEnd::Open;
  double farEndOhms = 0.0;  // FarEnd::Resistance
};

struct LineDescription {
  PairChain pair1;
  PairChain pair2;  // the second pair; the same as pair1 unless the description gives one
};

// A shunt fault that has broken down is a few ohms while the arc burns.
constexpr double ARC_OHMS = 3.0;
// Each load coil's winding resistance (both halves), Ohm.
constexpr double LOAD_COIL_OHMS = 9.0;
// Near-end crosstalk coupling of a section: small where the pairs are properly twisted,
// large where the pair is split.
constexpr double TWISTED_COUPLING = 0.002;
constexpr double SPLIT_COUPLING = 0.25;
// A split pair's impedance is a little above that of the twisted pair.
constexpr double SPLIT_IMPEDANCE_RATIO = 1.1;
