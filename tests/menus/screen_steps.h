#pragma once

// Support for the scenario tests of the menus and the start-up: a list of steps that the
// headless host carries out one after the other, 100 ms of virtual time apart, while the
// instrument waits (key presses, looks at the screen), and the text runs on the screen.

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/text_runs.h"
#include "host/headless/headless_host.h"
#include "params/param_table.h"
#include "platform/device.h"
#include "menus/device_info.h"

struct ScreenText {
  int x = 0;
  int y = 0;
  std::string text;
  bool inverted = false;
  bool cut = false;  // the screen edge cut it short
};

// The texts now on the screen, parsed from the text-run record.
inline std::vector<ScreenText> TextsOnScreen() {
  std::vector<ScreenText> texts;
  std::istringstream lines(TextRunsText());
  std::string line;
  while (std::getline(lines, line)) {
    ScreenText entry;
    int fg = 0, bg = 0;
    std::istringstream fields(line);
    fields >> entry.x >> entry.y >> fg >> bg;
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close <= open) continue;
    entry.text = line.substr(open + 1, close - open - 1);
    entry.inverted = line.find(" INV", close) != std::string::npos;
    entry.cut = line.find(" CUT", close) != std::string::npos;
    texts.push_back(entry);
  }
  return texts;
}

inline const ScreenText* FindText(const std::vector<ScreenText>& texts, const std::string& text) {
  for (const ScreenText& entry : texts) {
    if (entry.text == text) return &entry;
  }
  return nullptr;
}

inline bool Shows(const std::vector<ScreenText>& texts, const std::string& text) {
  return FindText(texts, text) != nullptr;
}

inline bool ShowsAt(const std::vector<ScreenText>& texts, const std::string& text, int x, int y) {
  for (const ScreenText& entry : texts) {
    if (entry.text == text && entry.x == x && entry.y == y) return true;
  }
  return false;
}

inline bool ShowsHighlighted(const std::vector<ScreenText>& texts, const std::string& text) {
  const ScreenText* entry = FindText(texts, text);
  return entry != nullptr && entry->inverted;
}

// The label in soft-key box 1..6, or "" for an empty box.
inline std::string SoftKeyLabel(const std::vector<ScreenText>& texts, int slot) {
  const int left = 2 + 53 * (slot - 1);
  for (const ScreenText& entry : texts) {
    if (entry.y == 228 && entry.x >= left - 10 && entry.x < left + 51) return entry.text;
  }
  return "";
}

class ScreenSteps : public HeadlessInput {
 public:
  static constexpr std::uint64_t STEP_MS = 100;
  static constexpr std::size_t TRAILING_IDLE_STEPS = 3;

  ScreenSteps& Then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // A front-panel button event, as the panel puts it.
  ScreenSteps& Press(KeyEvent event) {
    return Then([event] { KeyPut(event); });
  }
  ScreenSteps& Press(std::initializer_list<KeyEvent> events) {
    for (KeyEvent event : events) Press(event);
    return *this;
  }
  // Keeps what the screen shows at this step.
  ScreenSteps& Look(std::vector<ScreenText>& into) {
    return Then([&into] { into = TextsOnScreen(); });
  }
  // Lets time pass with nothing done.
  ScreenSteps& Idle(int steps = 1) {
    for (int i = 0; i < steps; ++i) Then([] {});
    return *this;
  }

  // After the last step the run goes on for a little while, so that the instrument takes
  // the last key (taking a key waits for one host event first).
  bool NextTime(std::uint64_t& time) override {
    if (next_ >= steps_.size() + TRAILING_IDLE_STEPS) return false;
    time = lastRun_ + STEP_MS;
    return true;
  }
  // The step is taken off before it runs, so a step may wait inside the instrument. The
  // next step comes 100 ms after this one, whatever the instrument waited for before.
  void RunDue() override {
    const std::size_t step = next_++;
    lastRun_ = HeadlessNow();
    if (step < steps_.size()) steps_[step]();
  }

 private:
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  std::uint64_t lastRun_ = 0;
};

// Button events of the front panel.
namespace panel {
constexpr KeyEvent POWER = 0;
constexpr KeyEvent F1 = 1, F2 = 2, F3 = 3, F4 = 4, F5 = 5, F6 = 6;
constexpr KeyEvent HELP = 9;
constexpr KeyEvent DIGIT_1 = 10, DIGIT_2 = 11, DIGIT_3 = 12;
constexpr KeyEvent UP = 20, LEFT = 22, ENTER = 23, RIGHT = 24, ESC = 25, DOWN = 26;
}  // namespace panel

// The instrument as the start-up sequence leaves it before the main menu, for a device
// type code (nullptr: the built-in default).
inline void PrepareInstrument(const char* deviceType = nullptr) {
  if (deviceType != nullptr) SetDeviceTypeOverride(deviceType);
  LoadDeviceInfoDefaults();
  ParseDeviceType(DeviceInfo.deviceTypeCode);
  RebuildParamTable(0);
}
