// The line file: any bytes as the file; a line it accepts is measured in each path, and
// every sample of its echo must be a number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "line/echo.h"
#include "line/line_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LineDescription line;
  std::string error;
  if (ParseLineFile(text, "fuzz.txt", line, error) == 0) {
    if (error.rfind("fuzz.txt", 0) != 0) std::abort();  // a refusal always names the file
    return 0;
  }
  EchoSettings settings;
  settings.count = 200;
  settings.secondsPerSample = 4e-9;
  settings.pulseSeconds = 30e-9;
  settings.arcingVolts = 4000.0;
  std::vector<double> volts;
  for (LinePath path : {LinePath::Pair1, LinePath::Crosstalk, LinePath::Pair1MinusPair2}) {
    settings.path = path;
    ComputeEcho(line, settings, volts);
    for (double v : volts) {
      if (!std::isfinite(v)) std::abort();
    }
  }
  return 0;
}
