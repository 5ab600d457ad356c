/*
 * Decodes a device type code into DeviceVariant, which is reset first so that nothing of an
 * earlier code remains.
 */
#include "params/device_variant.h"

#include <cstring>

DeviceVariantInfo DeviceVariant = DEVICE_VARIANT_UNDECODED;
bool ServiceMode = false;

void ParseDeviceType(const char* code) {
  DeviceVariant = DEVICE_VARIANT_UNDECODED;
  // Index 4 is read below, so at least five characters are needed.
  if (code == nullptr || std::strlen(code) <= 4) return;
  // Letters other than B and C count as set A.
  char impedanceSet = (code[4] == 'B' || code[4] == 'C') ? code[4] : 'A';
  switch (code[3]) {
    case '1':
      DeviceVariant = DeviceVariantInfo{'1', impedanceSet, true, false, false};
      break;
    case '2':
      DeviceVariant = DeviceVariantInfo{'2', 'A', true, true, false};
      break;
    case '3':
      DeviceVariant = DeviceVariantInfo{'3', impedanceSet, false, false, false};
      break;
    case 'C':
      DeviceVariant = DeviceVariantInfo{'C', 'A', false, false, true};
      break;
    default:
      break;
  }
}
