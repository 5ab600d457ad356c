#pragma once

// The instrument's identity record. A real instrument reads it from its protected memory;
// here the start-up sequence fills it with fixed defaults, and the device type code may be
// replaced from the command line to try the other model variants.

constexpr int DEVICE_INFO_TEXT_SIZE = 16;  // bytes per text, terminator included

struct DeviceInfoRecord {
  char serialNumber[DEVICE_INFO_TEXT_SIZE];
  char cpuCardNumber[DEVICE_INFO_TEXT_SIZE];
  char ifCardNumber[DEVICE_INFO_TEXT_SIZE];
  char calibrationDate[DEVICE_INFO_TEXT_SIZE];  // DD.MM.YYYY
  char deviceTypeCode[DEVICE_INFO_TEXT_SIZE];   // 4th character model, 5th impedance set
};

extern DeviceInfoRecord DeviceInfo;

// Fills DeviceInfo with the built-in defaults; the device type code is 00E1A unless an
// override was accepted by SetDeviceTypeOverride.
void LoadDeviceInfoDefaults();

// Replaces the default device type code from the next LoadDeviceInfoDefaults on, for
// example "00E2A" (loaded-cable model), "00E3A" (single pair) or "00ECA" (coaxial).
// Accepts 1 to 15 characters, each a digit or an upper-case letter; returns 1 when the code
// was accepted, 0 when it was refused (and the previous choice stays).
int SetDeviceTypeOverride(const char* code);

// Fixed texts of the about screen.
constexpr const char* PRODUCT_NAME = "VELKARO";
constexpr const char* SOFTWARE_VERSION = "0.01";

// Empties DeviceInfo and forgets the override, as at host start.
void ResetDeviceInfo();
