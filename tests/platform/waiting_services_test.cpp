#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "host/headless/headless_host.h"
#include "menus/menu.h"
#include "params/param_ids.h"
#include "params/param_page.h"
#include "params/param_table.h"
#include "params/param_values.h"
#include "platform/device.h"
#include "tests/menus/screen_steps.h"
#include "ui/date_time.h"
#include "ui/dialogs.h"
#include "ui/fixed_point.h"
#include "ui/text_entry.h"

namespace {

using namespace panel;

constexpr KeyEvent DIGIT_0 = 19, DIGIT_5 = 14;

// Steps at fixed virtual times, one step per host wait, so that the instrument takes what
// a step gave it before the next step runs, even at the same time.
class TimedSteps : public HeadlessInput {
 public:
  TimedSteps& At(std::uint64_t time, std::function<void()> step) {
    steps_.push_back({time, std::move(step)});
    return *this;
  }
  bool NextTime(std::uint64_t& time) override {
    if (next_ >= steps_.size()) return false;
    time = steps_[next_].time;
    return true;
  }
  void RunDue() override { steps_[next_++].action(); }

 private:
  struct Step {
    std::uint64_t time;
    std::function<void()> action;
  };
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

// The ticks come every 50 ms from host start: the burst comes 10 ms after one; a screen
// that stays open is looked at 20 ms later, well before the next tick.
constexpr std::uint64_t BURST_MS = 1010;
constexpr std::uint64_t LOOK_MS = 1030;

struct BurstCase {
  const char* screen;
  std::vector<KeyEvent> burst;  // pressed together, as one batch of host events
  // Runs the screen inside the host. An entry or dialog closed by the burst's last key
  // reports its result in outcome; for the others the highlighted text is looked at.
  std::function<void(std::string& outcome)> open;
  const char* expected;
};

std::string Highlighted() {
  for (const ScreenText& text : TextsOnScreen()) {
    if (text.inverted) return text.text;
  }
  return "";
}

const BurstCase kBursts[] = {
    {"main menu", {UP, UP}, [](std::string&) { RunMainMenu(); }, "STATUS & OPTIONS"},
    {"parameter page", {DOWN, DOWN, DOWN},
     [](std::string&) { ParamPage(GENERAL_SETTINGS_TITLE, GeneralSettingsList, 0, 0); },
     "PV UNIT"},
    {"pop-up list", {DOWN, DOWN, ENTER},
     [](std::string& outcome) {
       EditParamById(PARAM_LANGUAGE, 170, 79, KEY_ENTER);
       outcome = std::to_string(GetParam(PARAM_LANGUAGE));
     },
     "247"},
    {"text entry", {DIGIT_2, DIGIT_2, DIGIT_2, DIGIT_3, ENTER},
     [](std::string& outcome) {
       char name[17] = {};
       EditText(name, 170, 35, 16);
       outcome = name;
     },
     "CD"},
    {"number entry", {DIGIT_2, DIGIT_5, DIGIT_0, DIGIT_0, ENTER},
     [](std::string& outcome) {
       outcome = std::to_string(EditFixed(2000, 1, 900, 2999, 170, 57));
     },
     "2500"},
    {"date entry", {UP, DIGIT_0, F1, DIGIT_2, ENTER, ENTER, ENTER, ENTER, ENTER},
     [](std::string& outcome) {
       outcome = std::to_string(EditDateTime(100, 46, 131414400 + 3723));  // 01/03/2004 01:02:03
     },
     "131504523"},  // the day is now 02
    {"dialog", {F1, ENTER, F2},
     [](std::string& outcome) { outcome = AskYesNo(157, 226) == 1 ? "yes" : "no"; }, "yes"},
};

// Keys clicked in quick succession reach the instrument in one batch of host events: the
// screen must handle all of them at once, not one per tick.
TEST(WaitingServices, KeysPressedWithinOneTickAreAllHandledBeforeTheNextTick) {
  for (const BurstCase& c : kBursts) {
    HeadlessReset();
    std::string outcome, seen;
    std::uint64_t seenAt = 0;
    TimedSteps steps;
    steps.At(BURST_MS, [&] { for (KeyEvent key : c.burst) KeyPut(key); })
        .At(LOOK_MS, [&] {
          seen = Highlighted();
          seenAt = HeadlessNow();
        });
    HeadlessRunWith(
        [&] {
          PrepareInstrument();
          c.open(outcome);
          seen = outcome;
          seenAt = HeadlessNow();
        },
        steps);
    EXPECT_GE(seenAt, BURST_MS) << c.screen;
    EXPECT_LE(seenAt, LOOK_MS) << c.screen;
    EXPECT_EQ(seen, c.expected) << c.screen;
  }
}

// Multi-tap at ten taps a second: 2, 2, 2 make a C, and after a pause 2 starts a new A.
TEST(WaitingServices, MultiTapAtTenTapsASecondGivesTheRightLetters) {
  HeadlessReset();
  char name[17] = {};
  TimedSteps steps;
  std::uint64_t time = 1000;
  for (std::uint64_t gap : {0, 100, 100, 800}) {
    time += gap;
    steps.At(time, [] { KeyPut(DIGIT_2); });
  }
  steps.At(time + 100, [] { KeyPut(ENTER); });
  ASSERT_EQ(HeadlessRunWith([&] { EditText(name, 170, 35, 16); }, steps), 1);
  EXPECT_STREQ(name, "CA");
}

// An idle loop waits once per host event; one that spun would ask again and again
// without waiting. A key that waits while the instrument waits for something else (a
// delay, a halted instrument that only polls, a loop that watches the ticks) must not turn
// the wait into a spin; a blink that finds a key ends at once.
struct WaitCase {
  const char* what;
  std::function<int()> wait;  // returns how often it asked the waiting services
  int tookMs;                 // how long it takes in virtual time (up to 50 ms more); -1: any
  int mostWaits;              // host waits it may make; -1: any
};

const WaitCase kWaits[] = {
    {"a delay of 500 ms",
     [] {
       DelayMs(500);
       return 1;
     },
     500, 12},  // ten ticks, the delay's timer, perhaps a second
    {"a halted instrument polling without taking the key",
     [] {
       for (int i = 0; i < 1700; ++i) IdlePoll();
       return 1700;
     },
     -1, -1},
    {"a loop watching the ticks for 600 ms",
     [] {
       int asks = 1;
       const std::uint32_t start = GetTicks();
       while (GetTicks() < start + 60 && asks < 1000000) ++asks;
       return asks;
     },
     550, 14},  // the ticks come in steps of 50 ms
    {"a blink",
     [] {
       BlinkRect(10, 10, 8, 9);
       return 1;
     },
     0, 0},
};

TEST(WaitingServices, AKeyWaitingDuringAWaitDoesNotMakeItSpin) {
  constexpr std::uint64_t ASKS_PER_WAIT_AT_MOST = 20;
  for (const WaitCase& c : kWaits) {
    HeadlessReset();
    TimedSteps steps;
    steps.At(120, [] { KeyPut(ENTER); }).At(10000000, [] {});
    int asks = 0;
    std::uint64_t waits = 0, took = 0;
    HeadlessRunWith(
        [&] {
          while (KeyAvailable() == 0) {
          }
          const std::uint64_t waitsBefore = HeadlessWaitCount();
          const std::uint64_t start = HeadlessNow();
          asks = c.wait();
          waits = HeadlessWaitCount() - waitsBefore;
          took = HeadlessNow() - start;
        },
        steps);
    EXPECT_EQ(KeyQueueCount(), 1) << c.what;  // the key still waits
    EXPECT_LE(static_cast<std::uint64_t>(asks), (waits + 1) * ASKS_PER_WAIT_AT_MOST) << c.what;
    if (c.tookMs >= 0) {
      EXPECT_GE(took, static_cast<std::uint64_t>(c.tookMs)) << c.what;
      EXPECT_LE(took, static_cast<std::uint64_t>(c.tookMs) + 50) << c.what;
    }
    if (c.mostWaits >= 0) {
      EXPECT_LE(waits, static_cast<std::uint64_t>(c.mostWaits)) << c.what;
    }
  }
}

// A host whose waking is dear (the web page) leaves the 50 ms ticks queued while the
// instrument waits only for a key; every wait that watches the time must still be woken
// by them. Looked at from inside the host's wait, at two times.
struct TickWaitCase {
  const char* what;
  std::function<void()> wait;
  bool mayWaitAtFirst;  // at the first wait
  bool mayWaitLater;    // 1 s on
};

const TickWaitCase kTickWaits[] = {
    {"the main menu waiting for a key", [] { RunMainMenu(); }, true, true},
    {"a key wait right after the ticks were read",
     [] {
       GetTicks();
       GetKey();
     },
     false, true},
    {"a blink", [] { BlinkRect(10, 10, 8, 9); }, false, false},
    {"a delay", [] { DelayMs(5000); }, false, false},
    {"a loop watching the ticks",
     [] {
       const std::uint32_t start = GetTicks();
       while (GetTicks() < start + 500) {
       }
     },
     false, false},
    {"a number entry", [] { EditFixed(2000, 1, 900, 2999, 170, 57); }, false, false},
};

TEST(WaitingServices, TicksWaitForTheNextEventOnlyInTheIdleKeyWait) {
  for (const TickWaitCase& c : kTickWaits) {
    HeadlessReset();
    bool first = !c.mayWaitAtFirst, later = !c.mayWaitLater;
    TimedSteps steps;
    steps.At(0, [&] { first = TicksMayWaitForNextEvent(); })
        .At(1030, [&] { later = TicksMayWaitForNextEvent(); });
    HeadlessRunWith(c.wait, steps);
    EXPECT_EQ(first, c.mayWaitAtFirst) << c.what;
    EXPECT_EQ(later, c.mayWaitLater) << c.what;
  }
}

}  // namespace
