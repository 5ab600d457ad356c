/*
 * Holds the built-in cable tables and puts a chosen cable into the parameters. A library is a list
 * of groups and a group a list of entries, each closed by a terminator in place of a stored
 * length, so the counting functions depend on that last row. ChooseCableLibrary picks a library
 * from the device data, and ApplyStandardCable writes name, diameter and V/2 and lets the table
 * rules derive the other units.
 */
#include "measure/standard_cables.h"

#include <cmath>
#include <cstring>

#include "gfx/string_ids.h"
#include "menus/device_info.h"
#include "params/param_ids.h"
#include "params/param_table.h"

namespace {

// Telecom pairs: name, conductor diameter in mm, V/2 in m/us.
constexpr CableEntry TELECOM_CABLES[] = {
    {"A2YFg", 0.35f, 95.5f},   {"A2Y", 0.35f, 100.5f},   {"A2YFg", 0.40f, 93.0f},
    {"A2Y", 0.40f, 96.0f},     {"APWEL", 0.40f, 112.0f}, {"APML", 0.40f, 112.0f},
    {"APWEB", 0.40f, 105.0f},  {"A02Y", 0.50f, 104.5f},  {"A02YSF", 0.50f, 103.5f},
    {"A2YT", 0.60f, 104.0f},   {"A02YSF", 0.60f, 101.0f}, {"APWEB", 0.60f, 100.0f},
    {"APWEL", 0.60f, 102.0f},  {"APML", 0.60f, 102.0f},  {"A02Y", 0.80f, 103.0f},
    {"APWE", 0.80f, 106.5f},   {"A02Y", 0.90f, 106.0f},  {"APWE", 1.20f, 105.0f},
    {"", 0.0f, 0.0f},
};

// Name and diameter do not identify an entry: 1240 with 0.40 mm appears with 99 and with 94 m/us,
// so pass the entry on whole.
constexpr CableEntry ITALIAN_LOCAL_CABLES[] = {
    {"1033", 0.60f, 102.0f}, {"1033", 0.90f, 102.0f}, {"1285", 0.60f, 102.0f},
    {"1031", 0.40f, 112.0f}, {"1031", 0.60f, 116.0f}, {"1031", 0.70f, 118.0f},
    {"1031", 0.90f, 120.0f}, {"1240", 0.40f, 99.0f},  {"1240", 0.60f, 99.0f},
    {"1240", 0.40f, 94.0f},  {"1240", 0.60f, 94.0f},  {"948", 0.75f, 100.0f},
    {"948", 1.34f, 100.0f},  {"", 0.0f, 0.0f},
};

constexpr CableEntry ITALIAN_SUBSCRIBER_CABLES[] = {
    {"1074", 1.25f, 91.4f}, {"1221", 1.00f, 91.4f}, {"1341", 0.60f, 106.0f},
    {"1321", 0.40f, 89.0f}, {"1341", 0.60f, 92.0f}, {"", 0.0f, 0.0f},
};

constexpr CableEntry ITALIAN_TRUNK_CABLES[] = {
    {"1015", 0.90f, 120.0f}, {"1015", 1.30f, 124.0f}, {"1056", 0.90f, 102.0f},
    {"", 0.0f, 0.0f},
};

constexpr CableEntry COAX_50_OHM_CABLES[] = {
    {"RG58", 0.90f, 99.0f}, {"RG 174/U", 0.48f, 99.0f}, {"", 0.0f, 0.0f},
};

constexpr CableEntry COAX_75_OHM_CABLES[] = {
    {"RG-59 Min", 0.26f, 123.0f}, {"RG59", 0.50f, 123.0f},     {"RG 6", 0.80f, 126.7f},
    {"RG-7", 1.30f, 127.5f},      {"RG-11/U", 2.00f, 127.5f}, {"", 0.0f, 0.0f},
};

constexpr CableEntry COAX_93_OHM_CABLES[] = {
    {"RG62A/U", 0.64f, 124.5f}, {"", 0.0f, 0.0f},
};

constexpr CableGroup TELECOM_LIBRARY[] = {
    {STR_STANDARD_CABLES, TELECOM_CABLES},
    {0, nullptr},
};

constexpr CableGroup ITALIAN_LIBRARY[] = {
    {STR_CAVI_RETE_URBANA, ITALIAN_LOCAL_CABLES},
    {STR_CAVETTO_ABBONATO, ITALIAN_SUBSCRIBER_CABLES},
    {STR_CAVI_INTERURBANI, ITALIAN_TRUNK_CABLES},
    {0, nullptr},
};

constexpr CableGroup COAX_50_OHM_LIBRARY[] = {
    {STR_STANDARD_CABLES_50_OHM, COAX_50_OHM_CABLES},
    {0, nullptr},
};

constexpr CableGroup COAX_75_OHM_LIBRARY[] = {
    {STR_STANDARD_CABLES_75_OHM, COAX_75_OHM_CABLES},
    {0, nullptr},
};

constexpr CableGroup COAX_93_OHM_LIBRARY[] = {
    {STR_STANDARD_CABLES_93_OHM, COAX_93_OHM_CABLES},
    {0, nullptr},
};

// Instruments made for the Italian network carry "TI" at the 6th and 7th place of their
// internal identification.
bool ItalianInstrument() {
  const char* id = DeviceInfo.deviceTypeCode;
  // A length above 6 makes both indexes valid; shorter identifications fall through to the telecom
  // library.
  return std::strlen(id) > 6 && id[5] == 'T' && id[6] == 'I';
}

}  // namespace

const CableGroup* ChooseCableLibrary() {
  if (DeviceVariant.coaxModel) {
    // IMPED is consulted only on the coaxial model; a value other than 75 or 93 Ohm gives the 50
    // Ohm cables.
    const std::uint32_t imped = GetParam(PARAM_IMPED);
    if (imped == STR_IMPED_75_OHM) return COAX_75_OHM_LIBRARY;
    if (imped == STR_IMPED_93_OHM) return COAX_93_OHM_LIBRARY;
    return COAX_50_OHM_LIBRARY;
  }
  return ItalianInstrument() ? ITALIAN_LIBRARY : TELECOM_LIBRARY;
}

int CableGroupCount(const CableGroup* library) {
  int count = 0;
  while (library[count].title != 0) ++count;
  return count;
}

int CableEntryCount(const CableGroup& group) {
  int count = 0;
  while (group.entries[count].name[0] != 0) ++count;
  return count;
}

void ApplyStandardCable(const CableEntry& entry) {
  char* type = GetParamText(PARAM_CABLE_TYPE);
  const int index = FindParam(PARAM_CABLE_TYPE);
  if (type != nullptr && index >= 0) {
    const int capacity = ParamTextCapacity(index);
    // strncpy writes no terminator when the name fills the space, hence the explicit 0 in the last
    // byte; longer names are cut.
    std::strncpy(type, entry.name, static_cast<std::size_t>(capacity - 1));
    type[capacity - 1] = 0;
  }
  // Stored in hundredths of a millimetre; the added half rounds, so 0.35 becomes 35 even if the
  // product falls slightly short.
  SetParam(PARAM_DIAMETER, static_cast<std::uint32_t>(entry.diameter * 100.0f + 0.5f));
  SetParam(PARAM_V_HALF, static_cast<std::uint32_t>(std::lround(entry.vHalf * 10.0f)));
  // The V/2 values in the tables run from 89 to 127.5 m/us, which fits a plain cable and lies far
  // above the loaded range.
  SetParam(PARAM_CABLE, CABLE_NON_LOADED);
  // The rules derive the other units from the one in use, so V/2 is made the unit in
  // use for one rebuild.
  const std::uint32_t unit = GetParam(PARAM_PV_UNIT);
  SetParam(PARAM_PV_UNIT, PV_UNIT_V_HALF);
  RebuildParamTable(0);
  // The operator's unit comes back only after the first rebuild has derived its value from V/2;
  // putting it back earlier would derive V/2 from the old velocity.
  SetParam(PARAM_PV_UNIT, unit);
  RebuildParamTable(0);
}
