#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gfx/frame_buffer.h"
#include "gfx/image.h"
#include "gfx/language.h"
#include "host/front_panel.h"
#include "params/param_ids.h"
#include "params/param_table.h"
#include "platform/device.h"
#include "tests/menus/screen_steps.h"

// Long runs of pseudo-random key presses and holds, power included, through the whole
// program: whatever a user does, every setting stays within its rules, the program keeps
// running, and power off and on still bring the instrument back to its main menu.

namespace {

constexpr int POWER_INDEX = 0;
constexpr int REPEAT_TIMER_ID = 900;

// How often each front-panel button is pressed, by index 0..27 (power, F1..F6, light,
// print, help, 1..9, 0, up, marker, left, enter, right, esc, down, start). ENTER is
// pressed more than ESC so that the runs go deep into sub-menus and entries.
constexpr int BUTTON_WEIGHTS[PANEL_KEY_COUNT] = {
    1,                   // power
    4, 4, 4, 4, 4, 4,    // F1..F6
    1, 1, 3,             // light, print, help
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3,  // 1..9, 0
    8, 3, 6, 10, 6, 5, 8, 2,       // up, marker, left, enter, right, esc, down, start
};

using Picture = std::vector<std::uint8_t>;

Picture LcdNow() { return Picture(HeadlessLcd(), HeadlessLcd() + SCREEN_WIDTH * SCREEN_HEIGHT); }

bool IsBlack(const Picture& picture) {
  return std::all_of(picture.begin(), picture.end(), [](std::uint8_t c) { return c == 0; });
}

Picture SplashPicture() {
  const std::vector<std::uint8_t> kept(FrameBuffer, FrameBuffer + SCREEN_WIDTH * SCREEN_HEIGHT);
  DrawSplashScreen();
  Picture splash(FrameBuffer, FrameBuffer + SCREEN_WIDTH * SCREEN_HEIGHT);
  std::copy(kept.begin(), kept.end(), FrameBuffer);
  return splash;
}

// The parameters that clamping would change, each as "name: what changed".
std::vector<std::string> ParamsOutsideTheirRules() {
  std::vector<std::string> faults;
  for (int i = 0; i < PARAM_TABLE_CAPACITY && ParamTable[i].id != 0; ++i) {
    const ParamDef before = ParamTable[i];
    std::string textBefore;
    const char* text = ParamTypeOf(before) == PT_TEXT ? ParamTextAt(i) : nullptr;
    if (text != nullptr) textBefore.assign(text, static_cast<std::size_t>(ParamTextCapacity(i)));
    ClampParam(i);
    const ParamDef& after = ParamTable[i];
    const std::string name = "parameter " + std::to_string(before.id);
    if (after.value != before.value) {
      faults.push_back(name + ": value " + std::to_string(before.value) + " clamped to " +
                       std::to_string(after.value));
    }
    if (after.lo != before.lo || after.hi != before.hi || after.flags != before.flags) {
      faults.push_back(name + ": limits or flags changed by clamping");
    }
    if (text != nullptr &&
        textBefore != std::string(text, static_cast<std::size_t>(ParamTextCapacity(i)))) {
      faults.push_back(name + ": text without its terminator");
    }
  }
  return faults;
}

// The records of the table as they are now.
std::vector<ParamDef> TableNow() {
  std::vector<ParamDef> table;
  for (int i = 0; i < PARAM_TABLE_CAPACITY && ParamTable[i].id != 0; ++i) {
    table.push_back(ParamTable[i]);
  }
  return table;
}

bool SameRecord(const ParamDef& a, const ParamDef& b) {
  return a.id == b.id && a.helpId == b.helpId && a.value == b.value && a.lo == b.lo &&
         a.hi == b.hi && a.link == b.link && a.flags == b.flags;
}

struct RandomRun {
  std::uint32_t seed;
  const char* deviceType;
  std::uint64_t minutes;
};

// Presses and holds random buttons at random moments for the given virtual time, then
// powers the instrument off and on again and looks at what it shows.
class RandomKeys : public HeadlessInput {
 public:
  RandomKeys(std::uint32_t seed, std::uint64_t durationMs)
      : random_(seed), endOfKeys_(durationMs), buttons_(std::begin(BUTTON_WEIGHTS), std::end(BUTTON_WEIGHTS)) {}

  bool NextTime(std::uint64_t& time) override {
    if (finished_) return false;
    time = next_;
    return true;
  }

  void RunDue() override {
    const std::uint64_t now = HeadlessNow();
    if (FirmwareState == FW_OFF) CheckParamsWhileOff();
    if (now < endOfKeys_) {
      RandomStep(now);
    } else {
      FinalStep(now);
    }
  }

  std::vector<std::string> faults;
  int powerCycles = 0;
  bool splashSeen = false;
  bool blackAfterPowerOff = false;
  std::vector<ScreenText> screenAfterRestart;

 private:
  void CheckParamsWhileOff() {
    if (checkedThisOff_ || !startedOnce_) return;
    checkedThisOff_ = true;
    ++powerCycles;
    for (const std::string& fault : ParamsOutsideTheirRules()) faults.push_back(fault);
    // Every value, list, limit and access as the user left them, as a rebuild that keeps
    // the values derives them again: it must find nothing to repair or re-derive.
    const std::vector<ParamDef> before = TableNow();
    RebuildParamTable(0);
    const std::vector<ParamDef> after = TableNow();
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
      if (!SameRecord(before[i], after[i])) {
        faults.push_back("parameter " + std::to_string(before[i].id) + " changed by a rebuild");
      }
    }
    if (before.size() != after.size()) faults.push_back("a rebuild changed the table length");
  }

  void RandomStep(std::uint64_t now) {
    if (FirmwareState != FW_OFF) {
      checkedThisOff_ = false;
      startedOnce_ = true;
    }
    if (held_ >= 0) {
      PanelButtonUp(held_);
      HeadlessStopTimer(REPEAT_TIMER_ID);
      held_ = -1;
    }
    // Off: power is the only key that does anything, so press it soon.
    const bool powerAgain = powerAgain_;
    powerAgain_ = false;
    const int button = powerAgain || (FirmwareState == FW_OFF && Chance(50)) ? POWER_INDEX
                                                                             : buttons_(random_);
    PanelButtonDown(button);
    // Now and then power is pressed twice in quick succession.
    if (button == POWER_INDEX && !powerAgain && Chance(25)) {
      PanelButtonUp(button);
      powerAgain_ = true;
      next_ = now + Between(20, 300);
      return;
    }
    if (Chance(6)) {
      held_ = button;
      ScheduleRepeat(BUTTON_FIRST_REPEAT_MS);
      next_ = now + Between(300, 2500);
      return;
    }
    PanelButtonUp(button);
    // Mostly quick presses; now and then a pause longer than the multi-tap window, a
    // delay or a message shown for two seconds.
    next_ = now + (Chance(10) ? Between(800, 3000) : Between(20, 400));
  }

  // Power off, look, power on, look: each step waits long enough for the one before.
  void FinalStep(std::uint64_t now) {
    if (held_ >= 0) {
      PanelButtonUp(held_);
      HeadlessStopTimer(REPEAT_TIMER_ID);
      held_ = -1;
    }
    switch (finalStep_++) {
      case 0:
        if (FirmwareState != FW_OFF) KeyPut(POWER_INDEX);
        next_ = now + 4000;
        break;
      case 1:
        blackAfterPowerOff = FirmwareState == FW_OFF && IsBlack(LcdNow());
        CheckParamsWhileOff();
        // The main menu is then looked for by its English title.
        SetParam(PARAM_LANGUAGE, LANGUAGE_ENGLISH);
        KeyPut(POWER_INDEX);
        next_ = now + 200;
        break;
      case 2:
        splashSeen = LcdNow() == SplashPicture();
        next_ = now + 1500;
        break;
      default:
        screenAfterRestart = TextsOnScreen();
        finished_ = true;
        break;
    }
  }

  void ScheduleRepeat(std::uint32_t delay) {
    const int button = held_;
    HeadlessStartTimer(REPEAT_TIMER_ID, delay, [this, button] {
      if (held_ != button) return;
      const int nextDelay = PanelButtonRepeat(button);
      if (nextDelay > 0) ScheduleRepeat(static_cast<std::uint32_t>(nextDelay));
    });
  }

  bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random_) < percent; }
  std::uint64_t Between(std::uint64_t lo, std::uint64_t hi) {
    return std::uniform_int_distribution<std::uint64_t>(lo, hi)(random_);
  }

  std::mt19937 random_;
  std::uint64_t endOfKeys_;
  std::discrete_distribution<int> buttons_;
  std::uint64_t next_ = 100;
  int held_ = -1;
  bool powerAgain_ = false;
  bool checkedThisOff_ = false;
  bool startedOnce_ = false;  // the table exists once the instrument has started
  int finalStep_ = 0;
  bool finished_ = false;
};

void PrintTo(const RandomRun& run, std::ostream* out) {
  *out << "seed " << run.seed << ", model " << run.deviceType << ", " << run.minutes << " min";
}

class RandomKeySequences : public ::testing::TestWithParam<RandomRun> {};

TEST_P(RandomKeySequences, NeverBreakASettingAndPowerStillRestartsTheInstrument) {
  const RandomRun run = GetParam();
  HeadlessSettings settings;
  settings.deviceType = run.deviceType;
  HeadlessReset(settings);
  RandomKeys keys(run.seed, run.minutes * 60 * 1000);
  HeadlessRunProgram(keys);

  for (const std::string& fault : keys.faults) ADD_FAILURE() << fault;
  EXPECT_GT(keys.powerCycles, 1) << "the run should have powered off and on a few times";
  EXPECT_TRUE(keys.blackAfterPowerOff);
  EXPECT_TRUE(keys.splashSeen);
  EXPECT_TRUE(Shows(keys.screenAfterRestart, "MAIN MENU"));
  EXPECT_EQ(FirmwareState, FW_RUNNING);
}

INSTANTIATE_TEST_SUITE_P(
    SeededRuns, RandomKeySequences,
    ::testing::Values(RandomRun{1, "00E1A", 15}, RandomRun{2, "00E2A", 15},
                      RandomRun{114, "00E3A", 15}, RandomRun{135, "00ECA", 15},
                      RandomRun{224, "00E1A", 15}, RandomRun{177, "00E2A", 15},
                      RandomRun{7, "00E1A", 15}, RandomRun{8, "00E2A", 15}),
    [](const ::testing::TestParamInfo<RandomRun>& info) {
      return "Seed" + std::to_string(info.param.seed) + "Model" + info.param.deviceType;
    });

}  // namespace
