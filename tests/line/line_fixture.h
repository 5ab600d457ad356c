#pragma once

// Lines for the tests, built element by element.

#include <cmath>
#include <vector>

#include "line/echo.h"
#include "line/line_model.h"

inline Cable IdealCable(double ohms, double velocityFactor = 0.66) {
  Cable cable;
  cable.kind = CableKind::Ideal;
  cable.idealImpedance = ohms;
  cable.idealVelocityFactor = velocityFactor;
  return cable;
}

inline Cable NamedCable(CableKind kind) {
  Cable cable;
  cable.kind = kind;
  return cable;
}

inline LineElement Section(const Cable& cable, double metres, ElementKind kind = ElementKind::Section) {
  LineElement element;
  element.kind = kind;
  element.cable = cable;
  element.length = metres;
  return element;
}

inline LineDescription OnePair(std::vector<LineElement> elements, FarEnd end = FarEnd::Open, double ohms = 0.0) {
  LineDescription line;
  line.pair1.elements = std::move(elements);
  line.pair1.farEnd = end;
  line.pair1.farEndOhms = ohms;
  line.pair2 = line.pair1;
  return line;
}

inline std::vector<double> EchoOf(const LineDescription& line, const EchoSettings& settings) {
  std::vector<double> volts;
  ComputeEcho(line, settings, volts);
  return volts;
}

// The fractional sample where the waveform first rises through level (from below), at or
// after from; -1 when it never does.
inline double RisesThrough(const std::vector<double>& v, double level, int from = 1) {
  for (int i = std::max(from, 1); i < static_cast<int>(v.size()); ++i) {
    if (v[i - 1] < level && v[i] >= level) return i - 1 + (level - v[i - 1]) / (v[i] - v[i - 1]);
  }
  return -1.0;
}
