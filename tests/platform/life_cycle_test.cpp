#include <gtest/gtest.h>

#include <string>

#include "gfx/frame_buffer.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "platform/device.h"

namespace {

bool LcdIsBlack() {
  const std::uint8_t* lcd = HeadlessLcd();
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    if (lcd[i] != 0) return false;
  }
  return true;
}

// The instrument answers the power key as soon as it is off again, so a quick off-on (or a
// movie that starts right after the instrument was switched off) is not lost.
TEST(LifeCycle, PowerShortlyAfterPowerOffStartsTheInstrumentAgain) {
  std::string error;
  ASSERT_EQ(RunScriptText("press power\nwait 1500\npress power\nwait 150\n", error), 0) << error;
  EXPECT_EQ(FirmwareState, FW_OFF);
  EXPECT_TRUE(LcdIsBlack());

  ASSERT_EQ(RunScriptText("press power\nwait 1500\npress power\nwait 150\npress power\nwait 1500\n",
                          error),
            0)
      << error;
  EXPECT_EQ(FirmwareState, FW_RUNNING);
  EXPECT_FALSE(LcdIsBlack());
}

}  // namespace
