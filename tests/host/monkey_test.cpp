#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/headless/headless_host.h"
#include "host/headless/monkey.h"
#include "host/headless/script.h"

namespace {

std::vector<std::uint8_t> LcdNow() { return {HeadlessLcd(), HeadlessLcd() + SCREEN_WIDTH * SCREEN_HEIGHT}; }

// What the monkey did must replay as its key script, to the same moment and the same
// picture, so that a finding can be looked at again.
TEST(Monkey, ItsKeyScriptReplaysTheRunExactly) {
  for (const char* model : {"00E1A", "00ECA"}) {
    MonkeySettings settings;
    settings.seed = 11;
    settings.events = 1500;
    settings.deviceType = model;
    const MonkeyReport report = RunMonkey(settings);
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    EXPECT_EQ(report.events, settings.events);
    EXPECT_GT(report.powerCycles, 3);
    const std::vector<std::uint8_t> picture = LcdNow();
    const std::uint64_t end = HeadlessNow();

    HeadlessSettings host;
    host.deviceType = model;
    std::string error;
    ASSERT_EQ(RunScriptText(report.script, error, host), 0) << error;
    EXPECT_EQ(HeadlessNow(), end) << model;
    EXPECT_EQ(LcdNow(), picture) << model;
  }
}

}  // namespace
