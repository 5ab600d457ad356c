#pragma once

// What the cable-file fuzz targets ask of a line they accept: its echo, in every path of
// the instrument, is a number at every sample.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "line/echo.h"

inline void AbortUnlessEveryEchoIsANumber(const LineDescription& line) {
  EchoSettings settings;
  settings.count = 200;
  settings.secondsPerSample = 4e-9;
  settings.pulseSeconds = 30e-9;
  settings.arcingVolts = 4000.0;
  std::vector<double> volts;
  for (LinePath path : {LinePath::Pair1, LinePath::Pair2, LinePath::Crosstalk, LinePath::Pair1MinusPair2}) {
    settings.path = path;
    ComputeEcho(line, settings, volts);
    for (double v : volts) {
      if (!std::isfinite(v)) std::abort();
    }
  }
}
