#pragma once

// A connected line as the instrument's sampler sees it: the echo for the settings of the
// moment (built again only when a setting that shapes it changes), then the receiver.

#include <cstdint>
#include <vector>

#include "line/echo.h"
#include "line/front_end.h"
#include "line/line_model.h"

struct AcquisitionSettings {
  EchoSettings echo;
  FrontEndSettings frontEnd;
};

class SimulatedLine {
 public:
  explicit SimulatedLine(LineDescription line, std::uint64_t noiseSeed = 1)
      : line_(std::move(line)), noise_(noiseSeed) {}

  // One acquisition: settings.echo.count samples into samples.
  void Acquire(const AcquisitionSettings& settings, std::int16_t* samples);

  // The echo for these settings (cached), in units of the launched pulse.
  const std::vector<double>& Echo(const EchoSettings& settings);

  const LineDescription& Description() const { return line_; }

 private:
  LineDescription line_;
  NoiseSource noise_;
  bool echoValid_ = false;
  EchoSettings echoSettings_;
  std::vector<double> echo_;
};
