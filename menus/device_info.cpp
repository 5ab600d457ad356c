/*
 * Fills the identity record from constants, with an optional replacement for the device type code.
 * An override is checked and stored apart from the record, so it shows only after the next
 * LoadDeviceInfoDefaults.
 */
#include "menus/device_info.h"

#include <cstdio>
#include <cstring>

DeviceInfoRecord DeviceInfo;

namespace {

constexpr const char* DEFAULT_TYPE_PREFIX = "00E";
constexpr const char* DEFAULT_TYPE_MODEL = "1A";  // model 1, impedance set A

char typeOverride[DEVICE_INFO_TEXT_SIZE];

// Cuts longer text to 15 characters and always terminates it; the destination must have
// DEVICE_INFO_TEXT_SIZE bytes.
void CopyText(char* destination, const char* source) {
  std::snprintf(destination, DEVICE_INFO_TEXT_SIZE, "%s", source);
}

bool IsDeviceTypeCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void LoadDeviceInfoDefaults() {
  CopyText(DeviceInfo.serialNumber, "1234567890");
  CopyText(DeviceInfo.cpuCardNumber, "12345");
  CopyText(DeviceInfo.ifCardNumber, "67890");
  CopyText(DeviceInfo.calibrationDate, "01.02.2010");
  if (typeOverride[0] != '\0') {
    CopyText(DeviceInfo.deviceTypeCode, typeOverride);
  } else {
    CopyText(DeviceInfo.deviceTypeCode, DEFAULT_TYPE_PREFIX);
    // The prefix takes 3 characters, so up to 16 - 1 - 3 = 12 more fit before the terminator.
    std::strncat(DeviceInfo.deviceTypeCode, DEFAULT_TYPE_MODEL,
                 DEVICE_INFO_TEXT_SIZE - 1 - std::strlen(DeviceInfo.deviceTypeCode));
  }
}

int SetDeviceTypeOverride(const char* code) {
  if (code == nullptr) return 0;
  int length = 0;
  while (code[length] != '\0') {
    // The whole code is checked before anything is copied, so a refusal leaves the earlier
    // override intact. A 16th character is refused here.
    if (length >= DEVICE_INFO_TEXT_SIZE - 1 || !IsDeviceTypeCharacter(code[length])) return 0;
    ++length;
  }
  if (length == 0) return 0;
  CopyText(typeOverride, code);
  return 1;
}

void ResetDeviceInfo() {
  std::memset(&DeviceInfo, 0, sizeof DeviceInfo);
  std::memset(typeOverride, 0, sizeof typeOverride);
}
