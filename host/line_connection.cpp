/*
 * Holds the one simulated line that is connected and turns the instrument's acquisition requests
 * into acquisitions on it. Connecting replaces the line before it, and a request made with nothing
 * connected is answered with 0 and leaves the samples untouched.
 */
#include "host/line_connection.h"

#include <memory>

#include "line/line_file.h"
#include "line/simulated_line.h"

namespace {

// The receiver's noise starts from the same seed at every connection, so that a run is
// repeated exactly.
constexpr std::uint64_t NOISE_SEED = 1;

std::unique_ptr<SimulatedLine> connected;

LinePath PathOf(int path) {
  switch (path) {
    case HOST_PATH_L2:
      return LinePath::Pair2;
    case HOST_PATH_CROSSTALK:
      return LinePath::Crosstalk;
    case HOST_PATH_L1_MINUS_L2:
      return LinePath::Pair1MinusPair2;
    // Any value not named above is measured on the first pair.
    default:
      return LinePath::Pair1;
  }
}

}  // namespace

int ConnectLineFile(const std::string& path, std::string& error) {
  // Comes before the reading, so that a bad file leaves nothing connected instead of the previous
  // line.
  DisconnectLine();
  LineDescription line;
  if (ReadLineFile(path, line, error) == 0) return 0;
  ConnectLine(line);
  return 1;
}

void ConnectLine(const LineDescription& line) { connected = std::make_unique<SimulatedLine>(line, NOISE_SEED); }

void DisconnectLine() { connected.reset(); }

bool LineConnected() { return connected != nullptr; }

int AcquireFromConnectedLine(const HostAcquisitionRequest& request, std::int16_t* samples, int count) {
  // Written as a negated comparison so that a NaN is refused along with zero and negative times.
  if (connected == nullptr || count <= 0 || !(request.secondsPerSample > 0.0)) return 0;
  AcquisitionSettings settings;
  settings.echo.pulseSeconds = request.pulseSeconds;
  settings.echo.secondsPerSample = request.secondsPerSample;
  settings.echo.sourceOhms = request.sourceOhms;
  settings.echo.path = PathOf(request.path);
  settings.echo.arcingVolts = request.arcingVolts;
  settings.echo.count = count;
  settings.frontEnd.gainDb = request.gainDb;
  settings.frontEnd.averaged = request.averaged;
  connected->Acquire(settings, samples);
  return 1;
}

// The sampler of the host boundary is the connected line, on every back end.
int HostAcquire(const HostAcquisitionRequest& request, std::int16_t* samples, int count) {
  return AcquireFromConnectedLine(request, samples, count);
}
