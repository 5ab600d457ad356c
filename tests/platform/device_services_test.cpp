/*
 * Checks the device layer that the screens stand on: the key queue and its special handling of the
 * power event, the translation of events to key codes, delays, word memory, and two small
 * services. Most tests call the functions directly with no host running, so they must not take an
 * event from an empty queue. Tests that need time to pass run their body next to a script of waits
 * and key presses. Every test starts from HeadlessReset, which gives an empty queue, zeroed memory
 * and FW_OFF.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "platform/device.h"

namespace {

class DeviceServices : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }

  // Takes every queued event without waiting for the host.
  static std::vector<KeyEvent> DrainQueue() {
    std::vector<KeyEvent> events;
    while (KeyQueueCount() > 0) events.push_back(KeyGetEvent());
    return events;
  }
};

TEST_F(DeviceServices, FullQueueDropsNewEventsUntilOneIsTaken) {
  // Puts 1 to 6 in turn. The queue holds 255 events, so the last 45 of the 300 are lost.
  for (int i = 0; i < 300; ++i) KeyPut(1 + i % 6);
  EXPECT_EQ(KeyQueueCount(), 255);
  KeyPut(KEY_EVENT_POWER);  // dropped too: a full queue ignores the power event
  EXPECT_EQ(FirmwareState, FW_OFF);
  // The oldest event is still at the front, so it is the newcomers that were dropped. Taking it
  // frees exactly one place for the 9.
  EXPECT_EQ(KeyGetEvent(), 1);
  KeyPut(9);
  EXPECT_EQ(KeyQueueCount(), 255);
}

TEST_F(DeviceServices, PowerWhileRunningReplacesQueueWithUnwindingSequence) {
  FirmwareState = FW_RUNNING;
  KeyPut(3);
  KeyPut(23);
  KeyPut(KEY_EVENT_POWER);
  EXPECT_EQ(FirmwareState, FW_STOPPING);
  const std::vector<KeyEvent> events = DrainQueue();
  ASSERT_EQ(events.size(), 32u);
  int powers = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Power and ESC alternate from index 0, and the last event is power as well: 16 even indexes
    // plus index 31 make 17 powers and 15 ESCs. The 3 and 23 queued before are gone.
    const KeyEvent expected = i % 2 == 0 || i == 31 ? KEY_EVENT_POWER : KEY_EVENT_ESC;
    EXPECT_EQ(events[i], expected) << "event " << i;
    powers += events[i] == KEY_EVENT_POWER;
  }
  EXPECT_EQ(powers, 17);
}

TEST_F(DeviceServices, PowerWhileOffLeavesExactlyOnePowerEvent) {
  // This event is discarded when power arrives; the state changes to FW_STOPPING even though the
  // instrument was off.
  KeyPut(5);
  KeyPut(KEY_EVENT_POWER);
  EXPECT_EQ(FirmwareState, FW_STOPPING);
  EXPECT_EQ(DrainQueue(), std::vector<KeyEvent>{KEY_EVENT_POWER});
}

// Power pressed again before the first press has done its work: while running the screens
// must still unwind all the way, while off the instrument must still just start.
TEST_F(DeviceServices, SecondPowerKeepsTheMeaningOfTheFirst) {
  struct Case {
    std::int32_t stateAtFirstPress;
    std::size_t eventsAfterSecondPress;
  };
  const Case cases[] = {{FW_RUNNING, 32}, {FW_OFF, 1}};
  for (const Case& c : cases) {
    HeadlessReset();
    FirmwareState = c.stateAtFirstPress;
    KeyPut(KEY_EVENT_POWER);
    // Takes one event, so that 31 are left in the running case and none in the other. The second
    // press must then give 32 or 1 again, which shows that it replaces the queue instead of adding
    // to it.
    KeyGetEvent();
    KeyPut(KEY_EVENT_POWER);
    EXPECT_EQ(FirmwareState, FW_STOPPING) << "first press in state " << c.stateAtFirstPress;
    const std::vector<KeyEvent> events = DrainQueue();
    EXPECT_EQ(events.size(), c.eventsAfterSecondPress) << "first press in state " << c.stateAtFirstPress;
    EXPECT_EQ(events.front(), KEY_EVENT_POWER);
  }
}

TEST_F(DeviceServices, EventsTranslateToKeyCodes) {
  struct Case {
    KeyEvent event;
    std::uint32_t code;
  };
  // Events 10 to 18 are the digits 1 to 9, and 19 is 0. A long press of an arrow adds 100, as in
  // 20 and 120 for UP; the marker key has no long form, so 121 gives KEY_NONE. Numbers outside the
  // known ones, negative included, do too.
  const Case cases[] = {
      {0, KEY_POWER},   {1, KEY_F1},       {6, KEY_F6},          {7, KEY_NONE},
      {8, KEY_NONE},    {9, KEY_HELP},     {10, KEY_1},          {18, KEY_9},
      {19, KEY_0},      {20, KEY_UP},      {21, KEY_MARKER},     {22, KEY_LEFT},
      {23, KEY_ENTER},  {24, KEY_RIGHT},   {25, KEY_ESC},        {26, KEY_DOWN},
      {27, KEY_START_STOP}, {120, KEY_UP_LONG}, {122, KEY_LEFT_LONG}, {124, KEY_RIGHT_LONG},
      {126, KEY_DOWN_LONG}, {121, KEY_NONE}, {28, KEY_NONE},     {-1, KEY_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeOfEvent(c.event), c.code) << "event " << c.event;
}

TEST_F(DeviceServices, PrintScreenAndBacklightKeysGiveNoKeyCode) {
  std::uint32_t first = 99, second = 99;
  std::string error;
  const int returned = RunScriptAround(
      [&] {
        KeyPut(8);
        KeyPut(7);
        // An event without a key code still ends the wait, so each call uses up one event, in the
        // order they were put.
        first = GetKey();
        second = GetKey();
      },
      "wait 1000\n", error);
  ASSERT_EQ(returned, 1) << error;
  EXPECT_EQ(first, KEY_NONE);
  EXPECT_EQ(second, KEY_NONE);
  EXPECT_EQ(BacklightMode(), -1);  // only PRINT SCREEN drives the backlight
}

TEST_F(DeviceServices, DelayKeepsKeysPressedMeanwhileQueued) {
  std::uint64_t before = 0, after = 0;
  std::string error;
  const int returned = RunScriptAround(
      [&] {
        before = HeadlessNow();
        // The keys arrive at about 120 and 220 ms, inside the delay. It must neither end early nor
        // take them. The script's final wait outlasts the 500 ms, so the body returns before the
        // script runs out.
        DelayMs(500);
        after = HeadlessNow();
      },
      "wait 120\npress f2\nwait 100\npress enter\nwait 2000\n", error);
  ASSERT_EQ(returned, 1) << error;
  EXPECT_EQ(after - before, 500u);
  ASSERT_EQ(KeyQueueCount(), 2);
  EXPECT_EQ(KeyGetEvent(), 2);
  EXPECT_EQ(KeyGetEvent(), 23);
}

TEST_F(DeviceServices, NvReadWordSignExtends) {
  // The 16-bit word is read as signed: 0xFFFF gives -1, while 0x7FFF stays 32767.
  const std::uint16_t word = 0xFFFF;
  NvWrite(100, &word, 1);
  EXPECT_EQ(NvReadWord(100), -1);
  const std::uint16_t positive = 0x7FFF;
  NvWrite(101, &positive, 1);
  EXPECT_EQ(NvReadWord(101), 32767);
}

TEST_F(DeviceServices, NvMoveDownwardOverOverlappingRunKeepsTheRun) {
  std::uint16_t run[10];
  for (int i = 0; i < 10; ++i) run[i] = static_cast<std::uint16_t>(1000 + i);
  NvWrite(5000, run, 10);
  // Source 5000 to 5009 and target 4996 to 5005 share six words. The copy has to go upwards:
  // starting at the top would overwrite word 5005 before it is read for word 5001.
  NvMove(4996, 5000, 10);
  std::uint16_t moved[10] = {};
  NvRead(moved, 4996, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(moved[i], 1000 + i);
}

TEST_F(DeviceServices, NvAccessWithNoWordsOrPastTheEndTouchesNothing) {
  std::uint16_t buffer[2] = {7, 8};
  NvWrite(10, buffer, 0);
  NvWrite(10, buffer, -3);
  // The second word would lie past the end, so the whole access is refused, including word 65535
  // which does exist.
  NvWrite(65535, buffer, 2);
  EXPECT_EQ(NvReadWord(10), 0);
  EXPECT_EQ(NvReadWord(65535), 0);
  NvRead(buffer, 65535, 2);
  EXPECT_EQ(buffer[0], 7);
}

TEST_F(DeviceServices, BootVersionIsOnePointZero) {
  // Filled with x so that the comparison only succeeds if the terminator is written too; "1.0"
  // with it takes all four bytes.
  char version[4] = {'x', 'x', 'x', 'x'};
  GetBootVersion(version);
  EXPECT_STREQ(version, "1.0");
}

TEST_F(DeviceServices, EntryIndicatorToggleReturnsNewState) {
  EXPECT_EQ(SetEntryIndicator(1), 1);
  // 2 toggles, whereas 0 and 1 set the state directly.
  EXPECT_EQ(SetEntryIndicator(2), 0);
  EXPECT_EQ(SetEntryIndicator(2), 1);
  EXPECT_EQ(SetEntryIndicator(0), 0);
}

}  // namespace
