#pragma once

// The settings the sampler gets for an acquisition in the current MODE (variant as for
// SimulateAcquisition): pulse width, gain, time per sample, source impedance, averaging,
// which pair, and the high voltage of a second arcing measurement.

#include <cstdint>

#include "platform/host_boundary.h"

HostAcquisitionRequest SamplerRequest(std::uint32_t mode, std::int32_t variant);

// The acquisitions SMOOTH averages: 1 for "OFF", 2^n for "n".
int AveragedAcquisitions();

// Seconds between samples: 2 x FullScaleDistance / (TRACE_LEN - 1) over the velocity in
// use, so that a wrong velocity moves the distance read-out and not the echo.
double SecondsPerSample();
