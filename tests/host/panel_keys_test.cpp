/*
 * Feeds the panel with scripted holds and key names, or with direct button calls, and checks which
 * events reach the key queue. EventsQueuedBy drains the queue after its script, so one call's
 * events do not show up in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/front_panel.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "platform/device.h"

namespace {

// Runs the script while the instrument logic sleeps, then returns what was queued.
std::vector<KeyEvent> EventsQueuedBy(const std::string& script) {
  std::string error;
  // The added wait outlasts the sleep of 10 seconds, so the script does not run out before the
  // logic returns.
  EXPECT_EQ(RunScriptAround([] { DelayMs(10'000); }, script + "wait 20000\n", error), 1) << error;
  std::vector<KeyEvent> events;
  while (KeyQueueCount() > 0) events.push_back(KeyGetEvent());
  return events;
}

TEST(PanelKeys, HoldingEscForTwoSecondsQueuesOneEsc) {
  EXPECT_EQ(EventsQueuedBy("hold esc 2000\n"), std::vector<KeyEvent>{KEY_EVENT_ESC});
}

TEST(PanelKeys, HoldingUpGivesSevenUpsThenHeldUpEveryHundredMs) {
  // Ten held-up events from 1100 to 2000 ms follow the seven ups, 17 in all. The last falls on the
  // moment of the release, so 16 are accepted too. A held-up event is the key's own 20 plus 100.
  const std::vector<KeyEvent> events = EventsQueuedBy("hold up 2000\n");
  ASSERT_GE(events.size(), 16u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(events[i], 20) << i;
  for (std::size_t i = 7; i < events.size(); ++i) EXPECT_EQ(events[i], 120) << i;
  EXPECT_LE(events.size(), 17u);  // held-up at 1100, 1200, ... 2000 ms
}

TEST(PanelKeys, KeyboardBindingsPressTheirKeys) {
  struct Case {
    const char* key;
    KeyEvent event;
  };
  // Letters work in either case, and some events have two keys, such as 21 for minus and point.
  const Case cases[] = {
      {"F12", 0}, {"F1", 1},  {"F6", 6},   {"L", 8},      {"l", 8},       {"?", 9},
      {"1", 10},  {"0", 19},  {"Up", 20},  {"-", 21},     {".", 21},      {"Left", 22},
      {"Backspace", 22}, {"Enter", 23}, {"Right", 24}, {"Esc", 25}, {"Down", 26},
      {"S", 27},  {"s", 27},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventsQueuedBy(std::string("key ") + c.key + "\n"), std::vector<KeyEvent>{c.event})
        << c.key;
  }
  EXPECT_TRUE(EventsQueuedBy("key F7\nkey x\n").empty());
}

TEST(PanelKeys, ButtonCountsGrowWhileHeldAndStopOnRelease) {
  HeadlessReset();
  PanelButtonDown(25);
  EXPECT_EQ(PanelButtonState(25), 1);
  // The return value is the time until the next repeat; 0 ends the repeating.
  EXPECT_EQ(PanelButtonRepeat(25), BUTTON_NEXT_REPEAT_MS);
  EXPECT_EQ(PanelButtonState(25), 2);
  PanelButtonUp(25);
  EXPECT_EQ(PanelButtonState(25), 0);
  EXPECT_EQ(PanelButtonRepeat(25), 0);  // a timer that fires after the release does nothing
  // The repeat raised the button's count but queued no second event.
  EXPECT_EQ(KeyQueueCount(), 1);
}

}  // namespace
