/*
 * Keeps the last echo and recomputes it only when the echo settings change; the front end and
 * noise run on every acquisition.
 */
#include "line/simulated_line.h"

const std::vector<double>& SimulatedLine::Echo(const EchoSettings& settings) {
  if (!echoValid_ || !(settings == echoSettings_)) {
    ComputeEcho(line_, settings, echo_);
    echoSettings_ = settings;
    echoValid_ = true;
  }
  return echo_;
}

void SimulatedLine::Acquire(const AcquisitionSettings& settings, std::int16_t* samples) {
  Digitise(Echo(settings.echo), settings.frontEnd, noise_, samples);
}
