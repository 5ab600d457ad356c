/*
 * Checks the identity record filled by LoadDeviceInfoDefaults and the device type code that
 * SetDeviceTypeOverride can put into it. The override is set first and read back from the record
 * only after a load, so the order of the two calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/device_info.h"
#include "tests/menus/screen_steps.h"

namespace {

TEST(DeviceInfo, DefaultsAreTheBuiltInIdentity) {
  HeadlessReset();
  LoadDeviceInfoDefaults();
  EXPECT_STREQ(DeviceInfo.serialNumber, "1234567890");
  EXPECT_STREQ(DeviceInfo.cpuCardNumber, "12345");
  EXPECT_STREQ(DeviceInfo.ifCardNumber, "67890");
  EXPECT_STREQ(DeviceInfo.calibrationDate, "01.02.2010");
  EXPECT_STREQ(DeviceInfo.deviceTypeCode, "00E1A");
}

TEST(DeviceInfo, DeviceTypeOverrideTakesOnlyCodeCharacters) {
  struct Case {
    const char* code;
    bool accepted;
  };
  // The last code is split into two literals because the A would otherwise be read as a further
  // digit of the hex escape.
  const Case cases[] = {
      {"00E2A", true},           {"00ECA", true},        {"1", true},
      {"0123456789ABCDE", true},  // 15 characters, the most a record text holds
      {"0123456789ABCDEF", false}, {"", false},         {"00e2a", false},
      {"00E 2A", false},          {"00E2A;", false},     {"../00E2A", false},
      {"00E\xC3\x84" "A", false},
  };
  for (const Case& c : cases) {
    // A refused code keeps the earlier choice, so without this reset it would show the previous
    // accepted case and not 00E1A.
    HeadlessReset();
    EXPECT_EQ(SetDeviceTypeOverride(c.code), c.accepted ? 1 : 0) << c.code;
    LoadDeviceInfoDefaults();
    EXPECT_EQ(std::string(DeviceInfo.deviceTypeCode), c.accepted ? c.code : "00E1A") << c.code;
  }
  HeadlessReset();
  EXPECT_EQ(SetDeviceTypeOverride(nullptr), 0);
}

TEST(DeviceInfo, RefusedOverrideKeepsTheEarlierChoice) {
  HeadlessReset();
  ASSERT_EQ(SetDeviceTypeOverride("00E3A"), 1);
  EXPECT_EQ(SetDeviceTypeOverride("bad code"), 0);
  LoadDeviceInfoDefaults();
  EXPECT_STREQ(DeviceInfo.deviceTypeCode, "00E3A");
}

}  // namespace
