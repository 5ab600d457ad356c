#pragma once

// What this instrument offers: the model options decoded from its device type code, and
// the service mode.

// Model options decoded from the device type code by ParseDeviceType.
struct DeviceVariantInfo {
  char model;         // '1', '2', '3', 'C', or 0
  char impedanceSet;  // 'A', 'B', 'C', or 0
  bool hasSecondPair;
  bool hasLoadedCable;
  bool coaxModel;
};
// The options before a device type code is decoded (and for a code that names no model).
constexpr DeviceVariantInfo DEVICE_VARIANT_UNDECODED = {0, 0, true, true, false};
extern DeviceVariantInfo DeviceVariant;

// Set by START SERVICE FUNCTION with the service code; never cleared during a run.
extern bool ServiceMode;

// Decodes a device type code ("00E1A": model at index 3, impedance set at index 4) into
// DeviceVariant; a code that names no model leaves the undecoded options.
void ParseDeviceType(const char* code);
