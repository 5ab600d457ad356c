/*
 * Checks a --device-type code against the table of documented codes and hands a match on to the
 * instrument. The list in the error message is built from the same table, so the two cannot
 * disagree.
 */
#include "host/device_type_option.h"

#include <cstring>

#include "menus/device_info.h"

const DocumentedDeviceType DocumentedDeviceTypes[4] = {
    {"00E1A", "two pairs, the default"},
    {"00E2A", "two pairs with loaded cables"},
    {"00E3A", "single pair"},
    {"00ECA", "coaxial"},
};

std::string DocumentedDeviceTypeList() {
  std::string list;
  for (const DocumentedDeviceType& type : DocumentedDeviceTypes) {
    if (!list.empty()) list += ", ";
    list += std::string(type.code) + " (" + type.model + ")";
  }
  return list;
}

int ChooseDeviceType(const char* program, const char* code, std::string* error) {
  for (const DocumentedDeviceType& type : DocumentedDeviceTypes) {
    // The match is exact, so "00e1a" is refused. A null code never reaches strcmp and ends in the
    // message below.
    if (code != nullptr && std::strcmp(code, type.code) == 0 && SetDeviceTypeOverride(code) == 1) return 1;
  }
  const std::string given = code == nullptr ? std::string("--device-type needs a code")
                                            : "unknown device type '" + std::string(code) + "'";
  *error = std::string(program) + ": " + given + "; the codes are " + DocumentedDeviceTypeList();
  return 0;
}
